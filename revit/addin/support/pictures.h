#pragma once

#include <QImage>
#include <filesystem>
#include <string_view>

// Pictures are told by their content, never by their extension: ".jpg" and ".ico" files hold PNG.
namespace Lumivar {

// A null picture when the bytes are none.
QImage decodePicture(std::string_view bytes);

// A null picture when the file cannot be read or decoded.
QImage tryReadPicture(const std::filesystem::path& path);
// Throws std::runtime_error instead.
QImage readPicture(const std::filesystem::path& path);

}  // namespace Lumivar
