#pragma once

#include <pango/pango.h>

#include <filesystem>

#include "platform/pdf/handles.h"

namespace SnapshotLib::Utils {

// While this lives, Pango sets this thread's text in the font of one file, whatever family is asked
// for. The system's fonts supply the characters that it lacks. A file that is missing or holds no
// font changes nothing.
class PreferredFont {
 public:
  explicit PreferredFont(const std::filesystem::path& file);
  ~PreferredFont();
  PreferredFont(const PreferredFont&) = delete;
  PreferredFont& operator=(const PreferredFont&) = delete;

 private:
  platform::GObjectHandle<PangoFontMap> replaced_;
};

}  // namespace SnapshotLib::Utils
