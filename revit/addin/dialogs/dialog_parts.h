#pragma once

#include <QSize>
#include <functional>
#include <string>

class QBoxLayout;
class QDialog;
class QPushButton;

// What the add-in's dialogs have in common. Sizes are in pixels of a 96-dpi screen, and grow where
// a text would be cut off.
namespace Lumivar {

// Captions the dialog with the application's name and its own title, and gives it its first size,
// which is also its smallest. Comes after its layout has been filled.
void finishDialog(QDialog& dialog, const std::string& title, QSize clientSize);

QPushButton* addButton(QBoxLayout* bar, const char* name, const std::string& text, QSize size,
                       std::function<void()> onClick);

}  // namespace Lumivar
