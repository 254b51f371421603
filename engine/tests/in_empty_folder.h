#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/files.h"
#include "platform/base/temporaries.h"

namespace SnapshotLib::test {

// Runs in a folder of its own, because a cycle is logged into the current one.
class InEmptyFolder : public testing::Test {
 protected:
  InEmptyFolder() { std::filesystem::current_path(folder_.path()); }
  ~InEmptyFolder() override { std::filesystem::current_path(before_); }

  // Empty when there is no log.
  static std::string takeCycleLog() {
    const std::string log = platform::readFile("log_sort.txt").value_or("");
    std::filesystem::remove("log_sort.txt");
    return log;
  }

 private:
  std::filesystem::path before_ = std::filesystem::current_path();
  platform::TemporaryFolder folder_;
};

template <typename Action>
std::string outputOf(Action action) {
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}

}  // namespace SnapshotLib::test
