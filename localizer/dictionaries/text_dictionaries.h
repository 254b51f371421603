#pragma once

#include <map>
#include <string>

#include "localizer/dictionaries/dictionary_file.h"

namespace verbosk {

// Interface texts by language and key. Dictionaries only grow, so a text keeps its address. The
// operations are described in verbosk.h.
class TextDictionaries {
 public:
  int load(const std::wstring& dir, const std::wstring& name);
  int use(const std::wstring& id);
  const wchar_t* lookUp(const std::wstring& key);

  MessageList& errors() { return errors_; }

 private:
  int merge(const DictionaryFile& file);

  std::map<std::wstring, std::map<std::wstring, std::wstring>> dictionaries_;
  std::wstring currentId_;
  MessageList errors_;
};

}  // namespace verbosk
