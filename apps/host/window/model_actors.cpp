/*
 * Turns the faces, meshes and curves of a view into VTK actors, and a pixel back into a face. An
 * update first reduces the faces to a fingerprint, rebuilds their actors and edges only when it
 * differs from the last one, and then replaces the marks in every case. A pick looks up the hit
 * triangle by its cell number in a list kept beside each face actor, so that list and the actor's
 * triangles must grow in the same order.
 */
#include "apps/host/window/model_actors.h"

#include <vtkCellArray.h>
#include <vtkCellPicker.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkUnsignedCharArray.h>

#include <algorithm>
#include <array>
#include <map>

#include "platform/host/ui/display.h"

namespace app {
namespace {

using Rgba = std::array<unsigned char, 4>;

constexpr Rgba kEdgeColor{70, 66, 62, 255};
// Glass stays visible, since it can be picked.
constexpr int kMostTransparent = 90;

// A fixed light from the south-west, worked into the colours, tells the sides of a building apart.
double brightness(const Host::XYZ& normal) {
  // Has length 1, so a unit normal gives 0.68 to 1 and no colour channel can overflow. A flat roof
  // gets 0.84 + 0.16 * 0.8 = 0.968, a south wall about 0.917 and a north wall about 0.763.
  constexpr Host::XYZ kToLight{-0.36, -0.48, 0.8};
  return 0.84 + 0.16 * normal.Dot(kToLight);
}

Rgba toRgba(Host::Color color, double brightness = 1, int transparency = 0) {
  const auto lit = [&](int value) { return static_cast<unsigned char>(value * brightness); };
  // Multiplies before the integer division: transparency 0 gives 255, 50 gives 127, and 90 or more
  // gives 25.
  const int alpha = 255 * (100 - std::min(transparency, kMostTransparent)) / 100;
  return {lit(color.Red), lit(color.Green), lit(color.Blue), static_cast<unsigned char>(alpha)};
}

// Gathers coloured triangles and lines for one actor.
class ActorBuilder {
 public:
  ActorBuilder() {
    points_->SetDataTypeToDouble();
    // Must be set before the first colour goes in, since each insertion reads as many values as
    // there are components.
    colors_->SetNumberOfComponents(4);
  }

  void addMesh(const Host::Mesh& mesh, const Rgba& color) {
    // A mesh counts its vertices from 0, while the builder holds those of many. With 8 points
    // present, triangle (0, 1, 2) becomes (8, 9, 10).
    const vtkIdType first = addPoints(mesh.Vertices, color);
    for (const auto& [a, b, c] : mesh.Triangles) {
      triangles_->InsertNextCell({first + a, first + b, first + c});
    }
  }

  void addCurve(const Host::Curve& curve, const Rgba& color) {
    const vtkIdType first = addPoints(curve.Tessellate(), color);
    for (vtkIdType end = first + 1; end < points_->GetNumberOfPoints(); ++end) {
      lines_->InsertNextCell({end - 1, end});
    }
  }

  void addEdges(const Host::Face& face) {
    for (const Host::CurveLoop& loop : face.GetEdgesAsCurveLoops()) {
      for (const Host::Curve& edge : loop) addCurve(edge, kEdgeColor);
    }
  }

  vtkSmartPointer<vtkActor> addTo(vtkRenderer& renderer, int lineWidth = 1) const {
    const auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(makeMapper());
    // The light is already in the colours; VTK's own would shade them a second time.
    actor->GetProperty()->LightingOff();
    actor->GetProperty()->SetLineWidth(lineWidth);
    renderer.AddActor(actor);
    return actor;
  }

 private:
  vtkIdType addPoints(const std::vector<Host::XYZ>& points, const Rgba& color) {
    const vtkIdType first = points_->GetNumberOfPoints();
    for (const Host::XYZ& point : points) {
      points_->InsertNextPoint(point.X, point.Y, point.Z);
      // One colour for each point keeps the two arrays in step, as the mapper matches them by
      // index.
      colors_->InsertNextTypedTuple(color.data());
    }
    return first;
  }

  vtkSmartPointer<vtkMapper> makeMapper() const {
    const vtkNew<vtkPolyData> data;
    // The data shares these arrays by reference count, so the actor can outlive its builder.
    data->SetPoints(points_);
    data->SetPolys(triangles_);
    data->SetLines(lines_);
    // By default the mapper takes unsigned char scalars as colours directly, without a lookup
    // table.
    data->GetPointData()->SetScalars(colors_);
    const auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputData(data);
    return mapper;
  }

  vtkNew<vtkPoints> points_;
  vtkNew<vtkUnsignedCharArray> colors_;
  vtkNew<vtkCellArray> triangles_;
  vtkNew<vtkCellArray> lines_;
};

// Faces of one kind, opaque or not: an actor is drawn as one or the other.
struct FaceBuilder {
  void add(const Host::Face& face, const Host::SurfaceLook& look) {
    const Host::Mesh mesh = face.Triangulate();
    builder.addMesh(mesh, toRgba(look.color, brightness(face.ComputeNormal()), look.transparency));
    // One entry per triangle, so a face cut into two triangles is listed twice and a cell number
    // serves as the index.
    faceOfTriangle.insert(faceOfTriangle.end(), mesh.Triangles.size(), face.Reference());
  }

  ActorBuilder builder;
  std::vector<Host::Reference> faceOfTriangle;
};

// Walks the faces in view order and mixes in id, colour, corners and arc points. Order counts,
// because the sum is multiplied by 31 before each value; unsigned overflow just wraps.
size_t fingerprintOfFaces(const Host::View& view) {
  size_t fingerprint = 0;
  const auto mix = [&](std::initializer_list<double> values) {
    for (double value : values) fingerprint = fingerprint * 31 + std::hash<double>()(value);
  };
  Host::walkView(view, {.face = [&](const Host::Face& face, const Host::SurfaceLook& look) {
                   mix({1.0 * face.Reference().ElementId.IntegerValue()});
                   for (unsigned char channel : toRgba(look.color, 1, look.transparency))
                     mix({1.0 * channel});
                   for (const Host::Loop& loop : face.loops()) {
                     for (const Host::XYZ& corner : loop.corners)
                       mix({corner.X, corner.Y, corner.Z});
                     for (const auto& [edge, point] : loop.arcs) mix({point.X, point.Y, point.Z});
                   }
                 }});
  return fingerprint;
}

}  // namespace

void ModelActors::update(const Host::View& view, vtkRenderer& renderer) {
  // Before the first update the stored fingerprint is empty and differs from every number, even
  // the 0 of a view without faces.
  if (const size_t fingerprint = fingerprintOfFaces(view); fingerprint != facesFingerprint_) {
    renderer.RemoveAllViewProps();
    buildFaces(view, renderer);
    facesFingerprint_ = fingerprint;
  }
  // After a rebuild the marks are already gone from the renderer, and removing them again does
  // nothing.
  for (const auto& actor : marks_) renderer.RemoveActor(actor);
  buildMarks(view, renderer);
}

std::optional<Host::Reference> ModelActors::pick(vtkRenderer& renderer, double x, double y) const {
  const vtkNew<vtkCellPicker> picker;
  picker->PickFromListOn();
  // Edges and marks stay off the list, so they cannot hide the face behind them.
  for (const FaceActor& faces : faces_) picker->AddPickList(faces.actor);
  if (!picker->Pick(x, y, 0, &renderer)) return std::nullopt;

  // The search cannot fail, since only actors from this list could be hit.
  const auto hit = std::ranges::find(faces_, picker->GetActor(),
                                     [](const FaceActor& faces) { return faces.actor.Get(); });
  Host::Reference face = hit->faceOfTriangle.at(picker->GetCellId());
  const double* point = picker->GetPickPosition();
  face.GlobalPoint = {point[0], point[1], point[2]};
  return face;
}

void ModelActors::buildFaces(const Host::View& view, vtkRenderer& renderer) {
  FaceBuilder opaque;
  FaceBuilder translucent;
  // Edges need an actor of their own. VTK numbers lines before polygons within one data set, so
  // lines among the faces would shift the cell numbers that pick relies on.
  ActorBuilder edges;
  Host::walkView(view, {.face = [&](const Host::Face& face, const Host::SurfaceLook& look) {
                   (look.transparency == 0 ? opaque : translucent).add(face, look);
                   edges.addEdges(face);
                 }});
  edges.addTo(renderer);
  faces_.clear();
  for (FaceBuilder* faces : {&opaque, &translucent}) {
    faces_.push_back({faces->builder.addTo(renderer), std::move(faces->faceOfTriangle)});
  }
}

// Meshes and curves, of which markers are made. An actor has one line width.
void ModelActors::buildMarks(const Host::View& view, vtkRenderer& renderer) {
  // A builder is made when its weight first turns up: weights 1, 1 and 6 give two actors, and a
  // view without marks gives none.
  std::map<int, ActorBuilder> byWeight;
  const auto addMesh = [&](const Host::Mesh& mesh, const Host::SurfaceLook& look) {
    byWeight[1].addMesh(mesh, toRgba(look.color, 1, look.transparency));
  };
  const auto addCurve = [&](const Host::Curve& curve, const Host::LineLook& look) {
    byWeight[look.weight].addCurve(curve, toRgba(look.color));
  };
  Host::walkView(view, {.mesh = addMesh, .curve = addCurve});
  // Only forgets the old actors; update must have taken them out of the renderer before this.
  marks_.clear();
  for (const auto& [weight, builder] : byWeight) marks_.push_back(builder.addTo(renderer, weight));
}

}  // namespace app
