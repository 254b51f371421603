#include "drawing/output/preferred_font.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace SnapshotLib::Utils {
namespace {

using FontMap = platform::GObjectHandle<PangoFontMap>;

// When Fontconfig ranks fonts, the file outweighs every other property.
void askForFile(FcPattern* pattern, gpointer file) {
  FcPatternAddString(pattern, FC_FILE, static_cast<const FcChar8*>(file));
}

// Null when the file holds no font. The map has a configuration of its own, so the rest of the
// process never sees the font.
FontMap createFontMap(const std::filesystem::path& file) {
  const platform::Handle<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
  const auto* name = reinterpret_cast<const FcChar8*>(file.c_str());
  if (!config || !FcConfigAppFontAddFile(config.get(), name)) return nullptr;

  FontMap map(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT));
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map.get()), config.get());
  pango_fc_font_map_set_default_substitute(PANGO_FC_FONT_MAP(map.get()), askForFile,
                                           g_strdup(file.c_str()), g_free);
  return map;
}

// Making a font map reads all the system's fonts, so a thread keeps the last that it made, for as
// long as its file stays as it was.
class KeptFontMap {
 public:
  ~KeptFontMap() { release(); }

  PangoFontMap* get(const std::filesystem::path& file) {
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    const auto size = std::filesystem::file_size(file, error);
    if (error) return nullptr;
    if (!made_ || file != file_ || written != written_ || size != size_) {
      release();
      map_ = createFontMap(file);
      made_ = true;
      file_ = file;
      written_ = written;
      size_ = size;
    }
    return map_.get();
  }

 private:
  // A font map that is freed does not let go of its configuration.
  void release() {
    if (map_) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map_.get()), nullptr);
    map_.reset();
  }

  bool made_ = false;  // Null for a file that holds no font.
  FontMap map_;
  std::filesystem::path file_;
  std::filesystem::file_time_type written_;
  std::uintmax_t size_ = 0;
};

}  // namespace

PreferredFont::PreferredFont(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return;
  thread_local KeptFontMap kept;
  PangoFontMap* map = kept.get(std::filesystem::absolute(file));
  if (!map) return;
  replaced_.reset(g_object_ref(pango_cairo_font_map_get_default()));
  pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));
}

PreferredFont::~PreferredFont() {
  if (replaced_) pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(replaced_.get()));
}

}  // namespace SnapshotLib::Utils
