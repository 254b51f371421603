/*
 * Tests the depth sort from its parts up to the whole: bounds, the relations of two polygons in
 * the picture and in space, the outline probe, the classification of faces, sight cones, and the
 * graph that gives the order. Small cases stand in tables with their expected answers, while the
 * probe is checked against the direct polygon test on random outlines. The ordering tests run in
 * an empty folder, because an unresolved cycle is logged to a file, and they read that log to tell
 * a resolved cycle from a reported one.
 */
#include <gmock/gmock.h>

#include <ranges>
#include <set>

#include "engine/depth_sort/depth_sort_algorithm_executor.h"
#include "engine/depth_sort/graph.h"
#include "engine/depth_sort/outline_probe.h"
#include "engine/depth_sort/sight_lines.h"
#include "engine/tests/in_empty_folder.h"
#include "engine/tests/scenes.h"

namespace SnapshotLib::test {
namespace {

using namespace Algorithm;
using testing::_;
using testing::ElementsAre;
using Ids = std::vector<std::string>;

Polygon2 square(double low, double high) {
  return {{low, low}, {high, low}, {high, high}, {low, high}};
}

TEST(Bounds, CoverTheirPointsAndMeetWhenTheyTouch) {
  // The caller owns the result. Its values run low x, high x, low y, high y, here 0, 2, -1, 3.
  const std::unique_ptr<Bounds2D> box(Bounds2D::getBounds({{0, 0}, {2, -1}, {1, 3}}));
  // Default bounds add nothing to a union, and the union of no bounds is the default.
  EXPECT_EQ(Bounds2D({Bounds2D(), *box}), Bounds2D(0, 2, -1, 3));
  EXPECT_TRUE(Bounds2D::isDefaultBounds(Bounds2D(std::vector<Bounds2D>())));
  // The two share only x = 2, which is enough to meet; from 2.1 on they are apart.
  EXPECT_TRUE(Bounds2D::isBoundsIntersected(*box, {2, 4, 3, 5}));
  EXPECT_FALSE(Bounds2D::isBoundsIntersected(*box, {2.1, 4, 0, 1}));
  EXPECT_THROW(Bounds2D::getBounds({{1}}), std::out_of_range);
}

TEST(PolygonRelations, InThePicture) {
  using enum IntersectionType;
  // The order of the pair matters when both answers would fit: equal squares give
  // FirstInsideSecond. An outline without points counts as inside the other.
  const struct {
    Polygon2 first, second;
    IntersectionType expected;
  } cases[] = {{square(0, 2), square(1, 3), EdgesCross},
               {square(0, 3), square(1, 2), SecondInsideFirst},
               {square(0, 1), square(0, 2), FirstInsideSecond},  // Left and bottom are inside,
               {square(1, 2), square(0, 2), None},  // right and top only at the corners.
               {{{1, 1}, {2, 0}, {2, 2}}, square(0, 2), FirstInsideSecond},  // Along a side.
               {{{2, 2}, {3, 2}, {3, 3}}, square(0, 2), None},          // Touching at a corner.
               {square(0, 1), {{1, 0}, {2, 0}, {2, 1}, {1, 1}}, None},  // Side by side.
               {square(0, 1), square(0, 1), FirstInsideSecond},
               {{}, square(0, 1), FirstInsideSecond},
               {square(0, 1), {}, SecondInsideFirst}};
  for (const auto& c : cases) {
    // The pointer difference prints the index of the row that failed.
    EXPECT_EQ(getPolygonsIntersectionType(c.first, c.second), c.expected) << &c - cases;
  }
}

TEST(PolygonRelations, InSpace) {
  using enum Location;
  // The base winds counter-clockwise in the plane z = 0, so its normal points to +z. A polygon
  // that reaches only to that side is Behind, one on the other side InFront, and corners on the
  // plane itself do not count. In the fifth row the second polygon lies on both sides of z = 0, so
  // its own plane x = 2 decides: the base is wholly on the side its normal points away from. In
  // the last row each plane cuts the other polygon.
  const Polygon3 base = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  const std::pair<Polygon3, Location> cases[] = {
      {{{0, 0, 0}, {1, 0, 1}, {0, 1, 1}}, Behind},
      {{{0, 0, -1}, {1, 0, -1}, {0, 1, -1}}, InFront},
      {{{0, 0, 0}, {1, 0, 1e-9}, {0, 1, 0}}, Behind},  // Beyond rounding, however near.
      {base, Undecided},
      {{{2, 0, -1}, {2, 1, -1}, {2, 0, 1}}, Behind},  // Only the second plane decides.
      {{{0.5, 0, -1}, {0.5, 1, -1}, {0.5, 0, 1}}, Undecided}};
  for (const auto& [second, expected] : cases) {
    EXPECT_EQ(checkPolygonsLocation(SourcePolygon(base), SourcePolygon(second)), expected);
  }
  // Two points span no plane, so the pair stays undecided although z = 1 is wholly on one side of
  // the base.
  EXPECT_EQ(checkPolygonsLocation(SourcePolygon({{0, 0, 1}, {1, 0, 1}}), SourcePolygon(base)),
            Undecided);
  // Equality does not depend on the corner at which the list starts.
  EXPECT_TRUE(isPolygonsEquals(base, {base[2], base[0], base[1]}));
  EXPECT_FALSE(isPolygonsEquals(base, cases[0].first));
}

ProjectedPolygonData projected(Polygon2 outline) {
  ProjectedPolygonData polygon;
  polygon.setPoints(std::move(outline));
  return polygon;
}

TEST(OutlineProbe, AgreesWithTheDirectTestOnOutlinesThatShareFewPoints) {
  std::mt19937 random(1);
  std::vector<ProjectedPolygonData> polygons(400);
  std::vector<const ProjectedPolygonData*> outlines;
  for (ProjectedPolygonData& polygon : polygons) {
    // Outlines have 1 to 7 points, so single points and lines occur too. The points come from a 6
    // by 6 grid of sevenths, so many coincide.
    Polygon2 points(1 + random() % 7);
    for (Vec2& point : points) point = {random() % 6 / 7.0, random() % 6 / 7.0};
    // The vector already has its full size, so the pointers stay valid.
    outlines.push_back(&(polygon = projected(points)));
  }
  OutlineProbe probe(outlines);
  for (int a = 0; a < std::ssize(polygons); ++a) {
    // The probe answers for the outline it was last aimed at, so this comes before the queries.
    probe.aimAt(a);
    for (int b = 0; b < std::ssize(polygons); ++b) {
      const Polygon2 &target = polygons[a].getPoints(), &points = polygons[b].getPoints();
      const auto type = getPolygonsIntersectionType(target, points);
      const BoxTree::Entry other{polygons[b].getBounds(), b};
      // Outlines with the same corners lie inside each other, and either may cover the other.
      ASSERT_EQ(probe.encloses(other),
                type != IntersectionType::EdgesCross && containsAllPoints(target, points));
      ASSERT_EQ(probe.overlaps(other), type != IntersectionType::None);
    }
  }
}

TEST(Classification, HidesAFaceOnlyWhenEachOfItsPolygonsIsCovered) {
  const auto faceAt = [](double z, const Polygon2& first, const Polygon2& second) {
    ObjectData face;
    face.setProjectedPolygons({projected(first), projected(second)});
    const SourcePolygon source({{0, 0, z}, {1, 0, z}, {0, 1, z}});
    // One source polygon for each projected one, in the same order.
    face.setSourcePolygons({source, source});
    return face;
  };
  // Face 2, at z = 3, is hidden by face 1, at z = 1: its squares 0.5 to 2 and 4 to 5.5 lie inside
  // 0 to 5 and 1 to 6. Of face 0 only the square 2 to 3 is covered, while 8 to 9 stays in sight.
  // Row 1 therefore names face 0 alone and leaves out the hidden face.
  const FaceRelations relations =
      classifyFaces({faceAt(2, square(2, 3), square(8, 9)), faceAt(1, square(0, 5), square(1, 6)),
                     faceAt(3, square(0.5, 2), square(4, 5.5))});
  EXPECT_THAT(relations.hidden, ElementsAre(false, false, true));
  EXPECT_THAT(relations.rows[1], ElementsAre(testing::FieldsAre(0, Location::Behind)));
}

TEST(SightCones, AreApartUnlessARayAheadMeetsBoth) {
  // With rays from the origin and z ahead, the first triangle below appears on the wall's plane x
  // = 1 at y 0 to 0.5 and z 0.5 to 1, inside the wall. The fourth shares with the wall only points
  // up to z = -2, so no ray ahead meets both.
  const SightCone wall({{1, 0, -4}, {1, 4, -4}, {1, 0, 4}}, {}, {0, 0, 1});
  const std::pair<Polygon3, bool> cases[] = {
      {{{2, 0, 1}, {2, 1, 1}, {2, 0, 2}}, false},
      {{{2, -1, 1}, {2, 0, 1}, {2, 0, 2}}, true},  // Touches.
      {{{2, -1, 1}, {2, 0.0001, 1}, {2, 0, 2}}, false},
      {{{1, 1, -3}, {1, 9, -3}, {1, 9, 1}}, true},  // Meets it behind the camera.
      {{{1, -1, 1}, {1, 3, 1}, {1, 3, 6}, {1, 2, 6}, {1, 2, 5}, {1, -1, 5}}, false}};  // Notched.
  for (const auto& c : cases) {
    EXPECT_EQ(wall.isApartFrom({c.first, {}, {0, 0, 1}}), c.second) << &c - cases;
  }
}

class Ordering : public InEmptyFolder {
 protected:
  // The caller owns the returned list, so the unique_ptr frees it once it is copied.
  static Ids sort(Graph& graph) { return *std::unique_ptr<Ids>(graph.topologicalSort()); }

  static void sortShot(Scene::Scene3D& scene, Shot::Shot2d& shot) {
    DepthSortAlgorithmExecutor executor;
    executor.setScene(&scene);
    executor.setShot(&shot);
    executor.run();
  }
};

TEST_F(Ordering, TakesNodesFirstInFirstOut) {
  Graph graph({{"5", "2"}, {"5", "3"}, {"3", "2"}, {"4", "2"}});
  Ids sources = {"4"};
  // Adds 5 but does not repeat 4, which is already in the list.
  graph.getNodesWithNoIncomingEdges(&sources);
  EXPECT_THAT(sources, ElementsAre("4", "5"));
  EXPECT_FALSE(graph.noIncomingEdges("2"));
  // 5 and 4 are free at the start. Taking 5 frees 3, which queues up behind 4, and 2 has to wait
  // for all three.
  EXPECT_THAT(sort(graph), ElementsAre("5", "4", "3", "2"));
  // Sorting uses up the edges of the graph.
  EXPECT_TRUE(graph.noIncomingEdges("2"));
  EXPECT_EQ(takeCycleLog(), "");
}

TEST_F(Ordering, LogsTheEdgesOfACycleByTheValuesOfTheirIds) {
  Graph graph({{"1", "10"}, {"10", "11"}, {"10", "9"}, {"9", "10"}});
  EXPECT_EQ(outputOf([&] { EXPECT_THAT(sort(graph), ElementsAre("1")); }),
            "\nError: Graph is cyclic\n\n");
  // The edges are ordered by number, 9 before 10, where text order would put 10 first. Node 11 is
  // in no cycle but can only follow 10, so its edge is listed too.
  EXPECT_EQ(takeCycleLog(),
            "LOGFILE:\nTopological sorting of a graph\n\nerror: graph is cyclic\n\nm = 10\n\n"
            "edges with unsorted nodes:\n9 -> 10\n10 -> 9\n10 -> 11\n");

  std::filesystem::create_directory("log_sort.txt");  // Now the log cannot be written.
  // A failed log must not make the sort throw. Node 1 was taken by the first sort, so none is left
  // to give.
  EXPECT_THAT(sort(graph), ElementsAre());
}

TEST_F(Ordering, BreaksOnlyEdgesInsideACycleAndFalseOnesFirst) {
  // The cycle 1, 2, 3 lies between 5 and 0, and so does 4.
  const auto sortWithFalse = [](std::set<std::pair<int, int>> falseEdges) {
    Graph graph;
    for (int node = 0; node < 6; ++node) graph.addNode(std::to_string(node));
    for (const auto& [a, b] : {std::pair{4, 0}, {3, 4}, {1, 2}, {2, 3}, {3, 1}, {5, 2}}) {
      graph.addEdge(a, b);
    }
    // The callback tells whether an edge is a true one.
    return graph.sortAllNodes([&](int a, int b) { return !falseEdges.contains({a, b}); });
  };
  EXPECT_EQ(outputOf([&] {
              // 1 -> 2 is dropped and 2 comes free after 5. 3 -> 4 is false as well but lies in no
              // cycle, so it still holds and 4 follows 3.
              EXPECT_THAT(sortWithFalse({{1, 2}, {3, 4}}), ElementsAre(5, 2, 3, 1, 4, 0));
              EXPECT_THAT(sortWithFalse({{2, 3}, {4, 0}}), ElementsAre(5, 3, 1, 2, 4, 0));
            }),
            "");
  EXPECT_EQ(takeCycleLog(), "");
  // With no false edge a true one has to give way and the error is reported, but 5 still comes
  // first and 4 and 0 last.
  EXPECT_EQ(outputOf([&] { EXPECT_THAT(sortWithFalse({}), ElementsAre(5, _, _, _, 4, 0)); }),
            "\nError: Graph is cyclic\n\n");
  EXPECT_THAT(takeCycleLog(), testing::EndsWith("\n1 -> 2\n2 -> 3\n3 -> 1\n3 -> 4\n4 -> 0\n"));
}

TEST_F(Ordering, GoesRoundACycleLongerThanTheCallStack) {
  constexpr int kCount = 500'000;
  Graph graph;
  // Nodes with the same name stay separate, as the edges go by index.
  for (int node = 0; node < kCount; ++node) graph.addNode("0");
  for (int node = 0; node < kCount; ++node) graph.addEdge(node, (node + 1) % kCount);
  // Only the edge from 499,999 back to 0 fails the test a < b, so dropping it leaves the nodes in
  // counting order.
  const std::vector<int> order = graph.sortAllNodes([](int a, int b) { return a < b; });
  EXPECT_TRUE(std::ranges::equal(order, std::views::iota(0, kCount)));
}

TEST_F(Ordering, LeavesAShotWithoutListsAlone) {
  Scene::Scene3D scene;
  Shot::Shot2d shot;
  sortShot(scene, shot);
  EXPECT_EQ(shot.getRegions(), nullptr);
}

TEST_F(Ordering, FindsAMovedSceneObjectByItsIdAndRefusesAnUnknownOne) {
  const ScenePtr scene = makeCity(1);
  Tripod tripod(kCityPose);
  const auto shot = tripod.shoot(*scene);
  const int regionCount = shot->getRegions()->size();
  // Pushes the scene's objects up by one index, so a lookup by the old index would find the empty
  // object.
  scene->getObjects()->insertObject(0, new Scene::Object);
  sortShot(*scene, *shot);
  scene->getObjects()->getObject(1)->setId("other");
  EXPECT_THROW(sortShot(*scene, *shot), std::out_of_range);
  EXPECT_EQ(shot->getRegions()->size(), regionCount);
}

}  // namespace
}  // namespace SnapshotLib::test
