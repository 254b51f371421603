#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Use these for wide paths: std::filesystem's own conversion depends on the locale.
std::filesystem::path toPath(std::wstring_view wide);
std::wstring toWidePath(const std::filesystem::path& path);

// The bytes of a file, or nothing when it cannot be read; errno then tells why.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Creates or replaces a file in one step: afterwards the name holds all of the bytes or what it
// held before. Links are followed, and a file keeps its permissions and, where that is allowed, its
// owner and group. Throws std::runtime_error with the path and the reason.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// writeFile for content that is too large to copy into one string. `produce` must not throw.
void streamFile(const std::filesystem::path& path,
                const std::function<void(std::ostream&)>& produce);

// A path as a message gives it. One longer than the system reads names no file, and may be as long
// as a document's text: it is cut to its start.
std::string shownPath(const std::filesystem::path& path);

// The error that those two throw.
std::runtime_error writeError(const std::filesystem::path& path, const std::string& reason);

}  // namespace platform
