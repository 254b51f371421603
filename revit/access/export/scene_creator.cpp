/*
 * Converts the elements that a view shows into triangles and copies them into a new scene, whose
 * parts refer to each other by number. The order of filling is therefore fixed: startScene adds
 * the default brush, then SceneFiller adds material brushes, then points, and last the objects
 * whose regions use those numbers. Pens and override brushes are added along the way, as objects
 * need them. The finished scene is handed out through a raw pointer.
 */
#include "revit/access/export/scene_creator.h"

#include <unordered_map>

#include "model/scene/scene.h"
#include "platform/host/document/collector.h"
#include "revit/access/export/revit_geometry_converter.h"
#include "revit/access/export/scene_rules.h"

namespace Vantel::Revit::OmbrixAPI {
namespace {

namespace Base = SnapshotLib::Base;
namespace Geometry = SnapshotLib::Geometry;
namespace Scene = SnapshotLib::Scene;

constexpr int kNone = -1;
constexpr int kDefaultBrushNumber = 1;
constexpr int kDisplayPropertyNumber = 1;

RevitGeometryConverter convertShownElements(const Host::View& view) {
  RevitGeometryConverter converter;
  // Giving the view's id limits the collector to elements visible in that view.
  Host::FilteredElementCollector shown(view.Document(), view.Id());
  for (const auto& element : shown.WhereElementIsNotElementType().ToElements()) {
    // The comparison heeds case: "ShotPoint_12" stays out of the scene, "Shotpoint_12" would go
    // in.
    if (!element->Name().starts_with("ShotPoint_")) converter.convertElement(*element);
  }
  return converter;
}

// Moves converted geometry into a scene that holds the default brush and no points yet.
class SceneFiller {
 public:
  SceneFiller(Scene::Scene3D& scene, const Host::View& view, const std::string& displayProperty)
      : scene_(scene),
        view_(view),
        displayProperty_(displayProperty),
        converter_(convertShownElements(view)) {}

  void fill() {
    // Must come before addObject: brushFor looks materials up in materialBrushes_, and with an
    // empty map each valid material would fall back to the default brush.
    addMaterialBrushes();
    // The points go in by the converter's own order and into an empty list, because makeRegion
    // names them by the converter's numberOf. Sorting, skipping or adding a point here would make
    // regions refer to wrong corners.
    for (const AdvancedXYZ& point : converter_.getPoints()) {
      scene_.getPoints()->addPoint(new Geometry::Point3d(point.X, point.Y, point.Z));
    }
    for (const auto& [id, element] : converter_.getConvertedElements()) addObject(id, element);
  }

 private:
  using Overrides = Host::OverrideGraphicSettings;

  void addMaterialBrushes() {
    for (const Host::ElementId id : converter_.getMaterials()) {
      // An id that names no material, the invalid id included, gets no entry. brushFor tells the
      // two cases apart later.
      if (const auto material = view_.Document().GetElement<Host::Material>(id)) {
        materialBrushes_[id] = addBrush(material->Color(), material->Transparency());
      }
    }
  }

  void addObject(Host::ElementId id, const RevitConvertedElement& element) {
    const Overrides overrides = view_.GetElementOverrides(id);
    Scene::Object* object =
        scene_.addEmptyObject(std::to_string(id.IntegerValue()), penFor(overrides));
    for (const auto& [faceNumber, regionNumbers] : element.getFaces()) {
      auto face = makeFace(element, faceNumber);
      // A region number listed for a face needs an entry in the element's regions, excluded edges
      // and materials, since the three are read with at().
      for (const int regionNumber : regionNumbers) {
        auto region = makeRegion(element, regionNumber);
        region->setBrushNumber(brushFor(element.getMaterials().at(regionNumber), overrides));
        // The link is kept in both directions: the region knows its face's number, and the face
        // lists the region's number.
        region->setFaceNumber(faceNumber);
        object->getRegions()->addRegion(region.release());
        face->addRegion(regionNumber);
      }
      object->getFaces()->addFace(face.release());
    }
  }

  std::unique_ptr<Geometry::VFace> makeFace(const RevitConvertedElement& element,
                                            int number) const {
    auto face = std::make_unique<Geometry::VFace>();
    const auto stored = element.getFaceProperties().find(number);
    if (stored == element.getFaceProperties().end()) return face;
    // A face that lacks the chosen property carries no value at all, rather than a zero that could
    // pass for a real one.
    if (const double* value = stored->second.Find(displayProperty_)) {
      face->setProperty(kDisplayPropertyNumber, *value);
    }
    return face;
  }

  std::unique_ptr<Geometry::Region> makeRegion(const RevitConvertedElement& element,
                                               int number) const {
    auto region = std::make_unique<Geometry::Region>();
    for (const AdvancedXYZ& point : element.getRegions().at(number)) {
      region->addPoint(converter_.getPoints().numberOf(point));
    }
    for (const int edge : element.getRegionsExcludedEdges().at(number)) {
      region->addDockingEdge(edge);
    }
    return region;
  }

  // Gives kNone when the view does not override the line colour. Otherwise the new pen is the last
  // one, so that the size of the list is its number, counted from 1.
  int penFor(const Overrides& overrides) {
    const std::optional<Host::Color>& color = overrides.ProjectionLineColor;
    if (!color) return kNone;
    scene_.getPens()->addPen(new Base::Pen(color->Red, color->Green, color->Blue,
                                           toAlpha(overrides.Transparency),
                                           overrides.ProjectionLineWeight));
    return scene_.getPens()->size();
  }

  // An overridden region gets a brush of its own.
  int brushFor(Host::ElementId materialId, const Overrides& overrides) {
    // The view's override wins over the material. Without one, the invalid id gives kNone, while a
    // valid id without a noted brush gives the default brush, number 1.
    if (const auto& color = overrides.SurfaceForegroundPatternColor) {
      return addBrush(*color, overrides.Transparency);
    }
    if (materialId == Host::ElementId::InvalidElementId) return kNone;
    const auto noted = materialBrushes_.find(materialId);
    return noted != materialBrushes_.end() ? noted->second : kDefaultBrushNumber;
  }

  // The number returned is the size after adding: with only the default brush present, the next
  // one gets 2. A transparency of 50 gives 255 - 127.5 = 127.5, which is cut to an alpha of 127.
  int addBrush(Host::Color color, int transparency) {
    scene_.getBrushes()->addBrush(
        new Base::Brush(color.Red, color.Green, color.Blue, toAlpha(transparency)));
    return scene_.getBrushes()->size();
  }

  // The scene, the view and the property name are only referred to, and must outlive the filler.
  Scene::Scene3D& scene_;
  const Host::View& view_;
  const std::string& displayProperty_;
  // Filled completely by the constructor, so that points and materials have their final numbers
  // before fill copies them.
  const RevitGeometryConverter converter_;
  std::unordered_map<Host::ElementId, int> materialBrushes_;
};

std::unique_ptr<Base::Scale> makeScale(const std::string& name,
                                       const SceneCreator::DisplayScale& items) {
  auto scale = std::make_unique<Base::Scale>();
  scale->setName(name);
  for (const auto& [value, color] : items) {
    scale->addItem(value, color.Red, color.Green, color.Blue);
  }
  return scale;
}

}  // namespace

// This and the scale take effect at the next createScene; a scene already made is not touched.
void SceneCreator::setDisplayPropertyName(std::string displayPropertyName) {
  m_DisplayPropertyName = std::move(displayPropertyName);
}

void SceneCreator::setDisplayScale(std::string scaleName, DisplayScale displayScale) {
  m_DisplayScaleName = std::move(scaleName);
  m_DisplayScale = std::move(displayScale);
}

bool SceneCreator::createScene(const std::shared_ptr<Host::View>& view) {
  // The cast also yields null for a null view, so that IsValidObject is not reached through a null
  // pointer.
  if (!std::dynamic_pointer_cast<Host::View3D>(view) || !view->IsValidObject()) return false;
  std::unique_ptr<Scene::Scene3D> scene = startScene();
  // If this throws, the unique_ptr frees the half-filled scene and m_Scene still points to the
  // previous one.
  SceneFiller(*scene, *view, m_DisplayPropertyName).fill();
  m_Scene = scene.release();
  return true;
}

std::unique_ptr<Scene::Scene3D> SceneCreator::startScene() const {
  auto scene = Scene::Scene3D::makeEmpty();
  // Has to be the first brush added, since kDefaultBrushNumber counts on its being number 1.
  scene->getBrushes()->addBrush(new Base::Brush(128, 128, 128, 255));
  if (!m_DisplayPropertyName.empty()) {
    // Declares the name behind the number under which makeFace stores values.
    scene->getProperties()->addProperty(
        new Base::Property(kDisplayPropertyNumber, m_DisplayPropertyName));
  }
  if (!m_DisplayScale.empty()) {
    scene->getScales()->addScale(makeScale(m_DisplayScaleName, m_DisplayScale).release());
  }
  return scene;
}

}  // namespace Vantel::Revit::OmbrixAPI
