/*
 * Builds a shot by hand for tests. The constructor links the shot to its brushes, pens and view,
 * and gives it empty lists of points and regions. addRegion then appends corners to the shared
 * point list and has the region refer to them by number, and scatterRegions calls it in a loop.
 */
#pragma once

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "model/shot/shot.h"

namespace SnapshotLib::test {

// A shot together with all that it borrows. It starts with one brush and one pen.
struct SampleShot {
  SampleShot() {
    brushes.addBrush(new Base::Brush(200, 100, 50, 255));
    pens.addPen(new Base::Pen(0, 0, 0, 255, 2));
    view.setCamera(&camera);
    shot.setBrushes(&brushes);
    shot.setPens(&pens);
    shot.setView(&view);
    shot.setPoints(new Geometry::Points2d);
    shot.setRegions(new Geometry::Regions2dInDrawingOrder);
  }

  Geometry::Region2d& addRegion(const std::vector<Geometry::Point2d>& corners) {
    auto* region = new Geometry::Region2d;
    shot.getRegions()->addRegion(region);
    region->setBrushNumber(1);
    region->setPenNumber(1);
    for (const Geometry::Point2d& corner : corners) {
      shot.getPoints()->addPoint(new Geometry::Point2d(corner));
      // Read after the point is added, so numbers start at 1: in an empty shot, 18 corners become
      // 1 to 18 and the next region starts at 19.
      region->addPoint(static_cast<int>(shot.getPoints()->getPoints()->size()));
    }
    return *region;
  }

  // Small regions like those of a distant city: 18 corners, a third of the edges docking.
  void scatterRegions(int count) {
    constexpr int kCorners = 18;
    std::mt19937 random(1);
    // With the radius of 0.01 the corners stay within 0.96 of the origin on both axes.
    std::uniform_real_distribution<double> place(-0.95, 0.95);
    std::vector<Geometry::Point2d> corners(kCorners);
    for (int i = 0; i < count; ++i) {
      const double x = place(random);
      const double y = place(random);
      for (int k = 0; k < kCorners; ++k) {
        const double angle = 2 * std::numbers::pi * k / kCorners;
        corners[k] = {x + 0.01 * std::cos(angle), y + 0.01 * std::sin(angle)};
      }
      Geometry::Region2d& region = addRegion(corners);
      for (int edge = 1; edge <= kCorners / 3; ++edge) region.addDockingEdge(edge);
    }
  }

  // The shot must stay the last member: members are destroyed in reverse order, so what it borrows
  // outlives it.
  Base::Brushes brushes;
  Base::Pens pens;
  Base::ViewSphericalCamera camera;
  Base::View view;
  Shot::Shot2d shot;
};

}  // namespace SnapshotLib::test
