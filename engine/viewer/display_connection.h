#pragma once

#include <memory>

namespace SnapshotLib::View {

// Proof of a display with OpenGL, for lack of which VTK ends the process. Keep it while VTK draws:
// a server that loses its last client starts anew, and meanwhile turns others away.
class DisplayConnection {
 public:
  // Throws std::runtime_error when there is no such display.
  DisplayConnection();

 private:
  std::shared_ptr<void> display_;
};

}  // namespace SnapshotLib::View
