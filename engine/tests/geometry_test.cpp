/*
 * Checks vector, matrix, numbering and clipping helpers against exact expected values, above all
 * at the limits of rounding, tolerance and malformed input. The tests share no state, so their
 * order does not matter. Some helpers print a message on a bad argument and still return a value,
 * so each such call runs inside outputOf: the lambda checks the result and the loop checks the
 * text.
 */
#include <gmock/gmock.h>

#include "engine/geometry/linear_geometry_utils.h"
#include "engine/geometry/matrix_utils.h"
#include "engine/geometry/vtk_utils.h"
#include "engine/projection/point_numbering.h"
#include "engine/projection/shot_creator.h"
#include "engine/tests/in_empty_folder.h"

namespace SnapshotLib::test {
namespace {

using G = Utils::LinearGeometryUtils;
using M = Utils::MatrixUtils;
using testing::ElementsAre;
using Utils::Matrix;

TEST(LinearGeometry, RoundsAnglesAndSurvivesTheEdgesOfTheCosine) {
  EXPECT_EQ(G::getAngleBetweenVectorsInDegrees({1, 0, 0}, {1, 1, 0}, 2), 45);
  // Zero digits leave the angle unrounded, so the last bit of error stays visible.
  EXPECT_EQ(G::getAngleBetweenVectorsInDegrees({1, 0, 0}, {1, 1, 0}, 0), 45.00000000000001);
  // Rounding can carry this cosine just past -1, where acos gives NaN; the result must still be
  // 180.
  EXPECT_EQ(G::getAngleBetweenVectorsInDegrees({1, 1, 1}, {-1, -1, -1}, 2), 180);
  EXPECT_EQ(G::getAngleBetweenVectorsInDegrees({0, 0, 0}, {1, 0, 0}, 2), 0);
  // Halves round away from zero.
  EXPECT_EQ(G::roundD(-0.125, 2), -0.13);
  // Asking for 9 digits still gives 6 decimals.
  EXPECT_EQ(G::roundD(0.123456789, 9), 0.123457);
}

TEST(LinearGeometry, FindsNormalsPlanesAndCameraCoordinates) {
  const G::Polygon triangle = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
  EXPECT_THAT(G::getPolygonNormal3D(triangle), ElementsAre(0, 0, 1));
  EXPECT_THAT(G::getPolygonNormalReversed3D(triangle), ElementsAre(0, 0, -1));
  EXPECT_THAT(G::getPolygonNormal3D({{0, 0, 0}, {1, 0, 0}}), ElementsAre(0, 0, 0));
  // The plane is z = 2; from (1, 1, 0) the direction (1, 0, 4) reaches it after half a step, at
  // (1.5, 1, 2).
  EXPECT_THAT(G::intersectLineAndPlane({0, 0, 1}, {0, 0, 2}, {1, 1, 0}, {1, 0, 4}),
              ElementsAre(1.5, 1, 2));
  // The axes passed are the first and the third; the second is third x first = (0, 0, 1), so the
  // components become 2, 3 and 1.
  EXPECT_THAT(G::getPointTransformedBack3D({1, 2, 3}, {0, 1, 0}, {1, 0, 0}), ElementsAre(2, 3, 1));
}

TEST(Matrices, ComputeCofactorsAndScaleByTheDeterminant) {
  const Matrix m = {{1, 2, 3}, {0, 1, 4}, {5, 6, 0}};
  EXPECT_EQ(M::getDeterminant3(m), 1);
  EXPECT_EQ(M::getMatrixOfAlgebraicComplements3(m),
            (Matrix{{-24, 20, -5}, {18, -15, 4}, {5, -4, 1}}));
  EXPECT_EQ(M::getReversedMatrix3({{2, 8, 0}, {0, 2, 0}, {0, 0, 2}}),
            (Matrix{{0.25, 1, 0}, {0, 0.25, 0}, {0, 0, 0.25}}));
  EXPECT_THAT(M::multiplyVector3OnMatrix3({1, 0, 1}, m), ElementsAre(6, 8, 3));
  EXPECT_THAT(M::getVectorDividedOnScalar({1, 2}, 0), ElementsAre(1, 2));
}

TEST(BadArguments, AreReportedOnStandardOutput) {
  const Matrix ragged = {{1, 2, 3}, {4, 5}, {7, 8, 9}};
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[] {
         EXPECT_THROW(G::getVector3D({1, 2}, {1, 2, 3}), std::out_of_range);
       },
       "point in arguments has a size not equal to 3\n"},
      {[] {
         EXPECT_THAT(G::getVector2D({1, 2, 3}, {2, 4}), ElementsAre(1, 2));
       },
       "point in arguments has a size not equal to 2\n"},
      {[] {
         EXPECT_EQ(G::getDistance({1, 2}, {1, 2, 3}), -1);
       },
       "point in arguments has a size not equal to 2 or 3\n"},
      {[] {
         EXPECT_EQ(G::getDotProduct({2}, {3, 4}), 6);
       },
       "vectors in arguments have different sizes\n"},
      {[] {
         EXPECT_THAT(G::getNormalizedVector3D({0, 0, 0, 1}), ElementsAre(0, 0, 0, 1));
       },
       "Zero-length vector cannot be normalized\n"},
      {[&] { EXPECT_TRUE(M::getTransposedMatrix3(ragged).empty()); },
       "Error in get transposed matrix: one row have not 3 columns"},
      {[] { EXPECT_TRUE(M::getMatrixOfAlgebraicComplements3({}).empty()); },
       "Error in get matrix of algebraic complements: row number is not 3"},
      {[] {
         // Two equal axes have a zero cross product, so three helpers report in turn: the
         // normalization, the inversion with determinant 0 and the product with the empty matrix.
         EXPECT_TRUE(G::getPointTransformedBack3D({1, 2, 3}, {1, 0, 0}, {1, 0, 0}).empty());
       },
       "Zero-length vector cannot be normalized\nError in get reverse matrix: determinant is 0"
       "Error in multiply vector 1x3 on matrix 3x3: matrix row number is not 3"}};
  for (const auto& [call, message] : cases) EXPECT_EQ(outputOf(call), message);
}

TEST(PointEquality, NeedsTheRightSizeAndLessThanThePrecision) {
  using Algorithm::ShotCreator;
  EXPECT_TRUE(ShotCreator::isPoints3dEquals({0, 0, 0}, {0, 0, 0.9e-7}));
  EXPECT_FALSE(ShotCreator::isPoints3dEquals({0, 0, 0}, {0, 0, 1e-7}));
  EXPECT_FALSE(ShotCreator::isPoints2dEquals({0, 0, 0}, {0, 0, 0}));
}

TEST(PointNumbering, TakesTheFirstMatchRatherThanTheNearest) {
  Algorithm::PointNumbering numbering(0.001);
  std::vector<int> numbers;
  // The second point is exactly 0.001 from the first, which is no match. The third is nearer to
  // the second but within 0.001 of the first, so it gets 1. NaN matches nothing.
  for (const Vec2 point : Polygon2{{0, 0}, {-0.001, 0}, {-0.0009, 0}, {7, -7}, {7, -7}, {NAN, 0}}) {
    numbers.push_back(numbering.numberOf(point));
  }
  EXPECT_THAT(numbers, ElementsAre(1, 2, 1, 3, 3, 4));
}

TEST(Clipping, KeepsDoublePrecision) {
  using Utils::VtkUtils;
  // Near 1e6 a float steps by 0.0625, so the added 1e-4 would vanish if any stage stored floats.
  const double x = 1e6 + 1e-4;
  const auto triangle = VtkUtils::createPolydataFromPolygon({{x, 0, 1}, {x, 1, -1}, {x, -1, -1}});
  const auto clipped = VtkUtils::clip(triangle, {0, 0, 0}, {0, 0, 1});
  EXPECT_THAT(std::vector(clipped->GetBounds(), clipped->GetBounds() + 6),
              ElementsAre(x, x, -0.5, 0.5, 0, 1));
  EXPECT_EQ(VtkUtils::clip(nullptr, {0, 0, 0}, {0, 0, 1})->GetNumberOfCells(), 0);
}

}  // namespace
}  // namespace SnapshotLib::test
