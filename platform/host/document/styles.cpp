/*
 * Creates materials and line styles inside a document and keeps their numeric settings within
 * range. Every setter here ends in change, so it needs an open transaction.
 */
#include "platform/host/document/styles.h"

#include "platform/host/document/document.h"

namespace Host {
namespace {

int checkedRange(const std::string& what, int value, int lowest, int highest) {
  // Both ends are allowed: for a transparency 0 and 100 pass, while 101 throws.
  if (value >= lowest && value <= highest) return value;
  throw ArgumentException(what + " lies between " + std::to_string(lowest) + " and " +
                          std::to_string(highest));
}

}  // namespace

int checkedTransparency(int transparency) {
  return checkedRange("A transparency", transparency, 0, 100);
}

int checkedLineWeight(int weight) { return checkedRange("A line weight", weight, 1, 16); }

std::shared_ptr<Material> Material::Create(Host::Document& document, std::string name) {
  // Adding comes first, because SetName records its undo step through the document, which the
  // element only knows once it is added.
  auto material = document.add(std::make_shared<Material>());
  material->SetName(std::move(name));
  return material;
}

void Material::SetTransparency(int transparency) {
  // The check runs before change is entered, so a refused value leaves no undo step behind.
  change(transparency_, checkedTransparency(transparency));
}

std::shared_ptr<GraphicsStyle> GraphicsStyle::NewSubcategory(Host::Document& document,
                                                             BuiltInCategory parent,
                                                             std::string name) {
  auto style = document.add(std::make_shared<GraphicsStyle>(parent));
  style->SetName(std::move(name));
  return style;
}

void GraphicsStyle::SetLineWeight(int weight) { change(lineWeight_, checkedLineWeight(weight)); }

}  // namespace Host
