/*
 * Checks curves, faces, geometry instances and the tessellated shape builder against answers
 * worked out by hand. Helpers lay flat loops out in the XY plane, and many cases run again after a
 * placement that turns and shifts them, so code that works only near the origin or along the axes
 * fails. Areas are summed from signed triangles, which tests winding together with coverage.
 */
#include <gmock/gmock.h>

#include <numbers>
#include <random>

#include "platform/host/geometry/tessellated_shape_builder.h"
#include "platform/host/tests/support.h"

namespace Host::test {
namespace {

using std::numbers::pi;

// Counterclockwise seen from +Z while left < right and bottom < top. Swapping left and right
// reverses the winding, which a case below uses for a hole.
Loop rectangle(double left, double bottom, double right, double top) {
  return {{{left, bottom, 0}, {right, bottom, 0}, {right, top, 0}, {left, top, 0}}};
}

// Two half circles between the ends of a diameter. Each arc entry gives the index of the corner it
// starts from and a point it passes through, first the top and then the bottom.
Loop circle(double x, double y, double radius) {
  return {{{x + radius, y, 0}, {x - radius, y, 0}},
          {{0, {x, y + radius, 0}}, {1, {x, y - radius, 0}}}};
}

// Turned about no axis of the model, far from its origin.
const Transform kSkewPlacement{
    {5000, -7000, 300}, XYZ{2, 2, 1} / 3, XYZ{-2, 1, 2} / 3, XYZ{1, -2, 2} / 3};
// The determinant is -1, so a counterclockwise loop turns clockwise under it, yet the normal is
// still expected to be AxisZ.
const Transform kMirror{{}, {-1, 0, 0}};

TEST(Curve, RefusesWhatSpansNothing) {
  EXPECT_THROW(Line::CreateBound({1, 2, 3}, {1, 2, 3}), ArgumentException);
  EXPECT_THROW(Line::CreateBound({}, {NAN, 0, 0}), ArgumentException);
  EXPECT_THROW(Arc::Create({}, {2, 2, 2}, {1, 1, 1}), ArgumentException);
  EXPECT_THROW(Arc::Create({}, {}, {1, 0, 0}), ArgumentException);
}

TEST(Curve, ArcTakesTheWayThroughItsPoint) {
  // The arguments are start, end and a point between, so the arc runs the long way, 270 degrees
  // about (0, 0, 5), and a third of it ends at (0, -2, 5).
  const Curve arc = Arc::Create({2, 0, 5}, {0, 2, 5}, {-2, 0, 5});
  EXPECT_TRUE(near(arc.Evaluate(1.0 / 3), {0, -2, 5}));
  EXPECT_NEAR(arc.Distance({0, -6, 8}), 5, 1e-12);
  EXPECT_NEAR(arc.Distance({2, 1, 5}), 1, 1e-12) << "in the gap, the nearer end counts";

  const std::vector<XYZ> points = arc.Tessellate();
  EXPECT_EQ(points.front(), arc.GetEndPoint(0));
  EXPECT_EQ(points.back(), arc.GetEndPoint(1));
  for (size_t i = 1; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].DistanceTo({0, 0, 5}), 2, 1e-12);
    EXPECT_LT(points[i].DistanceTo(points[i - 1]), 2 * 5 * pi / 180);
  }
}

TEST(Curve, IntersectsLinesAndArcsInAnyPosition) {
  const Curve axis = Line::CreateBound({-9, 0, 0}, {9, 0, 0});
  // The upper half of a circle of radius 5, so 3-4-5 triangles give exact crossings. The whole
  // circle would also meet the line x = 3 at (3, -4, 0), which must not be reported.
  const Curve bow = Arc::Create({5, 0, 0}, {-5, 0, 0}, {0, 5, 0});
  const struct {
    Curve a, b;
    std::vector<XYZ> shared;
  } cases[] = {
      {axis, Line::CreateBound({1, -1, -1}, {3, 1, 1}), {{2, 0, 0}}},
      {axis, Line::CreateBound({1, -1, 1}, {3, 1, 1}), {}},
      {axis, Line::CreateBound({4, 0, 0}, {12, 0, 0}), {{4, 0, 0}, {9, 0, 0}}},
      {bow, Line::CreateBound({-9, 3, 0}, {9, 3, 0}), {{4, 3, 0}, {-4, 3, 0}}},
      {Line::CreateBound({3, -9, 0}, {3, 9, 0}), bow, {{3, 4, 0}}},
      {bow, Arc::Create({11, 0, 0}, {1, 0, 0}, {6, 5, 0}), {{3, 4, 0}}},
      {bow, Arc::Create({3, 0, 4}, {3, 0, -4}, {3, 4, 0}), {{3, 4, 0}}},
      {bow, Arc::Create({4, 0, 0}, {-4, 0, 0}, {0, 4, 0}), {}},
  };
  for (const Transform& move : {Transform(), kSkewPlacement}) {
    for (const auto& [a, b, shared] : cases) {
      const std::vector<XYZ> found = a.transformed(move).Intersect(b.transformed(move));
      EXPECT_EQ(found.size(), shared.size());
      for (const XYZ& point : shared) {
        const auto isPoint = [&](const XYZ& p) { return near(p, move.OfPoint(point)); };
        EXPECT_THAT(found, testing::Contains(testing::Truly(isPoint)));
      }
    }
  }
}

// The area of the mesh, or NaN when a triangle faces the other way.
double areaFacing(const XYZ& normal, const Mesh& mesh) {
  double sum = 0;
  for (const auto& [a, b, c] : mesh.Triangles) {
    const auto& at = mesh.Vertices;
    const double area = (at[b] - at[a]).Cross(at[c] - at[a]).Dot(normal) / 2;
    // Rounding may turn a sliver slightly negative. A NaN stays in the sum and fails the
    // comparison, where a negative area would only lower it.
    sum += area > -1e-6 ? area : NAN;
  }
  return sum;
}

// Each 4 by 4 cell has a 2 by 2 window in its middle, which leaves 16 - 4 = 12, so 6 columns by 4
// storeys leave 12 * 24 = 288.
std::vector<Loop> facade(int columns, int storeys) {
  std::vector<Loop> loops{rectangle(0, 0, 4 * columns, 4 * storeys)};
  for (int x = 0; x < 4 * columns; x += 4) {
    for (int y = 0; y < 4 * storeys; y += 4) loops.push_back(rectangle(x + 1, y + 1, x + 3, y + 3));
  }
  return loops;
}

TEST(Face, TrianglesCoverItAndFaceOutward) {
  // Expected areas are the outline less its holes, such as 9 * 4 - 4 - 2 = 30 for the holes both
  // ways. The low door reaches 1e-4 below the wall, so that hole crosses the outline.
  const struct {
    const char* name;
    std::vector<Loop> loops;
    double area;
  } cases[] = {
      {"rectangle", {rectangle(0, 0, 4, 3)}, 12},
      {"concave", {{{{4, 1, 0}, {1, 1, 0}, {1, 4, 0}, {0, 4, 0}, {0, 0, 0}, {4, 0, 0}}}}, 7},
      {"idle corners", {{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 0}, {0, 2, 0}}}, {}}, 2},
      {"holes both ways",
       {rectangle(0, 0, 9, 4), rectangle(1, 1, 3, 3), rectangle(7, 1, 5, 2)},
       30},
      {"round hole", {rectangle(0, 0, 4, 4), circle(2, 2, 1)}, 16 - pi},
      {"door a hair too low", {rectangle(0, 0, 20, 10), rectangle(5, -1e-4, 8, 7)}, 179},
      {"row of windows", facade(5, 1), 12 * 5},
      {"grid of windows", facade(6, 4), 12 * 24},
  };
  for (const auto& [name, loops, area] : cases) {
    for (const Transform& move : {Transform(), kSkewPlacement, kMirror}) {
      const Face face = Face(loops).transformed(move);
      EXPECT_TRUE(near(face.ComputeNormal(), move.AxisZ)) << name;
      EXPECT_NEAR(areaFacing(move.AxisZ, face.Triangulate()), area, 0.01) << name;
    }
  }
}

TEST(GeometryInstance, StretchesArcsIntoEllipses) {
  const Transform stretched{{}, {1, 0, 0}, {0, 4, 0}}, sheared{{}, {1, 0, 0}, {0.6, 0.8, 0}};
  for (const Transform& shape : {stretched, sheared, kMirror * stretched}) {
    const Transform placement = kSkewPlacement * shape;
    const Curve arc = Arc::Create({5, 0, 0}, {-5, 0, 0}, {0, 5, 0});
    const GeometryInstance instance{placement, {Face({circle(0, 0, 5)}), arc}};
    const XYZ onArc = placement.OfPoint({3, 4, 0});
    double area = 0, gap = INFINITY;
    walkGeometry(
        {instance},
        {.face = [&](const Face& face) { area += areaFacing(placement.AxisZ, face.Triangulate()); },
         .curve = [&](const Curve& curve) { gap = std::min(gap, curve.Distance(onArc)); }});
    // The shapes leave Z alone, so the determinant is also the factor by which the area grows.
    // Chords of five degrees lose about 0.10 of the circle's 25 pi, hence the tolerance.
    EXPECT_NEAR(area / std::abs(shape.Determinant()), 25 * pi, 0.11);
    // The sag of a five-degree step at radius 5 is about 0.005, and the stretch by 4 makes it
    // 0.019.
    EXPECT_LT(gap, 0.02);
  }
}

TEST(Face, WithoutAreaIsHarmless) {
  for (const Face& face :
       {Face({}), Face({Loop()}), Face({Loop{{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}}})}) {
    EXPECT_EQ(face.ComputeNormal(), XYZ());
    EXPECT_TRUE(face.Triangulate().Triangles.empty());
    EXPECT_FALSE(face.pickNearest({}));
  }
}

TEST(Face, NearestPointAgreesWithClosedForm) {
  const Face face = Face({rectangle(0, 0, 8, 6), circle(4, 3, 2)}).transformed(kSkewPlacement);
  std::mt19937 random(1);
  std::uniform_real_distribution coordinate(-2.0, 10.0);
  for (int i = 0; i < 500; ++i) {
    const XYZ point{coordinate(random), coordinate(random), coordinate(random)};
    XYZ expected{std::clamp(point.X, 0.0, 8.0), std::clamp(point.Y, 0.0, 6.0), 0};
    const XYZ fromHole = expected - XYZ{4, 3, 0};
    // The hole lies inside the rectangle, so a point that was clamped to an edge is never in it.
    // (4, 4, 5) is over the hole and goes to the rim at (4, 5, 0).
    if (fromHole.Length() < 2) expected = XYZ{4, 3, 0} + 2 * fromHole.Normalized();

    const XYZ found = face.pickNearest(kSkewPlacement.OfPoint(point))->GlobalPoint;
    EXPECT_LT(found.DistanceTo(kSkewPlacement.OfPoint(expected)), 0.002)
        << "the sag of an arc's step";
  }
}

TEST(TessellatedShapeBuilder, GivesMeshesForOpenSetsAndReportsFacesWithoutArea) {
  TessellatedShapeBuilder builder;
  const TessellatedFace sound{rectangle(0, 0, 1, 1).corners, ElementId(7)};
  EXPECT_THROW(builder.AddFace(sound), InvalidOperationException);
  for (const bool isSolid : {false, true}) {
    builder.OpenFaceSet(isSolid);
    builder.AddFace(sound);
    builder.CloseFaceSet();
  }
  const auto [objects, hasInvalidData] = builder.Build();
  EXPECT_FALSE(hasInvalidData);
  EXPECT_EQ(std::get<Mesh>(objects.at(0)).MaterialElementId, ElementId(7));
  EXPECT_EQ(std::get<Solid>(objects.at(1)).Faces.size(), 1u);

  builder.OpenFaceSet(false);
  builder.AddFace({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {}});
  builder.CloseFaceSet();
  // Under the default fallback one face without area empties the whole result. KeepValidFaces
  // brings back the objects of the two sound sets, and the third set adds none.
  EXPECT_TRUE(builder.Build().HasInvalidData);
  EXPECT_TRUE(builder.Build().GeometricalObjects.empty());
  builder.SetFallback(TessellatedShapeFallback::KeepValidFaces);
  EXPECT_EQ(builder.Build().GeometricalObjects.size(), 2u);
}

}  // namespace
}  // namespace Host::test
