#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace Vantel::Revit::ExtensibleStorage {

using Json = nlohmann::ordered_json;

// Throws for text that is not a JSON object, or is nested beyond all reason.
Json parseObject(const std::string& text);

// Two spaces a level, a line for each member and item, and CR LF between lines. A double has the
// fewest digits that read back the same, and ".0" when it is whole.
std::string toIndentedText(const Json& json);

}  // namespace Vantel::Revit::ExtensibleStorage
