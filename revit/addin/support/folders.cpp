/*
 * Finds the add-in's own place on disk and answers simple questions about files and folders,
 * taking error codes where a failed look should read as "no".
 */
#include "revit/addin/support/folders.h"

#include <QString>
#include <algorithm>

#include "platform/base/library_path.h"

namespace Lumivar {

namespace fs = std::filesystem;

const fs::path& addInPath() {
  static const char kInsideThisLibrary = 0;
  // The address of a static variable lies inside this library, which tells it from the host
  // program that loaded it.
  static const fs::path kPath = platform::libraryHolding(&kInsideThisLibrary);
  return kPath;
}

fs::path addInFolder() { return addInPath().parent_path(); }

bool isFile(const fs::path& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

bool isFolder(const fs::path& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

std::vector<fs::path> listFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ignored;
  // A folder that cannot be opened gives the end iterator, and so an empty list.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
    if (entry.is_regular_file(ignored)) files.push_back(entry.path());
  }
  std::ranges::sort(files);
  return files;
}

std::string lowerCaseExtension(const fs::path& path) {
  return QString::fromStdString(path.extension()).toLower().toStdString();
}

}  // namespace Lumivar
