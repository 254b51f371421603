#pragma once

#include <vector>

namespace SnapshotLib::Utils {

// A list of rows.
using Matrix = std::vector<std::vector<double>>;

// Where a function needs a 3 x 3 matrix and gets another, it says so on standard output and gives
// an empty result.
class MatrixUtils {
 public:
  // 0, without a message, for a matrix that is not 3 x 3.
  static double getDeterminant3(const Matrix& m);
  static Matrix getMatrixOfAlgebraicComplements3(const Matrix& m);
  static Matrix getTransposedMatrix3(const Matrix& m);
  // Takes a matrix of any shape.
  static Matrix getMatrixMultipliedOnScalar3(Matrix m, double scalar);
  // The matrix divided by its determinant. This is not the inverse, and the camera frame relies on
  // that. Empty when the determinant is 0.
  static Matrix getReversedMatrix3(const Matrix& m);

  static std::vector<double> getVectorMultipliedOnScalar(std::vector<double> v, double scalar);
  // Division by 0 leaves the vector unchanged.
  static std::vector<double> getVectorDividedOnScalar(std::vector<double> v, double scalar);
  // The row vector times the matrix.
  static std::vector<double> multiplyVector3OnMatrix3(const std::vector<double>& v,
                                                      const Matrix& m);
};

}  // namespace SnapshotLib::Utils
