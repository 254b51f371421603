/*
 * Carries the parsed arguments to the batch or window run, and gives wrong usage an exception type
 * of its own, which main turns into status 2 instead of 1.
 */
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/host/geometry/xyz.h"

namespace app {

struct CommandLine {
  std::filesystem::path document;
  std::vector<Host::XYZ> picks;
  std::optional<std::filesystem::path> outputFolder;
  std::optional<std::filesystem::path> saveAs;
  bool window = false;
  bool help = false;
};

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The arguments come without the program's name. Throws UsageError.
CommandLine parseCommandLine(const std::vector<std::string_view>& arguments);

std::string_view helpText();

}  // namespace app
