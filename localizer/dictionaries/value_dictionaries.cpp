/*
 * Merges files of unit symbols and names into a process-wide store. LoadValueDict lets
 * loadDictionaryFile read the file and call merge, and readers get the store as const.
 */
#include "localizer/dictionaries/value_dictionaries.h"

#include "localizer/fields.h"

namespace verbosk {
namespace {

ValueDictionaries& store() {
  static ValueDictionaries dictionaries;
  return dictionaries;
}

int merge(const DictionaryFile& file) {
  // A heading with an id but no language name counts as unusable, just like a missing file, and
  // nothing is stored.
  const std::vector<std::wstring> heading = SplitFields(file.heading.value_or(L""), 2);
  if (heading.empty()) {
    store().messages.add(file.about(L"EV111. Dictionary file not found or corrupted"));
    return kFileUnusable;
  }
  auto& units = store().byId[heading[0]];
  for (const std::wstring& line : file.entries) {
    if (const std::vector<std::wstring> fields = SplitFields(line, 3); !fields.empty()) {
      // A code such as "20001x" is stored as 20001.
      units.insert({leadingInt(fields[0]), {fields[1], fields[2]}});
    } else {
      store().messages.add(file.about(L"EV101. Error parse string.\nString: " + line));
    }
  }
  return 0;
}

}  // namespace

const ValueDictionaries& valueDictionaries() { return store(); }

int LoadValueDict(const std::wstring& dir, const std::wstring& file) {
  return loadDictionaryFile(dir, file, store().messages, merge);
}

}  // namespace verbosk
