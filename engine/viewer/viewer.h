#pragma once

#include <vtkSmartPointer.h>

#include <array>
#include <string>
#include <vector>

#include "engine/geometry/vec.h"
#include "model/scene/scene.h"
#include "model/shot/shot.h"

class vtkActor;
class vtkPolyData;
class vtkRenderer;

namespace SnapshotLib::View {

// The developer's windows. They need a display, also for a picture, and throw std::runtime_error
// without one. A shot without a view gets the radial axes and the default style, and its scene is
// shown whole.
class Viewer {
 public:
  // Shows nothing unless both documents are named. Throws std::runtime_error when one does not
  // parse.
  static void createSceneAndShotView(std::string sceneFile, std::string shotFile);
  // Either may be null. Returns when the windows have been closed.
  static void createSceneAndShotView(Scene::Scene3D* scene, Shot::Shot2d* shot);

  // A PNG picture, `scale` times the given size: returned, or with `toFile` written to the file,
  // which throws std::runtime_error when it fails. A compression level outside 0 to 9 is ignored.
  static std::vector<unsigned char> createImageFromShot(Shot::Shot2d* shot, std::string fileName,
                                                        int width, int height, int /*unused*/,
                                                        int scale, int compressionLevel,
                                                        bool toFile);

 private:
  static void createProjectionAxes(vtkRenderer* renderer, const Shot::Shot2d& shot);
  static void createRadialProjectionAxes(vtkRenderer* renderer);
  static void createSquareProjectionAxes(vtkRenderer* renderer);
  static vtkSmartPointer<vtkActor> createActor(vtkPolyData* data, const std::vector<int>& color);
  // The extent is xMin, xMax, yMin, yMax, and gives only the size.
  static vtkSmartPointer<vtkActor> createGrid(const Vec3& center,
                                              const std::array<double, 4>& extent,
                                              double divisionsX, double divisionsY);
  static vtkSmartPointer<vtkActor> createCirclePd(double radius, const Vec3& center);
};

}  // namespace SnapshotLib::View
