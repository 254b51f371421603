#pragma once

#include <memory>

#include "model/scene/scene.h"
#include "platform/host/document/element.h"

namespace Vantel::Revit::Wendrel {

// A scene without objects, holding the brush for faces without a material, the pen of all outlines,
// and one property with its colour scale.
std::unique_ptr<SnapshotLib::Scene::Scene3D> makeSceneWithDefaults();

// Adds an element that has geometry to such a scene, with the faces of its solids and of the solids
// of its instances. Curves, meshes and nested instances are left out.
void CreateObject(SnapshotLib::Scene::Scene3D* scene, const Host::Element& element);

}  // namespace Vantel::Revit::Wendrel
