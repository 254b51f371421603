/*
 * Looks up the line styles and the arrow material by name in a document, creates those it lacks,
 * and remembers their ids in objects shared by the whole program. The accessors only return the
 * remembered ids and do not look at a document. UpdateGraphicsStyles must therefore have run for a
 * document before the ids are used in it, and running it for another document replaces them.
 */
#include "revit/access/shotpoints/custom_graphics_styles.h"

#include <algorithm>

#include "platform/host/document/collector.h"

namespace Vantel::Revit::OmbrixAPI::Utils {
namespace {

constexpr int kLineWeight = 3;

struct Look {
  const char* name;
  Host::Color color;
  Host::ElementId rememberedId = {};
};

// The names are the search keys in saved documents. After a change of name, the next update would
// find nothing and create a second style beside the old one.
Look xAxis{"VantelPlugins.Wendrel.CameraVisualisation.XAxis", {200, 0, 0}};
Look yAxis{"VantelPlugins.Wendrel.CameraVisualisation.YAxis", {0, 200, 0}};
Look zAxis{"VantelPlugins.Wendrel.CameraVisualisation.ZAxis", {0, 0, 200}};
Look otherLines{"VantelPlugins.Wendrel.CameraVisualisation.Other", {0, 0, 0}};
Look arrow{"VantelPlugins.Wendrel.CameraVisualisation.Arrow", {0, 0, 200}};

template <class Class>
std::vector<std::shared_ptr<Class>> all(const Host::Document& document) {
  return Host::FilteredElementCollector(document).ToElements<Class>();
}

// Weight and colour are set only on creation. A style that is found keeps the look it has in the
// document, even if it was edited there.
Host::ElementId createLineStyle(Host::Document& document, const Look& look) {
  const auto style =
      Host::GraphicsStyle::NewSubcategory(document, Host::BuiltInCategory::Lines, look.name);
  style->SetLineWeight(kLineWeight);
  style->SetLineColor(look.color);
  return style->Id();
}

Host::ElementId createMaterial(Host::Document& document, const Look& look) {
  Host::SubTransaction transaction(document);
  transaction.Start();
  const auto material = Host::Material::Create(document, look.name);
  material->SetColor(look.color);
  material->SetTransparency(0);
  transaction.Commit();
  return material->Id();
}

// Of several styles with one name, the last is used.
void updateLineStyles(Host::Document& document) {
  const auto styles = all<Host::GraphicsStyle>(document);
  for (Look* look : {&xAxis, &yAxis, &zAxis, &otherLines}) {
    // Searching from the back is what makes the last of several equal names win.
    const auto found = std::ranges::find(styles.rbegin(), styles.rend(), look->name,
                                         &Host::GraphicsStyle::CategoryName);
    look->rememberedId = found != styles.rend() ? (*found)->Id() : createLineStyle(document, *look);
  }
}

// Of several materials with its name, the first is used.
void updateArrowMaterial(Host::Document& document) {
  // Cleared before the search, so that if creating the material throws, no id from a previously
  // updated document remains.
  arrow.rememberedId = Host::ElementId::InvalidElementId;
  const auto materials = all<Host::Material>(document);
  const auto found = std::ranges::find(materials, arrow.name, &Host::Material::Name);
  arrow.rememberedId = found != materials.end() ? (*found)->Id() : createMaterial(document, arrow);
}

}  // namespace

void CustomGraphicsStyles::UpdateGraphicsStyles(Host::Document& document) {
  updateLineStyles(document);
  updateArrowMaterial(document);
}

Host::ElementId CustomGraphicsStyles::XAxeGraphicsStyleId() { return xAxis.rememberedId; }
Host::ElementId CustomGraphicsStyles::YAxeGraphicsStyleId() { return yAxis.rememberedId; }
Host::ElementId CustomGraphicsStyles::ZAxeGraphicsStyleId() { return zAxis.rememberedId; }
Host::ElementId CustomGraphicsStyles::OtherLinesGraphicsStyleId() {
  return otherLines.rememberedId;
}
Host::ElementId CustomGraphicsStyles::ArrowMaterialId() { return arrow.rememberedId; }

}  // namespace Vantel::Revit::OmbrixAPI::Utils
