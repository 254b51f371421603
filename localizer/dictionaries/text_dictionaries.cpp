/*
 * Keeps texts by dictionary id and looks them up in the current dictionary. Loading a file merges
 * it and makes its id current, and `use` switches between ids already loaded. Problems are added
 * to the error list, and a failed lookup gives an empty text.
 */
#include "localizer/dictionaries/text_dictionaries.h"

#include "localizer/fields.h"

namespace verbosk {
namespace {

struct Entry {
  std::wstring key;
  std::wstring text;
};

// The key ends at the first blank: "A \t b  c " gives "A" and "b  c". A line without blanks is a
// key with an empty text, and a line that starts with a blank has an empty key.
Entry ParseDictLine(std::wstring_view line) {
  const std::wstring_view key = line.substr(0, line.find_first_of(kBlanks));
  const std::wstring_view text = trimEnd(trimStart(line.substr(key.size())), L" \t\r\n");
  return {std::wstring(key), std::wstring(text)};
}

}  // namespace

int TextDictionaries::load(const std::wstring& dir, const std::wstring& name) {
  return loadDictionaryFile(dir, name, errors_, [this](const auto& file) { return merge(file); });
}

int TextDictionaries::merge(const DictionaryFile& file) {
  if (!file.found) {
    errors_.add(file.about(L"EL111. Dictionary file not found"));
    return kFileUnusable;
  }
  // An empty file leaves the current dictionary as it was.
  if (!file.heading) return errors_.count();
  currentId_ = ParseDictLine(*file.heading).key;
  auto& texts = dictionaries_[currentId_];
  for (const std::wstring& line : file.entries) {
    const auto [key, text] = ParseDictLine(line);
    // try_emplace never overwrites, so pointers that lookUp has handed out stay valid.
    const bool isNew = texts.try_emplace(key, text).second;
    if (!isNew) errors_.add(file.about(L"EL101. Key already declared.\nKey: " + key));
  }
  // Counts the whole list, including messages from earlier calls.
  return errors_.count();
}

int TextDictionaries::use(const std::wstring& id) {
  if (!dictionaries_.contains(id)) {
    errors_.add(L"EL112. Dictionary not found\nDictionary id: " + id);
    return kFailed;
  }
  currentId_ = id;
  return 0;
}

const wchar_t* TextDictionaries::lookUp(const std::wstring& key) {
  const auto missing = [this](const std::wstring& problem) {
    errors_.add(L"EL121. " + problem + L"\nDictionary id: " + currentId_);
    return L"";
  };
  const auto dictionary = dictionaries_.find(currentId_);
  if (dictionary == dictionaries_.end()) return missing(L"Dictionary not found");
  const auto entry = dictionary->second.find(key);
  if (entry == dictionary->second.end()) {
    return missing(L"Key not found in dictionary\nKey: " + key);
  }
  return entry->second.c_str();
}

}  // namespace verbosk
