#pragma once

#include <optional>
#include <string>

class QWidget;

// Modal choosers. Each gives a full path, or nothing when the user cancels. A filter is a label and
// its patterns, as in "Pictures|*.png;*.svg"; the patterns match in upper and in lower case.
namespace Lumivar {

std::optional<std::string> chooseFolder(QWidget* parent, const std::string& preset);
std::optional<std::string> chooseFileToOpen(QWidget* parent, const std::string& filter);
// A name typed without an extension gets that of the preset.
std::optional<std::string> chooseFileToSave(QWidget* parent, const std::string& presetName,
                                            const std::string& filter);

}  // namespace Lumivar
