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

}  // namespace

PreferredFont::PreferredFont(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return;
  const FontMap map = createFontMap(std::filesystem::absolute(file));
  if (!map) return;
  replaced_.reset(g_object_ref(pango_cairo_font_map_get_default()));
  pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map.get()));
}

PreferredFont::~PreferredFont() {
  if (!replaced_) return;
  // A font map that is freed does not let go of its configuration.
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(pango_cairo_font_map_get_default()), nullptr);
  pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(replaced_.get()));
}

}  // namespace SnapshotLib::Utils
