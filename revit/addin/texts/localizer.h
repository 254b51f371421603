#pragma once

#include <memory>
#include <string>

#include "platform/host/core/ordered_map.h"
#include "revit/addin/support/folders.h"
#include "revit/addin/texts/language_dict.h"

namespace VantelPlugins::LocaleUtils {

// The dictionaries that lie beside the add-in. For the interface thread only.
class Localizer {
 public:
  // By language code, in the order read.
  using Dictionaries = Host::OrderedMap<std::string, std::shared_ptr<LanguageDict>>;

  // Reads "lang.text", or else "lang/lang.text", and then "lang/*.txt". The first dictionary read
  // becomes the active one; false when there is none.
  static bool Init(const std::filesystem::path& folder = Lumivar::addInFolder());

  // The key's text in the active dictionary; without one the fallback, or else the key.
  static std::string LOC(const std::string& key, const std::string& fallback);
  static std::string LOC(const std::string& key) { return LOC(key, key); }

  // Takes a language's code or, failing that, its name. False when no dictionary has either.
  static bool SetActiveLanguageDict(const std::string& code);
  static const Dictionaries& GetDictionaries() { return s_Dictionaries; }

 private:
  // Null when the file cannot be read.
  static std::shared_ptr<LanguageDict> enter(const std::string& path);

  static Dictionaries s_Dictionaries;
  static std::shared_ptr<LanguageDict> s_ActiveLanguageDict;
};

}  // namespace VantelPlugins::LocaleUtils
