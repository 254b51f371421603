/*
 * Expands the same list of texts twice: once to define the strings with their English values, once
 * to build the table that Localize walks to overwrite them.
 */
#include "revit/addin/texts/string_constants.h"

#include "revit/addin/texts/localizer.h"

using VantelPlugins::LocaleUtils::Localizer;

#define WENDREL_TEXT(name, english) std::string StringConstants::name = english;
#define WENDREL_SPECIAL_TEXT WENDREL_TEXT
#include "revit/addin/texts/string_constants.inc"

namespace {

struct TranslatedText {
  const char* key;
  const char* english;
  std::string* text;
};

// Special texts expand to nothing here, so the loop in Localize leaves them alone.
constexpr TranslatedText kTranslatedTexts[] = {
#define WENDREL_TEXT(name, english) {#name, english, &StringConstants::name},
#define WENDREL_SPECIAL_TEXT(name, english)
#include "revit/addin/texts/string_constants.inc"
};

}  // namespace

void StringConstants::Localize() {
  // The fallback is the English text, not the current one, so a key missing after a language
  // switch does not keep the previous language.
  for (const auto& [key, english, text] : kTranslatedTexts) *text = Localizer::LOC(key, english);
  APPLICATION_NAME = Localizer::LOC("HALVANE_APPLICATION_NAME", HALVANE_APPLICATION_NAME);
  RIBBON_GROUP_TITLE = Localizer::LOC("HALVANE_RIBBON_GROUP_TITLE", HALVANE_RIBBON_GROUP_TITLE);
}

void StringConstants::Localize(const std::string& language) {
  if (Localizer::SetActiveLanguageDict(language)) Localize();
}
