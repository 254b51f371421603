#pragma once

#include <map>
#include <string>
#include <utility>

namespace VantelPlugins::LocaleUtils {

// One dictionary file: the language's code and name on the first line, then a key and its text on
// each line. The file is UTF-8 unless a byte-order mark says otherwise.
class LanguageDict {
 public:
  using Entries = std::map<std::string, std::string>;

  // False when there is no such file, or it cannot be read. The first line with a key wins, and a
  // key without a text is skipped.
  bool Read(const std::string& path);

  const std::string& getCode() const { return code_; }
  void setCode(std::string code) { code_ = std::move(code); }
  const std::string& getName() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const Entries& getDict() const { return dict_; }
  void setDict(Entries dict) { dict_ = std::move(dict); }

 private:
  std::string code_;
  std::string name_;
  Entries dict_;
};

}  // namespace VantelPlugins::LocaleUtils
