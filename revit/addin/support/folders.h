#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What the add-in asks of the file system. What cannot be looked at counts as missing.
namespace Lumivar {

// The add-in's library, and the folder that holds it with its pictures, settings and log.
const std::filesystem::path& addInPath();
std::filesystem::path addInFolder();

bool isFile(const std::filesystem::path& path);
bool isFolder(const std::filesystem::path& path);

// The files directly in a folder, by name, whatever order the file system keeps them in.
std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder);

// With its dot.
std::string lowerCaseExtension(const std::filesystem::path& path);

}  // namespace Lumivar
