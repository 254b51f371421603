/*
 * Turns a bad list index into an exception that names it, as in "index = 7".
 */
#include "model/base/lists.h"

#include <stdexcept>

namespace SnapshotLib::Base {

void throwBadIndex(int index) { throw std::out_of_range("index = " + std::to_string(index)); }

}  // namespace SnapshotLib::Base
