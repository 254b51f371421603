/*
 * Does 3 x 3 matrix arithmetic on nested lists, whose shape has to be checked at run time. The
 * functions that build a matrix from positions share derive, which checks the source before it
 * reads an element. Cofactors serve both the determinant and the matrix of complements. Failures
 * are printed and come back as empty results, so a caller that chains calls gets an empty matrix
 * handed on to the next one.
 */
#include "engine/geometry/matrix_utils.h"

#include <algorithm>
#include <iostream>
#include <string_view>

namespace SnapshotLib::Utils {
namespace {

// True for a matrix without rows as well, so callers test the number of rows too.
bool hasThreeColumns(const Matrix& m) {
  return std::ranges::all_of(m, [](const auto& row) { return row.size() == 3; });
}

// Gives the condition back, after a complaint when it does not hold.
bool require(bool condition, std::string_view operation, std::string_view complaint) {
  if (!condition) std::cout << "Error in " << operation << ": " << complaint;
  return condition;
}

// The 3 x 3 matrix of element(row, column), or an empty one when `source` has another shape.
template <typename Element>
Matrix derive(const Matrix& source, std::string_view operation, Element element) {
  // The first failed test ends the chain, so one complaint is printed at most. Past this point
  // element may index the source without checks.
  if (!require(source.size() == 3, operation, "row number is not 3") ||
      !require(hasThreeColumns(source), operation, "one row have not 3 columns")) {
    return {};
  }
  Matrix result;
  for (size_t row = 0; row < 3; ++row) {
    result.push_back({element(row, 0), element(row, 1), element(row, 2)});
  }
  return result;
}

// Taking the other rows and columns in cyclic order supplies the sign.
double cofactor(const Matrix& m, size_t row, size_t column) {
  const auto at = [&](size_t down, size_t right) {
    return m[(row + down) % 3][(column + right) % 3];
  };
  // For row 0 and column 1 this is m[1][2] * m[2][0] - m[1][0] * m[2][2], the usual minor with its
  // minus sign already applied. Callers therefore add the terms and must not alternate signs.
  return at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1);
}

}  // namespace

double MatrixUtils::getDeterminant3(const Matrix& m) {
  if (m.size() != 3 || !hasThreeColumns(m)) return 0;
  return m[0][0] * cofactor(m, 0, 0) + m[0][1] * cofactor(m, 0, 1) + m[0][2] * cofactor(m, 0, 2);
}

Matrix MatrixUtils::getMatrixOfAlgebraicComplements3(const Matrix& m) {
  return derive(m, "get matrix of algebraic complements",
                [&](size_t row, size_t column) { return cofactor(m, row, column); });
}

Matrix MatrixUtils::getTransposedMatrix3(const Matrix& m) {
  return derive(m, "get transposed matrix",
                [&](size_t row, size_t column) { return m[column][row]; });
}

Matrix MatrixUtils::getMatrixMultipliedOnScalar3(Matrix m, double scalar) {
  for (auto& row : m) row = getVectorMultipliedOnScalar(std::move(row), scalar);
  return m;
}

Matrix MatrixUtils::getReversedMatrix3(const Matrix& m) {
  const double determinant = getDeterminant3(m);
  // A matrix of the wrong shape is stopped here too, because its determinant counts as 0; the
  // message then speaks of the determinant. The comparison is exact, so a tiny determinant passes
  // and gives very large values.
  if (!require(determinant != 0, "get reverse matrix", "determinant is 0")) return {};
  return getMatrixMultipliedOnScalar3(m, 1 / determinant);
}

std::vector<double> MatrixUtils::getVectorMultipliedOnScalar(std::vector<double> v, double scalar) {
  for (double& value : v) value *= scalar;
  return v;
}

std::vector<double> MatrixUtils::getVectorDividedOnScalar(std::vector<double> v, double scalar) {
  if (scalar == 0) return v;
  // Dividing each value rounds once. Multiplying by 1 / scalar would round twice and can differ in
  // the last bit: 49 * (1.0 / 49) is not exactly 1.
  for (double& value : v) value /= scalar;
  return v;
}

std::vector<double> MatrixUtils::multiplyVector3OnMatrix3(const std::vector<double>& v,
                                                          const Matrix& m) {
  constexpr std::string_view kOperation = "multiply vector 1x3 on matrix 3x3";
  if (!require(v.size() == 3, kOperation, "Vector size is not 3") ||
      !require(m.size() == 3, kOperation, "matrix row number is not 3") ||
      !require(hasThreeColumns(m), kOperation, "matrix have row with not 3 columns")) {
    return {};
  }
  // Each result is v against one column, not one row: (1,2,3) times the rows (1,0,0), (0,0,1),
  // (0,1,0) gives (1,3,2).
  const auto column = [&](size_t j) { return v[0] * m[0][j] + v[1] * m[1][j] + v[2] * m[2][j]; };
  return {column(0), column(1), column(2)};
}

}  // namespace SnapshotLib::Utils
