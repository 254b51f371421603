/*
 * Checks who owns and frees records, and how lists, properties, scales and regions treat
 * positions, duplicates and copies. Ownership is observed from outside, through a counter in a
 * destructor or the use count of a shared token. Two tests make and free records on several
 * threads, one of them after memory has run out.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <semaphore>
#include <set>
#include <thread>

#include "model/scene/scene.h"
#include "platform/base/tests/support.h"

namespace SnapshotLib {
namespace {

using testing::ElementsAre;
using testing::ThrowsMessage;

// The counter is held by reference and so must outlive the brush.
struct CountedBrush : Base::Brush {
  explicit CountedBrush(int& deletions) : deletions(deletions) {}
  ~CountedBrush() override { ++deletions; }
  int& deletions;
};

TEST(OwningList, DeletesWhatItHoldsOnceAndNothingThatLeftIt) {
  int deletions = 0;
  // It lives on the stack, so the list must have let go of it before its own end; deleting it
  // would be an error.
  CountedBrush removed(deletions);
  {
    Base::Brushes brushes;
    auto* twice = new CountedBrush(deletions);
    for (Base::Brush* brush :
         std::vector<Base::Brush*>{twice, &removed, nullptr, twice, &removed}) {
      brushes.addBrush(brush);
    }
    // The list is now twice, removed, null, twice, removed, removed. Removing by position takes
    // the second entry, and removing by pointer takes both of the others.
    brushes.insertBrush(5, &removed);
    brushes.removeBrush(1);
    brushes.removeBrush(&removed);
    EXPECT_THAT(*brushes.getBrushes(), ElementsAre(twice, nullptr, twice));
  }
  // `twice` was in the list two times but is deleted once. `removed` is still alive here and not
  // yet counted.
  EXPECT_EQ(deletions, 1);
}

TEST(OwningList, AReplacedVectorIsTheCallers) {
  int deletions = 0;
  CountedBrush brush(deletions);
  Base::Brushes brushes;
  brushes.addBrush(&brush);
  // Takes over the vector itself, not the brushes in it, before the list lets go of it.
  const std::unique_ptr<std::vector<Base::Brush*>> old(brushes.getBrushes());
  brushes.setBrushes(nullptr);
  // Clearing has to work without a vector and must not reach the brush in the old one.
  brushes.clear();
  EXPECT_THAT(*old, ElementsAre(&brush));
  EXPECT_EQ(deletions, 0);
}

// A scene is built on one thread and freed on another, while a shot makes records of its own.
TEST(Records, StayApartWhenThreadsMakeAndFreeThemTogether) {
  constexpr int kCount = 20'000;
  using Point = Geometry::EdgeStartPoint2d;
  std::vector<std::unique_ptr<Geometry::Point3d>> built(kCount);
  for (int i = 0; i < kCount; ++i) {
    // Mixing two record types means that different kinds of memory are freed together.
    built[i] = i % 3 ? std::make_unique<Geometry::Point3d>(i, 0, 0)
                     : std::make_unique<Geometry::EdgeStartPoint3d>(i, 0, 0);
  }
  std::vector<std::unique_ptr<Point>> shot(kCount);
  std::thread freeing([&] { built.clear(); });
  // Runs while the other thread is freeing, so that making and freeing overlap.
  for (int i = 0; i < kCount; ++i) shot[i] = std::make_unique<Point>(i, -i);
  // The thread is still using `built` until it is joined, so the vector may be filled again only
  // after this.
  freeing.join();
  for (int i = 0; i < kCount; ++i) built.push_back(std::make_unique<Geometry::Point3d>(0, i, 0));

  // Two live records at one address would make the set smaller than 40,000, and overlapping ones
  // would spoil each other's y.
  std::set<const void*> places;
  for (int i = 0; i < kCount; ++i) {
    places.insert(built[i].get());
    places.insert(shot[i].get());
    ASSERT_EQ(built[i]->getY(), i);
    ASSERT_EQ(shot[i]->getY(), -i);
  }
  EXPECT_EQ(places.size(), 2u * kCount);
}

// So that a scene can still be freed, on any thread, once memory has run out: also by a thread
// that has made no record before.
TEST(Records, AreFreedWithoutMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "The sanitizers reserve terabytes of address space";
#endif
  // The child process starts the test program anew instead of going on from a fork, which matters
  // because the code starts a thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto freeWithoutMemory = [] {
    constexpr int kCount = 100'000;
    auto scene = Scene::Scene3D::makeEmpty();
    std::vector<std::unique_ptr<Geometry::Point3d>> elsewhere;
    for (int i = 0; i < kCount; ++i) {
      scene->getPoints()->addPoint(new Geometry::Point3d(i, 0, 0));
      elsewhere.push_back(std::make_unique<Geometry::Point3d>(0, i, 0));
    }
    std::binary_semaphore isMemoryGone(0);
    // Started while there is still memory, since creating a thread needs some. It then waits until
    // memory is gone.
    std::thread freeing([&] {
      isMemoryGone.acquire();
      for (auto& point : elsewhere) point.reset();
    });
    platform::test::useUpMemory();
    isMemoryGone.release();
    scene.reset();
    freeing.join();
    // Leaves without running exit handlers or static destructors, which might ask for memory. Code
    // 0 is reached only if both threads have finished freeing.
    std::_Exit(0);
  };
  EXPECT_EXIT(freeWithoutMemory(), testing::ExitedWithCode(0), "");
}

TEST(Lists, CheckPositions) {
  Geometry::Region region;
  for (const int number : {4, 1, 4, 2}) region.addPoint(number);
  // Removes both fours, which leaves 1 and 2. The calls below are refused as out of range and must
  // leave the list unchanged.
  region.removePoint(4);
  EXPECT_THAT([&] { region.getPoint(-1); }, ThrowsMessage<std::out_of_range>("index = -1"));
  EXPECT_THAT([&] { region.removePointByIndex(2); }, ThrowsMessage<std::out_of_range>("index = 2"));
  EXPECT_THAT([&] { region.insertPoint(3, 0); }, ThrowsMessage<std::out_of_range>("index = 3"));
  EXPECT_THAT(*region.getPoints(), ElementsAre(1, 2));
}

TEST(Lists, FindPointsStrictlyWithinThePrecision) {
  Geometry::Points2d points;
  points.addPoint(new Geometry::Point2d(1, 1));
  points.addPoint(new Geometry::Point2d(0, 0));
  // The near point is about 0.00127 away in a straight line, so the precision of 0.001 applies to
  // each coordinate. The far one is off by exactly that much and does not match.
  const Geometry::Point2d near(0.0009, -0.0009), far(0.001, 0);
  EXPECT_EQ(points.indexOf(&near), 1);
  EXPECT_EQ(points.indexOf(&far), -1);
}

TEST(Properties, GoByNumberAndName) {
  Base::Property seven(7, "Heat");
  Base::Properties properties;
  properties.addProperty(&seven);
  // The second addition and the null are ignored, so the size stays 1.
  properties.addProperty(&seven);
  properties.addProperty(nullptr);
  EXPECT_EQ(properties.size(), 1);
  EXPECT_EQ(properties.getProperty("Heat"), &seven);
  // The number 0 is looked up as a property number, not as a position, and finds nothing.
  EXPECT_EQ(properties.getProperty(0), nullptr);
  properties.removeProperty(7);
  EXPECT_FALSE(properties.exists(&seven));
  properties.setProperties(new std::vector<Base::Property*>);
}

TEST(Scale, BlendsBetweenItsItemsAndClampsBeyondThem) {
  Base::Scale scale;
  scale.addItem(0, 255, 0, 7);
  scale.addItem(50, 255, 127, 0);
  // The scale already has an item at 50, so this one is ignored; otherwise 1000 could not give the
  // colour of the item before it.
  scale.addItem(50, 0, 0, 0);
  const auto at = [&](double value) {
    const Base::Color color = scale.getColor(value);
    return std::array{color.getRed(), color.getGreen(), color.getBlue(), color.getAlpha()};
  };
  EXPECT_THAT(at(-5), ElementsAre(255, 0, 7, 255));
  // 15 is 0.3 of the way from 0 to 50: green is 127 * 0.3 = 38.1 and blue 7 * 0.7 = 4.9, both cut
  // to whole numbers.
  EXPECT_THAT(at(15), ElementsAre(255, 38, 4, 255));
  EXPECT_THAT(at(1000), ElementsAre(255, 127, 0, 255));
  EXPECT_THAT(at(std::nan("")), ElementsAre(0, 0, 0, 0));
}

TEST(Region2d, ACopyHasItsOwnLists) {
  Geometry::Region2d region;
  region.addPoint(1);
  region.setOverrideColor({10, 20, 30, 255});
  Geometry::Region2d copy = region;
  // With a shared list, this point would show up in the original too.
  copy.addPoint(2);
  EXPECT_THAT(*region.getPoints(), ElementsAre(1));
  EXPECT_EQ(copy.getOverrideColor()->getGreen(), 20);
}

TEST(Object, FreesItsProjectedPoints) {
  struct CountedPoint : Geometry::EdgeStartPoint2d {
    std::shared_ptr<int> token;
  };
  const auto token = std::make_shared<int>();
  auto* point = new CountedPoint;
  // The point now holds a second reference to the token, which goes away only when the point is
  // destroyed.
  point->token = token;
  // The temporary object ends with this statement, and the polygons and their points must go with
  // it.
  Scene::Object().setRegionsProjectedPolygons(
      new Scene::Object::RegionsProjectedPolygons{{{point}}});
  EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
}  // namespace SnapshotLib
