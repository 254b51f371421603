/*
 * Reads a dictionary file and hands it to a loader, turning an exception from either step into a
 * message. A missing file is no exception: the loader still runs, with `found` false, and decides
 * what to report.
 */
#include "localizer/dictionaries/dictionary_file.h"

#include <exception>

#include "localizer/fields.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace verbosk {
namespace {

constexpr wchar_t kSeparator = std::filesystem::path::preferred_separator;

void readLines(DictionaryFile& file) {
  const std::optional<std::string> bytes = platform::readFile(platform::toPath(file.path));
  file.found = bytes.has_value();
  if (!bytes) return;
  for (std::wstring& line : splitLines(platform::toWide(*bytes))) {
    // The first line becomes the heading even when it is empty. Empty lines are skipped only after
    // it.
    if (!file.heading) {
      file.heading = std::move(line);
    } else if (!line.empty()) {
      file.entries.push_back(std::move(line));
    }
  }
}

}  // namespace

int loadDictionaryFile(const std::wstring& dir, const std::wstring& name, MessageList& messages,
                       const std::function<int(const DictionaryFile&)>& load) {
  DictionaryFile file;
  file.path = dir + kSeparator + name;
  try {
    readLines(file);
    return load(file);
  } catch (const std::exception&) {
    messages.add(file.about(L"EL111. Dictionary loading error"));
    return kFailed;
  }
}

}  // namespace verbosk
