#pragma once

#include <string>
#include <vector>

namespace VantelLibs {

// The text dictionaries, with their problems shown in message boxes on the calling thread.
class Localizer {
 public:
  // Comes before the other operations. The name captions the boxes. Dictionaries are looked for in
  // the folder (its parent, when it ends in "LANG") and then in the "LANG" folder there.
  static bool Init(const std::wstring& appName, const std::wstring& appDir);

  // Loads that dictionary file, or failing that the default one. False when neither could be read.
  static bool InitDict(const std::wstring& langName);
  // Loads the default dictionary, "lang.text". Leaves its problems in the error list, unshown.
  static bool InitDict();

  static void UseDict(const std::wstring& langId);

  // The key's text in the current dictionary; empty, after a box, when there is none.
  static std::wstring LANG(const std::wstring& wordCode);
  static std::wstring stdLANG(const std::wstring& wordCode) { return LANG(wordCode); }

  // The first five messages of the error list.
  static std::vector<std::wstring> GetErrs();

 private:
  static int LoadDict(const std::wstring& dictPath, const std::wstring& name);
  static int loadNamed(const std::wstring& name);
  static void ShowErrs();
};

}  // namespace VantelLibs
