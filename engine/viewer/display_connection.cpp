/*
 * Opens the X display and checks that it offers GLX, throwing if either fails.
 */
#include "engine/viewer/display_connection.h"

#include <X11/Xlib.h>

#include <stdexcept>
#include <string>

namespace SnapshotLib::View {

DisplayConnection::DisplayConnection() {
  const std::string name = XDisplayName(nullptr);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    throw std::runtime_error(name.empty() ? "there is no display"
                                          : "cannot open the display " + name);
  }
  // Handed over before the GLX check, so that a throw there still closes the connection.
  display_.reset(display, XCloseDisplay);
  if (int unused = 0; !XQueryExtension(display, "GLX", &unused, &unused, &unused)) {
    throw std::runtime_error("the display " + name + " lacks OpenGL");
  }
}

}  // namespace SnapshotLib::View
