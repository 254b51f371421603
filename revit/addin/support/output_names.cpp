/*
 * Turns point names into file names and finds a base name that no earlier output uses.
 * BaseNameClaim tries one candidate after another, first creating its claim file and then looking
 * for outputs. toFileName and namesPoint share one conversion, so a file is matched by the name it
 * was written under.
 */
#include "revit/addin/support/output_names.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/base/files.h"
#include "platform/base/text.h"

namespace Lumivar {
namespace {

namespace fs = std::filesystem;

// Leaves room for the time, a number and the extension within the usual 255 bytes.
constexpr size_t kLongestName = 220;
constexpr std::u32string_view kReservedCharacters = U"/\\:*?\"<>|\x7f";
constexpr const char* kPageExtensions[] = {".svg", ".jpg", ".pdf"};

bool fitsInFileName(char32_t character) {
  return character >= U' ' && kReservedCharacters.find(character) == std::u32string_view::npos;
}

bool hasOutput(const std::string& base) {
  const auto exists = [&](const char* extension) {
    std::error_code ignored;
    // Looks at a link itself, so one whose target is gone still counts as taken.
    return fs::exists(fs::symlink_status(base + extension, ignored));
  };
  return exists(".ico") || std::ranges::any_of(kPageExtensions, exists);
}

// Empty when another holds the claim.
fs::path createClaim(const fs::path& folder, const std::string& name) {
  const fs::path path = folder / ("." + name + ".tmp");
  // O_EXCL makes the check and the creation one step: of two runs that want the same name, one
  // gets EEXIST and moves on.
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (file >= 0) {
    close(file);
    return path;
  }
  // Kept at once, since later calls may change errno.
  const int reason = errno;
  if (reason == EEXIST) return {};
  throw std::system_error(reason, std::generic_category(),
                          "Cannot write to the folder " + platform::shownPath(folder));
}

}  // namespace

std::string toFileName(std::string_view pointName) {
  std::string name;
  // The length is checked before a whole character is added, so a name may end up to three bytes
  // over the limit but never within a character.
  for (size_t position = 0; position < pointName.size() && name.size() < kLongestName;) {
    const char32_t character = platform::nextCodePoint(pointName, position);
    platform::appendUtf8(name, fitsInFileName(character) ? character : U'_');
  }
  return name;
}

bool isPageExtension(std::string_view extension) {
  return std::ranges::count(kPageExtensions, extension) > 0;
}

bool namesPoint(std::string_view fileName, std::string_view pointName) {
  const std::string name = toFileName(pointName);
  // Goes on after a match followed by a digit: for "P1", the file "P12-P1.svg" fails at the start
  // but matches at the second place.
  for (size_t at = fileName.find(name); at != fileName.npos; at = fileName.find(name, at + 1)) {
    const std::string_view rest = fileName.substr(at + name.size());
    if (rest.empty() || rest.front() < '0' || rest.front() > '9') return true;
  }
  return false;
}

BaseNameClaim::BaseNameClaim(const fs::path& folder, const std::string& wanted) {
  for (int number = 0;; ++number) {
    name_ = number == 0 ? wanted : wanted + "(" + std::to_string(number) + ")";
    // Replacing the claim first lets go of the one for the previous candidate, so at most one is
    // held.
    claim_.emplace([&] { return createClaim(folder, name_); });
    // In this order, because whoever held the claim before wrote their files before letting go.
    if (!claim_->path().empty() && !hasOutput(folder / name_)) return;
  }
}

}  // namespace Lumivar
