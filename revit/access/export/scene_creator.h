#pragma once

#include <memory>
#include <string>

#include "platform/host/document/view.h"

namespace SnapshotLib::Scene {
class Scene3D;
}

namespace Vantel::Revit::OmbrixAPI {

// Exports what a 3-D view shows as a scene: a region for each triangle, points shared between all
// elements, a brush for each material, and pens and brushes for the view's overrides.
class SceneCreator {
 public:
  using DisplayScale = Host::OrderedMap<double, Host::Color>;

  // The stored face property whose values the faces carry as scene property 1.
  void setDisplayPropertyName(std::string displayPropertyName);
  void setDisplayScale(std::string scaleName, DisplayScale displayScale);

  // False, and nothing changed, for anything but a valid 3-D view.
  bool createScene(const std::shared_ptr<Host::View>& view);
  // The latest SnapshotLib::Scene::Scene3D, or null. The creator never frees a scene: the caller
  // must take each one.
  void* getScene() const { return m_Scene; }

 private:
  std::unique_ptr<SnapshotLib::Scene::Scene3D> startScene() const;

  SnapshotLib::Scene::Scene3D* m_Scene = nullptr;
  std::string m_DisplayScaleName;
  std::string m_DisplayPropertyName;
  DisplayScale m_DisplayScale;
};

}  // namespace Vantel::Revit::OmbrixAPI
