/*
 * Finds a key's text through one shared active dictionary, which Init picks from the files on disk
 * and SetActiveLanguageDict can switch later. A switch affects later LOC calls only, since texts
 * already handed out are copies.
 */
#include "revit/addin/texts/localizer.h"

#include <algorithm>

namespace VantelPlugins::LocaleUtils {

Localizer::Dictionaries Localizer::s_Dictionaries;
std::shared_ptr<LanguageDict> Localizer::s_ActiveLanguageDict;

bool Localizer::Init(const std::filesystem::path& folder) {
  if (const auto beside = enter(folder / "lang.text")) s_ActiveLanguageDict = beside;
  if (!s_ActiveLanguageDict) s_ActiveLanguageDict = enter(folder / "lang" / "lang.text");
  for (const std::filesystem::path& file : Lumivar::listFiles(folder / "lang")) {
    // The extension of lang.text is ".text", so that file is not read a second time here.
    if (Lumivar::lowerCaseExtension(file) != ".txt") continue;
    const auto dictionary = enter(file);
    if (!s_ActiveLanguageDict) s_ActiveLanguageDict = dictionary;
  }
  return s_ActiveLanguageDict != nullptr;
}

std::string Localizer::LOC(const std::string& key, const std::string& fallback) {
  if (!s_ActiveLanguageDict) return fallback;
  const LanguageDict::Entries& entries = s_ActiveLanguageDict->getDict();
  const auto entry = entries.find(key);
  return entry == entries.end() ? fallback : entry->second;
}

bool Localizer::SetActiveLanguageDict(const std::string& code) {
  if (const auto* byCode = s_Dictionaries.Find(code)) {
    s_ActiveLanguageDict = *byCode;
    return true;
  }
  // Names need not be unique; the first dictionary in the list with this name wins.
  const auto byName = std::ranges::find(s_Dictionaries, code,
                                        [](const auto& entry) { return entry.second->getName(); });
  if (byName == s_Dictionaries.end()) return false;
  s_ActiveLanguageDict = byName->second;
  return true;
}

std::shared_ptr<LanguageDict> Localizer::enter(const std::string& path) {
  auto dictionary = std::make_shared<LanguageDict>();
  if (!dictionary->Read(path)) return nullptr;
  // The first file with a code keeps its place in the list. A later one is still returned, but
  // SetActiveLanguageDict cannot reach it.
  if (!s_Dictionaries.Find(dictionary->getCode())) {
    s_Dictionaries.Set(dictionary->getCode(), dictionary);
  }
  return dictionary;
}

}  // namespace VantelPlugins::LocaleUtils
