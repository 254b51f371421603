// Viewer: the axes that are drawn under a shot.

#include <vtkConeSource.h>
#include <vtkLineSource.h>
#include <vtkNew.h>
#include <vtkRegularPolygonSource.h>
#include <vtkRenderer.h>
#include <vtkTextActor3D.h>
#include <vtkTextProperty.h>

#include "engine/viewer/actors.h"
#include "engine/viewer/viewer.h"

namespace SnapshotLib::View {
namespace {

// Lets the axes stick out a little beyond the unit circle.
constexpr double kAxisReach = 1.1;

vtkSmartPointer<vtkPolyData> outputOf(vtkPolyDataAlgorithm* source) {
  // A VTK source computes nothing until it is updated. The smart pointer returned keeps the data
  // alive once the source is gone.
  source->Update();
  return source->GetOutput();
}

vtkSmartPointer<vtkPolyData> line(const Vec3& from, const Vec3& to) {
  vtkNew<vtkLineSource> source;
  source->SetPoint1(from.x, from.y, from.z);
  source->SetPoint2(to.x, to.y, to.z);
  return outputOf(source);
}

vtkSmartPointer<vtkPolyData> arrowhead(const Vec3& axis) {
  vtkNew<vtkConeSource> source;
  source->SetHeight(0.05);
  source->SetRadius(0.025);
  // A resolution of 2 gives two crossed triangles instead of a round cone, enough for a picture
  // seen from the front.
  source->SetResolution(2);
  // The centre is the middle of the cone's height, so the head runs from 1.075 to 1.125 and covers
  // the end of the line.
  source->SetCenter(toCoordinates(kAxisReach * axis).data());
  source->SetDirection(axis.x, axis.y, axis.z);
  return outputOf(source);
}

void addArrows(vtkRenderer* renderer) {
  constexpr std::array<Vec3, 2> kAxes = {{{1, 0, 0}, {0, 1, 0}}};
  for (const Vec3& axis : kAxes) {
    renderer->AddActor(makeActor(line(-kAxisReach * axis, kAxisReach * axis), {0, 0, 0, 128}));
  }
  for (const Vec3& axis : kAxes) renderer->AddActor(makeActor(arrowhead(axis), {0, 0, 0, 255}));
}

void addLabel(vtkRenderer* renderer, const char* text, Vec2 position) {
  vtkNew<vtkTextActor3D> label;
  label->SetInput(text);
  label->SetPosition(position.x, position.y, 0);
  // Font size 20 times 0.004 makes letters about 0.08 high, where the unit circle has radius 1.
  label->SetScale(0.004);
  label->GetTextProperty()->SetFontSize(20);
  label->GetTextProperty()->SetColor(0, 0, 0);
  renderer->AddActor(label);
}

}  // namespace

void Viewer::createProjectionAxes(vtkRenderer* renderer, const Shot::Shot2d& shot) {
  // A shot without a view or a camera falls through to the radial axes.
  const Base::ViewCamera* camera = shot.getView() ? shot.getView()->getCamera() : nullptr;
  if (camera && camera->getKind() == Base::ViewCameraKind::Normal) {
    createSquareProjectionAxes(renderer);
  } else {
    createRadialProjectionAxes(renderer);
  }
}

void Viewer::createRadialProjectionAxes(vtkRenderer* renderer) {
  addArrows(renderer);
  addLabel(renderer, "u", {1.075, -0.1});
  addLabel(renderer, "v", {-0.075, 1.05});
  // The rim, then circles 0.11 apart.
  for (const double radius : {1.0, 0.88, 0.77, 0.66, 0.55, 0.44, 0.33, 0.22, 0.11}) {
    renderer->AddActor(createCirclePd(radius, {}));
  }
}

void Viewer::createSquareProjectionAxes(vtkRenderer* renderer) {
  addArrows(renderer);
  addLabel(renderer, "u1", {1.05, -0.1});
  addLabel(renderer, "v1", {-0.12, 1.05});
  // Twenty divisions of a side of 2 make cells 0.1 wide.
  renderer->AddActor(createGrid({}, {-1, 1, -1, 1}, 20, 20));
}

vtkSmartPointer<vtkActor> Viewer::createActor(vtkPolyData* data, const std::vector<int>& color) {
  return makeActor(data, color);
}

// Each line is there once for every line that crosses it; the low alpha counts on that.
vtkSmartPointer<vtkActor> Viewer::createGrid(const Vec3& center,
                                             const std::array<double, 4>& extent, double divisionsX,
                                             double divisionsY) {
  // Only the differences of the extent count, as the grid is placed around center: {0, 2, 0, 2}
  // gives the same grid as {-1, 1, -1, 1}.
  const Vec3 across{extent[1] - extent[0], 0, 0};
  const Vec3 along{0, extent[3] - extent[2], 0};
  const Vec3 corner = center - 0.5 * (across + along);
  std::vector<vtkSmartPointer<vtkPolyData>> lines;
  for (int i = 0; i <= divisionsX; ++i) {
    for (int j = 0; j <= divisionsY; ++j) {
      const Vec3 bottom = corner + i / divisionsX * across;
      const Vec3 left = corner + j / divisionsY * along;
      lines.push_back(line(bottom, bottom + along));
      lines.push_back(line(left, left + across));
    }
  }
  // With 20 divisions each line lies there 21 times. One layer of alpha 10 covers 4 percent, 21 of
  // them about 57.
  return createActor(appendAll(lines), {128, 128, 128, 10});
}

vtkSmartPointer<vtkActor> Viewer::createCirclePd(double radius, const Vec3& center) {
  vtkNew<vtkRegularPolygonSource> source;
  // Leaves just the outline, without a filled disc that would tint the picture.
  source->GeneratePolygonOff();
  // The sides of a 50-sided polygon stay within 0.2 percent of the radius from the true circle.
  source->SetNumberOfSides(50);
  source->SetRadius(radius);
  source->SetCenter(center.x, center.y, center.z);
  return createActor(outputOf(source), {128, 128, 128, 128});
}

}  // namespace SnapshotLib::View
