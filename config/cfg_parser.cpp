#include "config/cfg_parser.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "config/call_log/call_log.h"
#include "config/error_log_writer.h"
#include "config/json/parser5.h"
#include "config/section/json5_section0.h"
#include "config/text.h"
#include "platform/base/files.h"

using cordana::inQuotes;
using cordana::narrow;

namespace {

constexpr const char* kNotValid = " is not valid JSON";

std::string errorLogPath(const std::string& path) {
  return path.substr(0, path.rfind('.')) + "_errorLog.txt";
}

std::optional<json::value> tryParse(const std::string& text) {
  try {
    return json::parser5::parse(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

class CfgParserImpl {
 public:
  CfgParserImpl(const wchar_t* file, const wchar_t* language)
      : path_(narrow(file)),
        language_(language),
        errorLog_(errorLogPath(path_)),
        root_(readRoot(file)) {}

  std::unique_ptr<JSON5Section0> takeSection(const wchar_t* name, bool openSection,
                                             bool closeSection, const wchar_t* subsection) {
    const auto make = [&](const auto&... parent) {
      return std::make_unique<JSON5Section0>(parent..., name, subsection, openSection, closeSection,
                                             &errorLog_, language_.c_str(), all_.builder(),
                                             constants_.builder(), regular_.builder());
    };
    const json::value* parent = findParent(narrow(name), narrow(subsection));
    return parent ? make(*parent) : make();
  }

  void saveCallLog(const std::string& path, int which) {
    const std::array logs = {&regular_, &constants_, &all_};
    for (cordana::CallLog* log : logs) log->finish();
    if (which < 0 || which >= std::ssize(logs)) return;
    try {
      platform::writeFile(path, logs[which]->text());
    } catch (const std::runtime_error& error) {
      errorLog_.write(std::string("The call log was not saved. ") + error.what());
    }
  }

 private:
  json::value readRoot(const wchar_t* file) {
    const std::optional<std::string> text = platform::readFile(platform::toPath(file));
    if (!text) fail(" not found");
    if (text->empty()) fail(" is empty");
    std::optional<json::value> root = tryParse(*text);
    if (!root) fail(kNotValid);
    return std::move(*root);
  }

  // The object that holds the section or the subsection. Null, and logged, when there is none.
  const json::value* findParent(const std::string& name, const std::string& subsection) {
    if (root_.type() != json::value_type::object) fail(kNotValid);
    const json::value* section = root_.find(name);
    if (!section) return missing("JSON does not contain section with key " + inQuotes(name));
    if (subsection.empty()) return &root_;
    if (section->type() != json::value_type::object) {
      return missing("Section " + inQuotes(name) + " is not object");
    }
    if (section->find(subsection)) return section;
    return missing("Section " + inQuotes(name) + " dont contains subsection " +
                   inQuotes(subsection));
  }

  std::nullptr_t missing(const std::string& message) {
    errorLog_.write(message);
    return nullptr;
  }

  [[noreturn]] void fail(const char* problem) {
    const std::string message = "File \"" + path_ + problem;
    errorLog_.fail(message + '\n', message + ", see error log file");
  }

  cordana::CallLog startCallLog() const { return {narrow(language_.c_str()), created_}; }

  std::string path_;
  std::wstring language_;
  ErrorLogWriter errorLog_;
  json::value root_;
  std::time_t created_ = std::time(nullptr);
  cordana::CallLog all_ = startCallLog();
  cordana::CallLog constants_ = startCallLog();
  cordana::CallLog regular_ = startCallLog();
};

CfgParser::CfgParser(const wchar_t* file, const wchar_t* language)
    : impl_(std::make_unique<CfgParserImpl>(file, language)) {}

CfgParser::~CfgParser() = default;

JSON5Section* CfgParser::Section(const wchar_t* name, bool openSection, bool closeSection,
                                 const wchar_t* subsection) {
  return new JSON5Section(impl_->takeSection(name, openSection, closeSection, subsection));
}

void CfgParser::saveCfgParamsToJson5(const wchar_t* path, int which) {
  impl_->saveCallLog(narrow(path), which);
}
