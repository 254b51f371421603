#pragma once

#include <memory>
#include <string>

#include "platform/host/core/color.h"
#include "platform/host/document/element.h"

namespace Host {

class Material : public Element {
 public:
  static constexpr Host::Color kDefaultColor{128, 128, 128};

  static std::shared_ptr<Material> Create(Host::Document& document, std::string name);

  Host::Color Color() const { return color_; }
  void SetColor(Host::Color color) { change(color_, color); }
  // From 0, opaque, to 100. The setter throws ArgumentException for any other value.
  int Transparency() const { return transparency_; }
  void SetTransparency(int transparency);

 private:
  Host::Color color_ = kDefaultColor;
  int transparency_ = 0;
};

// How curves are drawn. Each style stands for the subcategory that has its name.
class GraphicsStyle : public Element {
 public:
  // Adds a subcategory, with a style that draws black lines of weight 1.
  static std::shared_ptr<GraphicsStyle> NewSubcategory(Host::Document& document,
                                                       BuiltInCategory parent, std::string name);

  explicit GraphicsStyle(BuiltInCategory parent) : parent_(parent) {}

  BuiltInCategory ParentCategory() const { return parent_; }
  const std::string& CategoryName() const { return Name(); }
  Color LineColor() const { return lineColor_; }
  void SetLineColor(Color color) { change(lineColor_, color); }
  // Of lines seen in projection, from 1 to 16. The setter throws ArgumentException otherwise.
  int LineWeight() const { return lineWeight_; }
  void SetLineWeight(int weight);

 private:
  BuiltInCategory parent_;
  Color lineColor_;
  int lineWeight_ = 1;
};

// How one view draws one element, in place of its materials and styles.
struct OverrideGraphicSettings {
  std::optional<Color> ProjectionLineColor = {};
  int ProjectionLineWeight = 1;
  std::optional<Color> SurfaceForegroundPatternColor = {};
  int Transparency = 0;

  bool operator==(const OverrideGraphicSettings&) const = default;
};

// Both return their argument, or throw ArgumentException when it is out of range.
int checkedTransparency(int transparency);
int checkedLineWeight(int weight);

}  // namespace Host
