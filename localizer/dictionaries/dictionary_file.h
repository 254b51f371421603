#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "localizer/dictionaries/message_list.h"

namespace verbosk {

inline constexpr int kFailed = -1;
inline constexpr int kFileUnusable = -2;

// A UTF-8 file whose first line names a dictionary and whose further lines are its entries.
struct DictionaryFile {
  // The message as it reads for this file.
  std::wstring about(const std::wstring& problem) const {
    return problem + L"\nDictionary: " + path;
  }

  std::wstring path;
  bool found = false;
  std::optional<std::wstring> heading;  // None in an empty file.
  std::vector<std::wstring> entries;    // Without the empty lines.
};

// Reads the file and returns what `load` makes of it. An exception becomes a message and kFailed.
int loadDictionaryFile(const std::wstring& dir, const std::wstring& name, MessageList& messages,
                       const std::function<int(const DictionaryFile&)>& load);

}  // namespace verbosk
