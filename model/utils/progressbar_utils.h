#pragma once

#include <atomic>
#include <string>

namespace SnapshotLib::Utils {

// The progress of the running shot. Any thread may use the progress value; the counts and the
// status belong to the thread that makes the shot.
class ProgressbarUtils {
 public:
  static ProgressbarUtils* getInstance();

  void reset();

  // From 0 to 100.
  double getProgress() const { return progress_; }
  void setProgress(double progress) { progress_ = progress; }
  void increaseProgress(double step) { progress_ += step; }

  std::string getStatus() const { return status_; }
  void setStatus(std::string status) { status_ = std::move(status); }
  int getHandledObjectsCount() const { return handledObjectsCount_; }
  void increaseHandledObjectsCounter() { ++handledObjectsCount_; }
  int getTotalObjectsCount() const { return totalObjectsCount_; }
  void setTotalObjectsCount(int count) { totalObjectsCount_ = count; }

 private:
  ProgressbarUtils() = default;

  int handledObjectsCount_ = 0;
  int totalObjectsCount_ = 0;
  std::string status_;
  std::atomic<double> progress_ = 0.0;
};

}  // namespace SnapshotLib::Utils
