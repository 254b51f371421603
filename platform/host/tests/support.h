/*
 * Gives tests readable output for points and ids, a tolerant comparison of points, and short ways
 * to change a document, list collected ids and build a box.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/host/document/collector.h"

// Test helpers for the host layer and the libraries on top of it.
namespace Host {

// Declared in the namespace of XYZ, where GoogleTest finds it by argument-dependent lookup.
inline void PrintTo(const XYZ& point, std::ostream* out) {
  *out << '(' << point.X << ", " << point.Y << ", " << point.Z << ')';
}

inline void PrintTo(ElementId id, std::ostream* out) { *out << '#' << id.IntegerValue(); }

namespace test {

inline testing::AssertionResult near(const XYZ& actual, const XYZ& expected) {
  if (actual.IsAlmostEqualTo(expected)) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << testing::PrintToString(actual) << " is not " << testing::PrintToString(expected);
}

// When changes throws, Commit is not reached and the exception goes on to the test.
template <class Changes>
void commit(Document& document, Changes changes) {
  Transaction transaction(document, "Test");
  transaction.Start();
  changes();
  transaction.Commit();
}

inline std::vector<int> idsIn(const FilteredElementCollector& collector) {
  std::vector<int> ids;
  for (const auto& element : collector.ToElements()) ids.push_back(element->Id().IntegerValue());
  return ids;
}

// Its faces are the bottom, the top, and then south, east, north and west.
inline Solid box(const XYZ& low, const XYZ& high, ElementId materialId = {}) {
  // The bits of a corner number choose high over low: 1 for X, 2 for Y, 4 for Z, so 5 is (high.X,
  // low.Y, high.Z). Each row runs counterclockwise seen from outside, which keeps the faces turned
  // outward.
  constexpr int kCorners[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                  {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}};
  Solid solid;
  for (const auto& corners : kCorners) {
    Loop loop;
    for (const int c : corners) {
      loop.corners.push_back(
          {c & 1 ? high.X : low.X, c & 2 ? high.Y : low.Y, c & 4 ? high.Z : low.Z});
    }
    solid.Faces.emplace_back(std::vector{loop}, materialId);
  }
  return solid;
}

}  // namespace test
}  // namespace Host
