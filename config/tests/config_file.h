#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "config/cfg_parser.h"
#include "platform/base/files.h"
#include "platform/base/temporaries.h"
#include "platform/base/tests/message_boxes.h"

// A configuration file in a folder of its own, and what the library says about it.
class ConfigFileTest : public testing::Test {
 protected:
  void open(const std::string& text, const wchar_t* language = L"EN") {
    platform::writeFile(file_, text);
    parser_ = std::make_unique<CfgParser>(platform::toWidePath(file_).c_str(), language);
  }

  std::unique_ptr<JSON5Section> section(const wchar_t* name, const wchar_t* subsection = L"",
                                        bool openSection = false, bool closeSection = false) {
    return std::unique_ptr<JSON5Section>(
        parser_->Section(name, openSection, closeSection, subsection));
  }

  // What has been logged since the last call.
  std::string takeLog() {
    const std::string text = platform::readFile(log_).value_or("");
    std::filesystem::remove(log_);
    return text;
  }

  // The text of the fatal error that the action ends in.
  template <class Action>
  static std::string fatal(Action action) {
    try {
      action();
    } catch (const std::string& message) {
      return message;
    }
    return "no fatal error";
  }

  platform::TemporaryFolder folder_;
  std::filesystem::path file_ = folder_ / "настройки.v2.txt";
  std::filesystem::path log_ = folder_ / "настройки.v2_errorLog.txt";
  platform::test::MessageBoxes boxes_;
  std::unique_ptr<CfgParser> parser_;
};
