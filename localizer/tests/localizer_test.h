#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "localizer/verbosk.h"
#include "platform/base/files.h"
#include "platform/base/temporaries.h"

// A folder for dictionary files. The library's state cannot be reset, so these tests count on the
// process of their own that ctest gives each.
class LocalizerTest : public testing::Test {
 protected:
  void write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((folder_ / name).parent_path());
    platform::writeFile(folder_ / name, text);
  }

  static std::vector<std::wstring> takeErrors() {
    std::vector<std::wstring> errors;
    for (int i = 0; i < GetErrsCount(); ++i) errors.emplace_back(GetErr(i));
    ClearErrs();
    return errors;
  }

  platform::TemporaryFolder folder_;
  std::wstring dir_ = platform::toWidePath(folder_.path());
};
