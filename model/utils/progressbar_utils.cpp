/*
 * Keeps one progress record for the process, built on the first call even when several threads
 * race.
 */
#include "model/utils/progressbar_utils.h"

namespace SnapshotLib::Utils {

ProgressbarUtils* ProgressbarUtils::getInstance() {
  static ProgressbarUtils instance;
  return &instance;
}

void ProgressbarUtils::reset() {
  handledObjectsCount_ = 0;
  totalObjectsCount_ = 0;
  status_.clear();
  progress_ = 0.0;
}

}  // namespace SnapshotLib::Utils
