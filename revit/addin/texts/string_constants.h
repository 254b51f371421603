#pragma once

#include <string>

// Every text that the add-in shows, logs or writes onto a page, in UTF-8. The entries change only
// at start-up, so any thread may read them afterwards.
class StringConstants {
 public:
#define WENDREL_TEXT(name, english) static std::string name;
#define WENDREL_SPECIAL_TEXT WENDREL_TEXT
#include "revit/addin/texts/string_constants.inc"

  // Takes the texts of the active dictionary.
  static void Localize();
  // Does nothing when no dictionary has that code or name.
  static void Localize(const std::string& language);
};
