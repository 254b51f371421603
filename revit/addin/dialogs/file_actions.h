#pragma once

#include <filesystem>

class QWidget;

// What the shots browser does with one file of a shot.
namespace Lumivar {

enum class FileAction { Open, CopyToClipboard, SaveAs };

struct FileFormat {
  // Also the extension, without its dot.
  const char* name;
  const char* saveFilter;
  // The clipboard gets the picture in the file, not the file.
  bool copiedAsPicture;
};

inline constexpr FileFormat kPdfFormat{"pdf", "PDF files (*.pdf)|*.pdf", false};
inline constexpr FileFormat kSvgFormat{"svg", "SVG files (*.svg)|*.svg", false};
inline constexpr FileFormat kJpgFormat{"jpg", "JPG files (*.jpg)|*.jpg", true};

struct ShotFile {
  std::filesystem::path path;
  FileFormat format;
};

// Opening and copying do nothing for a file that is gone. Any failure is shown in a message box.
void perform(FileAction action, const ShotFile& file, QWidget* parent);

}  // namespace Lumivar
