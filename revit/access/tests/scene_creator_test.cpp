/*
 * Exports small models through SceneCreator and checks the points, triangles, brushes, pens and
 * face values of the scene. A test adds elements while the fixture's transaction is open, calls
 * exportScene, and reads the scene through the helpers. Indices into the scene's lists count from
 * 0, but the numbers by which its parts refer to each other count from 1, hence the subtractions.
 */
#include "revit/access/export/scene_creator.h"

#include <gmock/gmock.h>

#include "model/scene/scene.h"
#include "platform/host/tests/support.h"
#include "revit/access/storage/entity_schema_manager.h"
#include "revit/access/storage/faces_manager.h"

namespace Vantel::Revit::OmbrixAPI {
namespace {

using namespace Host;
using namespace Host::test;
using SnapshotLib::Geometry::Region;
using SnapshotLib::Scene::Scene3D;
using testing::ElementsAre;

constexpr ElementId kGlass(1);
constexpr ElementId kBrick(2);

using Rgba = std::array<int, 4>;

Rgba toRgba(const SnapshotLib::Base::Color& color) {
  return {color.getRed(), color.getGreen(), color.getBlue(), color.getAlpha()};
}

Solid cube(ElementId materialId = {}) { return box({}, {1, 1, 1}, materialId); }

class SceneCreatorTest : public testing::Test {
 protected:
  SceneCreatorTest() { transaction.Start(); }

  std::shared_ptr<ModelElement> add(GeometryElement geometry) {
    auto element = document->add(std::make_shared<ModelElement>());
    element->SetShape(std::move(geometry));
    return element;
  }
  void exportScene() {
    ASSERT_TRUE(creator.createScene(view));
    // The test owns the scene from here on, and a second export frees the first one.
    scene.reset(static_cast<Scene3D*>(creator.getScene()));
  }

  SnapshotLib::Scene::Object& object(int index) const {
    return *scene->getObjects()->getObject(index);
  }
  int brushOf(int objectIndex, int regionIndex) const {
    return object(objectIndex).getRegions()->getRegion(regionIndex)->getBrushNumber();
  }
  // The cast to a reference throws std::bad_cast for a face that is no VFace, so such a face
  // cannot pass for one without a value.
  std::optional<double> valueOf(int objectIndex, int faceIndex) const {
    auto* face = object(objectIndex).getFaces()->getFace(faceIndex);
    return dynamic_cast<SnapshotLib::Geometry::VFace&>(*face).getPropertyValue(1);
  }
  // The index wraps, so edge 3 runs from corner 2 back to corner 0.
  XYZ corner(const Region& region, int index) const {
    const auto* point = scene->getPoints()->getPoint(region.getPoint(index % 3) - 1);
    return {point->getX(), point->getY(), point->getZ()};
  }

  // Ids 1 to 4 are taken, so the first element added gets 5, which the cube test expects.
  std::shared_ptr<Document> document = Document::parse(R"({
    "materials": [{"id": 1, "color": [1, 2, 3], "transparency": 50}, {"id": 2, "color": [4, 5, 6]}],
    "elements": [], "views": [{"id": 3}, {"id": 4, "kind": "drawing"}]})");
  std::shared_ptr<View> view = document->ActiveView();
  Transaction transaction{*document, "Test"};
  SceneCreator creator;
  std::unique_ptr<Scene3D> scene;
};

TEST_F(SceneCreatorTest, NeedsAValid3dView) {
  const auto deleted = document->add(std::make_shared<View3D>());
  document->Delete(deleted->Id());
  EXPECT_FALSE(creator.createScene(nullptr));
  EXPECT_FALSE(creator.createScene(deleted));
  EXPECT_FALSE(creator.createScene(document->GetElement<View>(ElementId(4))));
  EXPECT_EQ(creator.getScene(), nullptr);
}

TEST_F(SceneCreatorTest, CubeGivesInwardTrianglesWithDiagonalsDocked) {
  add({cube()});
  exportScene();
  EXPECT_EQ(scene->getPoints()->size(), 8);
  EXPECT_EQ(object(0).getId(), "5");
  ASSERT_EQ(object(0).getFaces()->size(), 6);
  ASSERT_EQ(object(0).getRegions()->size(), 12);
  // With two triangles a face, the third face holds the fifth and sixth; region index 5 is the
  // sixth and names face 3.
  EXPECT_THAT(*object(0).getFaces()->getFace(2)->getRegions(), ElementsAre(5, 6));
  EXPECT_EQ(object(0).getRegions()->getRegion(5)->getFaceNumber(), 3);
  // The normal must point towards the centre of the cube. The one docking edge is the diagonal
  // that the two triangles of a face share, sqrt(2) long where the sides have length 1.
  for (const Region* region : *object(0).getRegions()) {
    const XYZ first = corner(*region, 0);
    const XYZ normal = (corner(*region, 1) - first).Cross(corner(*region, 2) - first);
    EXPECT_GT(normal.Dot(XYZ{0.5, 0.5, 0.5} - first), 0);
    ASSERT_EQ(region->getDockingEdges()->size(), 1u);
    const int edge = region->getDockingEdge(0);
    EXPECT_DOUBLE_EQ(corner(*region, edge - 1).DistanceTo(corner(*region, edge)), std::sqrt(2));
  }
}

TEST_F(SceneCreatorTest, TheFootOfAWallIsOutlinedBesideADoorThatIsAMillimetreTooLow) {
  add({Face({Loop{{{0, 0, 0}, {20, 0, 0}, {20, 0, 10}, {0, 0, 10}}},
             Loop{{{5, 0, -0.003}, {8, 0, -0.003}, {8, 0, 7}, {5, 0, 7}}}})});
  exportScene();
  // Adds up the edges that are not docked: the top 20, the sides 10 each, the foot 5 and 12 beside
  // the door, the door's sides 7 each and its head 3, which makes 74. A door taken for a hole
  // inside the wall would give about 80. The tolerance covers the 0.003 by which the door hangs
  // over.
  double outline = 0;
  for (const Region* region : *object(0).getRegions()) {
    for (int edge = 1; edge <= 3; ++edge) {
      if (std::ranges::count(*region->getDockingEdges(), edge)) continue;
      outline += corner(*region, edge - 1).DistanceTo(corner(*region, edge));
    }
  }
  EXPECT_NEAR(outline, 74, 0.01);
}

TEST_F(SceneCreatorTest, ReadsShownFacesOneInstanceDeep) {
  add({cube()});
  const GeometryInstance nested{{}, {cube()}};
  // Gives 7 faces, 6 from the cube in the instance and 1 loose; the cube nested a level deeper is
  // not read.
  add({GeometryInstance{{{1, 1, 1}}, {cube(), nested}}, cube().Faces[0]});
  // Neither this line with a mesh, nor the cube named ShotPoint_1, nor the hidden cube becomes an
  // object.
  add({Line::CreateBound({}, {9, 9, 9}), cube().Faces[0].Triangulate()});
  add({cube()})->SetName("ShotPoint_1");
  view->HideElements({add({cube()})->Id()});
  exportScene();
  ASSERT_EQ(scene->getObjects()->size(), 2);
  EXPECT_EQ(object(1).getFaces()->size(), 7);
  // 8 and 8 less the corner (1, 1, 1); the loose face lies on corners of the first cube and adds
  // none.
  EXPECT_EQ(scene->getPoints()->size(), 15) << "the two cubes share a corner";
}

TEST_F(SceneCreatorTest, BrushesAndPensFollowMaterialsAndOverrides) {
  add({cube(kBrick), cube(kGlass), cube(kBrick), cube(), cube(ElementId(999))});
  view->SetElementOverrides(add({cube(kBrick)})->Id(), {Color{7, 8, 9}, 4, Color{10, 11, 12}, 75});
  exportScene();

  const auto brush = [&](int number) { return toRgba(*scene->getBrushes()->getBrush(number - 1)); };
  EXPECT_EQ(brush(1), (Rgba{128, 128, 128, 255}));
  EXPECT_EQ(brush(2), (Rgba{4, 5, 6, 255}));
  // Transparency lowers alpha, rounded down: 50 percent leaves 127 of 255, and the 75 percent
  // below leaves 63.
  EXPECT_EQ(brush(3), (Rgba{1, 2, 3, 127}));
  // A cube has 12 regions, so these indices hit the first region of each cube. No material gives
  // -1, and a material id that the document lacks gives the grey brush 1.
  EXPECT_THAT(
      (std::array{brushOf(0, 0), brushOf(0, 12), brushOf(0, 24), brushOf(0, 36), brushOf(0, 48)}),
      ElementsAre(2, 3, 2, -1, 1));
  EXPECT_EQ(object(0).getPenNumber(), -1);

  // Brushes 1 to 3 are taken by the first object, so the 12 regions here get 4 to 15.
  EXPECT_EQ(brushOf(1, 11), 15) << "each overridden region has its own";
  EXPECT_EQ(brush(15), (Rgba{10, 11, 12, 63}));
  const auto& pen = *scene->getPens()->getPen(object(1).getPenNumber() - 1);
  EXPECT_EQ(toRgba(pen), (Rgba{7, 8, 9, 63}));
  EXPECT_EQ(pen.getWidth(), 4);
}

TEST_F(SceneCreatorTest, FacesCarryTheDisplayPropertyAndSurviveUnreadableOnes) {
  const auto measured = add({cube(), GeometryInstance{{{5, 0, 0}}, {cube()}}});
  // Face indices run on into the instance: 0 to 5 belong to the loose cube and 6 to 11 to the
  // instance's, so 7 lies in the instance.
  const Reference inInstance{measured->Id(), ElementReferenceType::Surface, 7};
  const Reference outside{measured->Id(), ElementReferenceType::Surface, 1};
  FacesManager::Instance().SetFaceDoubleProperty(*document, &inInstance, "Sun", 2.5);
  FacesManager::Instance().SetFaceDoubleProperty(*document, &outside, "Rain", 9);
  Entity damaged(ExtensibleStorage::entitySchema());
  damaged.Set("StringProperties", FieldMap<std::string>{{"FaceProperties", "{"}});
  add({cube()})->SetEntity(damaged);
  // The id is fixed because the face keys in the text below begin with it.
  const auto partlyDamaged = document->add(std::make_shared<ModelElement>(), ElementId(90));
  partlyDamaged->SetShape({cube()});
  // The "x" spoils the whole of face 0, its Sun included, while face 1 keeps its 4.
  const char* text =
      R"({"90:0:SURFACE": [["Sun", 1], ["Rain", "x"]], "90:1:SURFACE": [["Sun", 4]]})";
  damaged.Set("StringProperties", FieldMap<std::string>{{"FaceProperties", text}});
  partlyDamaged->SetEntity(damaged);

  exportScene();
  EXPECT_EQ(scene->getProperties()->size() + scene->getScales()->size(), 0);
  creator.setDisplayPropertyName("Sun");
  creator.setDisplayScale("Hours", {{8, {255, 0, 0}}, {0, {0, 0, 255}}});
  exportScene();
  EXPECT_EQ(valueOf(0, 7), 2.5);
  EXPECT_EQ(valueOf(0, 1), std::nullopt);
  // The object whose text cannot be parsed is still exported with its full geometry.
  EXPECT_EQ(object(1).getRegions()->size(), 12);
  EXPECT_EQ(valueOf(2, 0), std::nullopt);
  EXPECT_EQ(valueOf(2, 1), 4);
  EXPECT_EQ(scene->getProperties()->getProperty(1)->getName(), "Sun");
  EXPECT_EQ(scene->getScales()->getScale(0)->getName(), "Hours");
  EXPECT_EQ(toRgba(scene->getScales()->getScale(0)->getColor(8)), (Rgba{255, 0, 0, 255}));
}

}  // namespace
}  // namespace Vantel::Revit::OmbrixAPI
