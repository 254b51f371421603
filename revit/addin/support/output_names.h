#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/temporaries.h"

namespace Lumivar {

// A point's name as it stands in the names of its files: whatever a file name cannot hold on one of
// the usual systems becomes "_", and a very long name is cut. It never leads out of a folder.
std::string toFileName(std::string_view pointName);

// Of a file that holds a page, in lower case and with its dot.
bool isPageExtension(std::string_view extension);

// Whether the name of a file holds that of the point. A digit after it makes it another point's.
bool namesPoint(std::string_view fileName, std::string_view pointName);

// The first of "name", "name(1)", "name(2)" and so on that no output in a folder has, kept from
// other runs and processes while the claim lives.
//
// The claim is a hidden file, created in one step and removed again.
class BaseNameClaim {
 public:
  // Throws std::system_error when the folder cannot be written.
  BaseNameClaim(const std::filesystem::path& folder, const std::string& wanted);

  const std::string& name() const { return name_; }
  const std::filesystem::path& path() const { return claim_->path(); }

 private:
  std::string name_;
  std::optional<platform::Temporary> claim_;
};

}  // namespace Lumivar
