#include "revit/addin/shot/drawing_order.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "revit/addin/shot/chart_law.h"

namespace Vantel::Revit::Wendrel {
namespace {

using namespace SnapshotLib;
using Host::XYZ;

// The chart's square is sampled on a grid of this many rows and columns.
constexpr int kGridSize = 720;
// Depths that differ by less than this share lie in one plane.
constexpr double kCoplanar = 1e-7;

// Grid coordinates are whole numbers at the samples.
double toGrid(double chartCoordinate) { return (chartCoordinate + 1) * (kGridSize / 2.0) - 0.5; }
double toChart(int index) { return (index + 0.5) / (kGridSize / 2.0) - 1; }
int firstSampleFrom(double gridCoordinate) {
  return static_cast<int>(std::ceil(std::clamp(gridCoordinate, 0.0, double{kGridSize})));
}

// Always inside the disc, also for a point on the rim.
int sampleNear(const Geometry::Point2d& chartPoint) {
  const auto index = [](double coordinate) {
    return firstSampleFrom(toGrid(coordinate * (1 - 2.0 / kGridSize)) - 0.5);
  };
  return index(chartPoint.getY()) * kGridSize + index(chartPoint.getX());
}

const std::vector<XYZ>& sampleDirections() {
  static const std::vector<XYZ> directions = [] {
    std::vector<XYZ> all;
    for (int i = 0; i < kGridSize * kGridSize; ++i) {
      all.push_back(directionOfChartPoint({toChart(i % kGridSize), toChart(i / kGridSize)}));
    }
    return all;
  }();
  return directions;
}

// Where the outline crosses the rows of the grid, in order: row, and grid coordinate along it.
std::vector<std::pair<int, double>> rowCrossings(const std::vector<int>& outline,
                                                 const Geometry::Points2d& points) {
  std::vector<std::pair<int, double>> crossings;
  for (size_t k = 0; k < outline.size(); ++k) {
    const Geometry::Point2d& a = *points.getPoint(outline[k] - 1);
    const Geometry::Point2d& b = *points.getPoint(outline[(k + 1) % outline.size()] - 1);
    const double ay = toGrid(a.getY()), by = toGrid(b.getY());
    for (int row = firstSampleFrom(std::min(ay, by)); row < firstSampleFrom(std::max(ay, by));
         ++row) {
      crossings.emplace_back(row, toGrid(std::lerp(a.getX(), b.getX(), (row - ay) / (by - ay))));
    }
  }
  std::ranges::sort(crossings);
  return crossings;
}

// Regions are known by their positions in the shot.
class Visibility {
 public:
  Visibility(const Shot::Shot2d& shot, const RegionSources& sources)
      : shot_(shot),
        sources_(sources),
        hides_(shot.getRegions()->size()),
        seenFrom_(hides_.size(), INFINITY) {
    for (int region = 0; region < std::ssize(hides_); ++region) findNearest(region);
    for (int region = 0; region < std::ssize(hides_); ++region) findWhetherSeen(region);
    for (int region = 0; region < std::ssize(hides_); ++region) {
      if (isSeen(region)) countOverlaps(region);
    }
  }

  bool isSeen(int region) const { return seenFrom_[region] < INFINITY; }

  // For a region that is not seen, and so comes first: whether its outline ends up under paint. A
  // cable against the sky can be too thin for any sample, and its outline still shows.
  bool isPaintedOver(int region) const {
    return std::ranges::all_of(
        *shot_.getRegions()->getRegion(region)->getPoints(), [&](int number) {
          return nearestOpaque_[sampleNear(*shot_.getPoints()->getPoint(number - 1))].region >= 0;
        });
  }

  // From far to near, with whatever is not seen at all first, unless an overlap asks otherwise.
  std::vector<int> backToFront() const {
    std::vector<int> farToNear(hides_.size());
    std::iota(farToNear.begin(), farToNear.end(), 0);
    std::ranges::stable_sort(farToNear, std::greater(), [&](int r) { return seenFrom_[r]; });
    std::vector<int> order;
    std::vector<bool> visited(hides_.size());
    for (const int region : farToNear) appendAfterWhatItHides(region, visited, order);
    return order;
  }

 private:
  struct Hit {
    double depth = INFINITY;
    int region = -1;

    bool isBefore(const Hit& other) const { return depth * (1 + kCoplanar) < other.depth; }
  };

  // Calls visit(sample, hit) for each sample inside the region.
  void forEachSample(int position, auto visit) const {
    const Geometry::Region2d& region = *shot_.getRegions()->getRegion(position);
    const auto crossings = rowCrossings(*region.getPoints(), *shot_.getPoints());
    if (crossings.empty()) return;
    const auto [normal, distance] = sources_.planeOf(region);
    const std::vector<XYZ>& directions = sampleDirections();
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const int rowStart = crossings[i].first * kGridSize;
      const int end = rowStart + firstSampleFrom(crossings[i + 1].second);
      for (int sample = rowStart + firstSampleFrom(crossings[i].second); sample < end; ++sample) {
        const double depth = distance / normal.Dot(directions[sample]);
        if (depth > 0 && depth < INFINITY) visit(sample, Hit{depth, position});
      }
    }
  }

  void findNearest(int region) {
    const int brushNumber = shot_.getRegions()->getRegion(region)->getBrushNumber();
    const bool isOpaque = shot_.getBrushes()->getBrush(brushNumber - 1)->getAlpha() == 255;
    forEachSample(region, [&](int sample, const Hit& hit) {
      // Of regions in one plane, the engine's last stays on top.
      if (!nearest_[sample].isBefore(hit)) nearest_[sample] = hit;
      if (isOpaque && !nearestOpaque_[sample].isBefore(hit)) nearestOpaque_[sample] = hit;
    });
  }

  void findWhetherSeen(int region) {
    forEachSample(region, [&](int sample, const Hit& hit) {
      if (nearestOpaque_[sample].isBefore(hit)) return;
      seenFrom_[region] = std::min(seenFrom_[region], hit.depth);
    });
  }

  // Panes between the nearest one and the opaque ground go by their distance alone.
  void countOverlaps(int region) {
    forEachSample(region, [&](int sample, const Hit& hit) {
      const Hit &nearest = nearest_[sample], &opaque = nearestOpaque_[sample];
      if (nearest.region != region) ++hides_[nearest.region][region];
      if (opaque.region < 0 || opaque.region == region || opaque.region == nearest.region) return;
      ++(hit.isBefore(opaque) ? hides_[region][opaque.region] : hides_[opaque.region][region]);
    });
  }

  // Of two regions that pierce each other, the one that hides more comes later.
  void appendAfterWhatItHides(int region, std::vector<bool>& visited,
                              std::vector<int>& order) const {
    if (visited[region]) return;
    visited[region] = true;
    for (const auto& [other, samples] : hides_[region]) {
      const auto reverse = hides_[other].find(region);
      if (reverse == hides_[other].end() || reverse->second < samples) {
        appendAfterWhatItHides(other, visited, order);
      }
    }
    order.push_back(region);
  }

  const Shot::Shot2d& shot_;
  const RegionSources& sources_;
  // By sample.
  std::vector<Hit> nearest_{kGridSize * kGridSize};
  std::vector<Hit> nearestOpaque_{kGridSize * kGridSize};
  // By region: at how many samples it lies before another, and the least depth at which it shows.
  std::vector<std::map<int, int>> hides_;
  std::vector<double> seenFrom_;
};

void reorder(Shot::Shot2d& shot, const std::vector<int>& order) {
  std::vector<Geometry::Region2d*>& regions = *shot.getRegions()->getRegions();
  const std::vector<Geometry::Region2d*> before = regions;
  std::vector<int> newNumbers(order.size());
  for (int position = 0; position < std::ssize(order); ++position) {
    regions[position] = before[order[position]];
    newNumbers[order[position]] = position + 1;
  }
  for (const Shot::Object2d* object : *shot.getObjects()) {
    for (const Geometry::Face2d* face : *object->getFaces()) {
      for (int& number : *face->getRegions()) number = newNumbers[number - 1];
    }
  }
}

}  // namespace

void repairDrawingOrder(Shot::Shot2d& shot, const RegionSources& sources, int firstOptional) {
  const Visibility visibility(shot, sources);
  const bool fillsHide = shot.getView()->getDisplayStyle() == Base::ViewDisplayStyle::Default;
  for (int region = 0; region < shot.getRegions()->size(); ++region) {
    if (visibility.isSeen(region)) continue;
    if (region >= firstOptional || (fillsHide && visibility.isPaintedOver(region))) {
      shot.getRegions()->getRegion(region)->clearPoints();
    }
  }
  reorder(shot, visibility.backToFront());
}

}  // namespace Vantel::Revit::Wendrel
