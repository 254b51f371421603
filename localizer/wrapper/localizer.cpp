/*
 * Finds dictionary files in the application's folders, loads them through the C interface and
 * turns the entries of its error list into message boxes. The list is process-wide, so operations
 * that show messages clear it first and present only their own. Init must store the name and
 * folder before dictionaries are looked for or boxes shown.
 */
#include "localizer/wrapper/localizer.h"

#include <algorithm>
#include <filesystem>

#include "localizer/verbosk.h"
#include "platform/base/files.h"
#include "platform/base/message_box.h"
#include "platform/base/text.h"

namespace VantelLibs {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLanguageFolder = "LANG";
constexpr const wchar_t* kDefaultDictionary = L"lang.text";
constexpr int kMostMessagesShown = 5;
constexpr int kNotFound = -2;

constexpr const wchar_t* kDefaultUsed =
    L"EL201. Failed to initialize dictionary. The default dictionary is used";
constexpr const wchar_t* kDefaultFailed =
    L"EL202. Failed to initialize any dictionary. The default dictionary is missing or corrupted.";

struct Application {
  std::wstring name;
  fs::path folder;
};

Application& application() {
  static Application current;
  return current;
}

void show(const std::wstring& message) {
  platform::showMessageBox(platform::toUtf8(application().name) + ":Vantel_Localizer",
                           platform::toUtf8(message));
}

fs::path baseFolder() {
  const fs::path& folder = application().folder;
  if (!folder.string().ends_with(kLanguageFolder)) return folder;
  std::error_code ignored;
  // Made absolute first, since a bare "LANG" has an empty parent path; this way it leads to the
  // current folder.
  return fs::absolute(folder, ignored).parent_path();
}

// The folders that hold a file of this name, in the order they are tried.
std::vector<std::wstring> foldersWith(const std::wstring& name) {
  std::vector<std::wstring> folders;
  for (const fs::path& folder : {baseFolder(), baseFolder() / kLanguageFolder}) {
    std::error_code ignored;
    // With an error code instead of an exception, a folder that cannot be examined counts as not
    // holding the file.
    if (fs::is_regular_file(folder / platform::toPath(name), ignored)) {
      folders.push_back(platform::toWidePath(folder));
    }
  }
  return folders;
}

}  // namespace

bool Localizer::Init(const std::wstring& appName, const std::wstring& appDir) {
  application() = {appName, platform::toPath(appDir)};
  return true;
}

bool Localizer::InitDict(const std::wstring& langName) {
  ClearErrs();
  // The list is not cleared between the two attempts, so ShowErrs presents the messages of the
  // named file and the default one together, before the closing notice.
  const bool loadedNamed = loadNamed(langName) >= 0;
  const bool loadedAny = loadedNamed || InitDict();
  ShowErrs();
  if (!loadedNamed) show(loadedAny ? kDefaultUsed : kDefaultFailed);
  ClearErrs();
  return loadedAny;
}

bool Localizer::InitDict() {
  // Unlike loadNamed, this tries only the first folder that has the file, even if that load fails.
  const std::vector<std::wstring> folders = foldersWith(kDefaultDictionary);
  return !folders.empty() && LoadDict(folders.front(), kDefaultDictionary) >= 0;
}

void Localizer::UseDict(const std::wstring& langId) {
  ClearErrs();
  UseLang(langId.c_str());
  ShowErrs();
}

std::wstring Localizer::LANG(const std::wstring& wordCode) {
  // Messages left by an earlier InitDict() are lost here, so read them with GetErrs before looking
  // up a key.
  ClearErrs();
  std::wstring text = ::LANG(wordCode.c_str());
  if (text.empty()) ShowErrs();
  return text;
}

std::vector<std::wstring> Localizer::GetErrs() {
  std::vector<std::wstring> messages;
  const int count = std::min(GetErrsCount(), kMostMessagesShown);
  for (int i = 0; i < count; ++i) messages.emplace_back(GetErr(i));
  return messages;
}

int Localizer::LoadDict(const std::wstring& dictPath, const std::wstring& name) {
  return ::LoadDict(dictPath.c_str(), name.c_str());
}

// Only a load that leaves no message ends the search; the last load gives the result.
int Localizer::loadNamed(const std::wstring& name) {
  // Stands when no folder has the file, which makes InitDict turn to the default dictionary.
  int result = kNotFound;
  for (const std::wstring& folder : foldersWith(name)) {
    result = LoadDict(folder, name);
    if (result == 0) break;
  }
  return result;
}

void Localizer::ShowErrs() {
  for (const std::wstring& message : GetErrs()) show(message);
}

}  // namespace VantelLibs
