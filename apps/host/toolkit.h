#pragma once

#include <QApplication>
#include <memory>

namespace app {

// Widgets that work without a display, and keep their warnings off standard error.
std::unique_ptr<QApplication> startOffscreenToolkit();

// Without a display this ends the process with one line and status 1, since Qt offers no way back.
// Throws std::runtime_error when the display cannot show the 3-D view.
std::unique_ptr<QApplication> startWindowToolkit();

}  // namespace app
