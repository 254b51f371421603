#pragma once

#include <map>
#include <string>

#include "localizer/dictionaries/dictionary_file.h"

namespace verbosk {

struct UnitTexts {
  std::wstring symbol;
  std::wstring name;
};

// What the units are called, by language and unit code. These messages never reach the error list.
struct ValueDictionaries {
  std::map<std::wstring, std::map<int, UnitTexts>> byId;
  MessageList messages;
};

// The process-wide store.
const ValueDictionaries& valueDictionaries();

// Merges a file into that store: an id and a language name, then lines of code, symbol and name.
// The first entry of a code stays. Returns 0, kFileUnusable or kFailed.
int LoadValueDict(const std::wstring& dir, const std::wstring& file);

}  // namespace verbosk
