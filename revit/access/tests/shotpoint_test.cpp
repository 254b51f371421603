/*
 * Builds shotpoint markers in a small parsed document and checks what the shotpoint API reads,
 * writes, draws, lists and deletes. A test edits the fixture's options and calls place, which
 * copies them into a new point and builds it inside commit. The results are then read through the
 * point, the manager, the marker's geometry or the text of the saved file. The ids of the parsed
 * document and the defaults of the options are part of the expected values, so changing either
 * alters several tests.
 */
#include <gmock/gmock.h>

#include "model/scene/scene.h"
#include "platform/base/files.h"
#include "platform/base/temporaries.h"
#include "platform/base/tests/support.h"
#include "platform/host/tests/support.h"
#include "revit/access/export/scene_creator.h"
#include "revit/access/shotpoints/shotpoints_manager.h"
#include "revit/access/storage/entity_schema_manager.h"

namespace Vantel::Revit::OmbrixAPI {
namespace {

using namespace Host;
using namespace Host::test;
using ExtensibleStorage::entitySchema;
using testing::ElementsAre;
using testing::ThrowsMessage;

// These ids must match the JSON parsed by the fixture. Element 1 is no view and serves as a wrong
// parent; 2 and 3 are views that can hold markers.
constexpr ElementId kWall(1);
constexpr ElementId kMainView(2);
constexpr ElementId kOtherView(3);

// Keeps the order of the list, so comparing the result with ElementsAre checks the order as well
// as the names.
std::vector<std::string> namesOf(const ShotpointList& points) {
  std::vector<std::string> names;
  for (const auto& point : points) names.push_back(point->Options()->Name());
  return names;
}

// GoogleTest makes a new fixture for each test, so a test may change the options or replace the
// document without affecting the others.
class ShotpointTest : public testing::Test {
 protected:
  // The shared options are copied first, so the name and view given to one marker do not reach the
  // next. Exceptions pass through to the caller, which FailedBuildLeavesNothing relies on.
  std::shared_ptr<Shotpoint> place(const std::string& name, ElementId viewId = kMainView) {
    auto own = std::make_shared<ShotpointCreationOptions>(options);
    own->SetName(name);
    own->SetView(document->GetElement<View>(viewId));
    auto point = Shotpoint::Create(own);
    commit(*document, [&] { EXPECT_TRUE(point->Build()); });
    return point;
  }

  // Makes a shape whose entity holds only the given number maps, without name, type or other
  // strings, to stand for incomplete data. It creates an element, so the tests call it inside
  // commit.
  std::shared_ptr<DirectShape> shapeWith(const FieldMap<int>& integers,
                                         const FieldMap<double>& numbers = {}) {
    Entity entity(entitySchema());
    entity.Set("IntProperties", integers);
    entity.Set("DoubleProperties", numbers);
    auto shape = DirectShape::CreateElement(*document, BuiltInCategory::GenericModels);
    shape->SetEntity(entity);
    return shape;
  }

  std::shared_ptr<Document> document =
      Document::parse(R"({"elements": [{"id": 1}], "views": [{"id": 2}, {"id": 3}]})");
  ShotpointCreationOptions options;
  const ShotpointsManager& manager = ShotpointsManager::Instance();
};

TEST_F(ShotpointTest, ComesBackFromASavedDocument) {
  options.SetComment("by the gate");
  options.SetProjection(2);
  // 1.0 / 3 has no finite decimal form and -2e-9 is tiny, so these values try out how numbers pass
  // through the saved text.
  options.SetPosition({0.1, -2e-9, 1.0 / 3});
  options.SetDirection({0.6, 0.8, 0});
  // The up vector is not of unit length, and must be read back with the length it was given.
  options.SetViewUp({0, 0, 0.5});
  const auto first = place("Zulu");
  place("Elsewhere", kOtherView);
  place("Alpha");
  // The context is set after the build, in a commit of its own, so this covers changing a marker
  // that already exists.
  commit(*document, [&] { first->SetContextFilepath("/photos/Süd.png"); });
  EXPECT_EQ(first->Options()->Context(), "/photos/Süd.png");

  const platform::TemporaryFolder folder;
  document->save(folder / "house.json");
  // From here on, document is another object. Only the ids and values of first are compared with
  // what was loaded.
  document = Document::open(folder / "house.json");
  // The order is that of creation: sorting by name would put "Alpha" first.
  EXPECT_THAT(namesOf(manager.GetAllShotpoints(document.get())),
              ElementsAre("Zulu", "Elsewhere", "Alpha"));
  const ShotpointList points = manager.GetViewShotpoints(document.get(), kMainView);
  ASSERT_THAT(namesOf(points), ElementsAre("Zulu", "Alpha"));
  const ShotpointCreationOptions& read = *points[0]->Options();
  EXPECT_EQ(points[0]->Id(), first->Id());
  EXPECT_EQ(read.Comment(), "by the gate");
  EXPECT_EQ(read.Context(), "/photos/Süd.png");
  EXPECT_EQ(read.Position(), options.Position());
  EXPECT_EQ(read.Direction(), options.Direction());
  EXPECT_EQ(read.ViewUp(), options.ViewUp());
  // The projection is not among the stored properties, so the 2 set above is lost and a point that
  // was read back reports 1.
  EXPECT_EQ(read.Projection(), 1);
}

// Compares the saved text literally, down to the order of the fields. Writing and reading could
// change together and still pass the round trip above, but documents saved earlier would then no
// longer match.
TEST_F(ShotpointTest, StoresTheFormThatSavedDocumentsHold) {
  options.SetPosition({1, 2, 3});
  const auto marker = place("Camera-3")->Element();
  // The id is appended to the name, so an element with id 7 would be called "Camera-3_7".
  EXPECT_EQ(marker->Name(), "Camera-3_" + std::to_string(marker->Id().IntegerValue()));
  EXPECT_TRUE(marker->Pinned());

  const platform::TemporaryFolder folder;
  document->save(folder / "house.json");
  const std::string text = *platform::readFile(folder / "house.json");
  EXPECT_THAT(
      text, testing::HasSubstr(
                R"({"guid":"D20C57EE-2B71-4759-86E3-D79BCB691A38",)"
                R"("name":"Brantis_ElementWithAdvancedProperties","vendor":"Brantis","fields":[)"
                R"({"name":"BoolProperties","type":"bool"},{"name":"IntProperties","type":"int"},)"
                R"({"name":"StringProperties","type":"string"},)"
                R"({"name":"DoubleProperties","type":"double","spec":"custom"}]})"));
  // Only the position was set, so direction (0, 0, 1) and up (0, 1, 0) are the defaults. The
  // parent is the id of kMainView, and the empty bool map is written too.
  EXPECT_THAT(
      text,
      testing::HasSubstr(
          R"({"BoolProperties":{},"IntProperties":{"parent":2},)"
          R"("StringProperties":{"name":"Camera-3","comment":"","context":"","type":"shotpoint"},)"
          R"("DoubleProperties":{"position_x":1.0,"position_y":2.0,"position_z":3.0,)"
          R"("direction_x":0.0,"direction_y":0.0,"direction_z":1.0,)"
          R"("viewup_x":0.0,"viewup_y":1.0,"viewup_z":0.0}})"));
}

// One expected entry of the marker's geometry. The index is its place in that geometry, pointOnArc
// stays empty for a straight line, and style is the last part of the style's full name.
struct ExpectedCurve {
  size_t index;
  XYZ start, end;
  std::optional<XYZ> pointOnArc;
  std::string style;
};

// The count is asserted first so that the indexes stay within the geometry. A failed assertion
// leaves only this helper, not the calling test.
void expectCurves(const DirectShape& marker, size_t count,
                  const std::vector<ExpectedCurve>& curves) {
  const GeometryElement& shape = *marker.GetGeometry();
  ASSERT_EQ(shape.size(), count);
  for (const auto& [index, start, end, pointOnArc, style] : curves) {
    SCOPED_TRACE(index);
    const auto& curve = std::get<Curve>(shape[index]);
    EXPECT_TRUE(near(curve.GetEndPoint(0), start));
    EXPECT_TRUE(near(curve.GetEndPoint(1), end));
    // For a straight line both sides fall back to start and agree. An arc where a line is
    // expected, or the reverse, compares its arc point with start and fails unless the two are
    // near.
    EXPECT_TRUE(near(curve.pointOnArc().value_or(start), pointOnArc.value_or(start)));
    EXPECT_EQ(marker.Document().GetElement(curve.GraphicsStyleId())->Name(),
              "VantelPlugins.Wendrel.CameraVisualisation." + style);
  }
}

// The up vector has length 3, yet the sizes below are not scaled by it. Of the 12 entries, 0 to 2
// are the axes, 3 is the arrow mesh and 4 to 11 are arcs. Entry 4, for example, is the half circle
// of radius 1 that passes through (1, 0, 0).
TEST_F(ShotpointTest, CircularMarkerHasAxesArrowAndRoundFrameWhateverTheUpLength) {
  options.SetViewUp({0, 3, 0});
  const auto marker = place("Round")->Element();
  expectCurves(*marker, 12,
               {{0, {0, 0, 0}, {0, 0, 7}, {}, "ZAxis"},
                {1, {21, 0, 0}, {-21, 0, 0}, {}, "YAxis"},
                {2, {0, -14, 0}, {0, 14, 0}, {}, "XAxis"},
                {4, {0, -1, 0}, {0, 1, 0}, XYZ{1, 0, 0}, "Other"},
                {7, {0, -2, 0}, {0, 2, 0}, XYZ{-2, 0, 0}, "Other"},
                {10, {0, -3, 0}, {0, 3, 0}, XYZ{0, 0, 1.4}, "Other"},
                {11, {-3, 0, 0}, {3, 0, 0}, XYZ{0, 0, 1.4}, "Other"}});
  // The arrow's tip lies at the end of the Z axis line, at 7. Its other two corners lie 1.4 behind
  // the tip, at 5.6, and 2.8 to either side.
  const Mesh& arrow = std::get<Mesh>(marker->GetGeometry()->at(3));
  EXPECT_TRUE(near(arrow.Vertices.at(0), {0, 0, 7}));
  EXPECT_TRUE(near(arrow.Vertices.at(1), {0, -2.8, 5.6}));
  EXPECT_TRUE(near(arrow.Vertices.at(2), {0, 2.8, 5.6}));
  EXPECT_EQ(document->GetElement<Material>(arrow.MaterialElementId)->Color(), (Color{0, 0, 200}));
}

// Three axes, one arrow, three frames of four sides and two arcs make 3 + 1 + 12 + 2 = 18 entries.
// The frames' half sizes are 1 by 0.5, 2 by 1 and 3 by 2, and the arcs join opposite corners of
// the largest.
TEST_F(ShotpointTest, RectangularMarkerHasThreeFramesAndTwoDiagonalArcs) {
  options.SetProjection(2);
  expectCurves(*place("Square")->Element(), 18,
               {{4, {1, -0.5, 0}, {1, 0.5, 0}, {}, "Other"},
                {9, {-2, -1, 0}, {-2, 1, 0}, {}, "Other"},
                {14, {3, -2, 0}, {-3, -2, 0}, {}, "Other"},
                {15, {3, 2, 0}, {-3, 2, 0}, {}, "Other"},
                {16, {3, -2, 0}, {-3, 2, 0}, XYZ{0, 0, 2.1}, "Other"},
                {17, {3, 2, 0}, {-3, -2, 0}, XYZ{0, 0, 2.1}, "Other"}});
}

// Two markers in each document must share four styles and one material. The second document runs
// in the same process with another id in use, so styles remembered from the first one would not
// serve it.
TEST_F(ShotpointTest, StylesAreMadeOncePerDocument) {
  for (const char* content : {R"({"elements": [], "views": [{"id": 2}]})",
                              R"({"elements": [{"id": 50}], "views": [{"id": 2}]})"}) {
    document = Document::parse(content);
    place("First");
    const auto shape = place("Second")->Element()->GetGeometry();
    const FilteredElementCollector all(*document);
    EXPECT_EQ(all.ToElements<GraphicsStyle>().size(), 4u);
    EXPECT_EQ(all.ToElements<Material>().size(), 1u);
    // Entry 2 is the X axis line.
    const auto style =
        document->GetElement<GraphicsStyle>(std::get<Curve>(shape->at(2)).GraphicsStyleId());
    EXPECT_EQ(style->LineColor(), (Color{200, 0, 0}));
    EXPECT_EQ(style->LineWeight(), 3);
  }
}

TEST_F(ShotpointTest, FailedBuildLeavesNothing) {
  EXPECT_THAT([&] { place("No view", kWall); },
              ThrowsMessage<std::runtime_error>(testing::StrEq("Invalid parent view")));
  // A zero direction, or one parallel to the up vector, spans no plane with it, so no frame can be
  // derived.
  for (const XYZ& direction : {XYZ(), options.ViewUp()}) {
    options.SetDirection(direction);
    EXPECT_THROW(place("No frame"), ArgumentException);
  }
  // The collector must find just the three parsed ids, so styles and materials made during a
  // failed build have to be gone too.
  EXPECT_THAT(idsIn(FilteredElementCollector(*document)), ElementsAre(1, 2, 3));
}

TEST_F(ShotpointTest, ReadsIncompleteEntities) {
  commit(*document, [&] {
    const auto point =
        Shotpoint::Init(shapeWith({{"parent", 2}}, {{"position_x", 5}, {"position_y", 6}}));
    // With position_z missing, the whole position falls back to the origin instead of becoming (5,
    // 6, 0).
    EXPECT_EQ(point->Options()->Position(), XYZ());
    EXPECT_EQ(point->Options()->Name(), "new_spherical_shotpoint");
    // A parent id that names no element gives null, while one that names an element of the wrong
    // kind throws.
    EXPECT_EQ(Shotpoint::Init(shapeWith({{"parent", 999}})), nullptr);
    EXPECT_THROW(Shotpoint::Init(shapeWith({{"parent", 1}})), InvalidCastException);

    // Once the entity is gone, setting the context has no effect and raises no error.
    point->Element()->DeleteEntity(*entitySchema());
    point->SetContextFilepath("lost.png");
    EXPECT_EQ(point->Options()->Context(), "");
    EXPECT_FALSE(Shotpoint::IsShotpoint(point->Element()));
  });
}

TEST_F(ShotpointTest, ManagerListsAndDeletesOnlyMarkers) {
  const auto kept = place("Kept");
  const auto doomed = place("Doomed");
  const auto orphan = place("Orphan", kOtherView);
  Document* const open = document.get();
  // Deleting needs an open transaction, and this call is made outside commit.
  EXPECT_THROW(manager.DeleteShotpoint(open, kept), InvalidOperationException);
  commit(*document, [&] {
    document->Delete(kOtherView);
    // This shape has an entity but no parent, so it is not listed, yet it can be deleted by id.
    // The plain shape below has no entity and is refused.
    const ElementId unlisted = shapeWith({})->Id();
    const ElementId plain =
        DirectShape::CreateElement(*document, BuiltInCategory::GenericModels)->Id();
    EXPECT_THAT(namesOf(manager.GetAllShotpoints(open)), ElementsAre("Kept", "Doomed"));
    EXPECT_THAT(manager.GetViewShotpoints(open, ElementId::InvalidElementId), ElementsAre());
    EXPECT_THAT(manager.GetAllShotpoints(nullptr), ElementsAre());

    EXPECT_FALSE(manager.DeleteShotpoints(open, {kWall, plain, ElementId(999)}));
    EXPECT_FALSE(manager.DeleteShotpoint(nullptr, kept));
    // With its view deleted, the orphan is neither listed nor deletable.
    EXPECT_FALSE(manager.DeleteShotpoint(open, orphan));
    EXPECT_TRUE(manager.DeleteShotpoint(open, unlisted));
    // One deleted marker is enough for true. The wall in the same list is passed over and still
    // exists at the end.
    EXPECT_TRUE(manager.DeleteShotpoints(open, {kWall, doomed->Id()}));
  });
  EXPECT_FALSE(doomed->IsValid());
  EXPECT_TRUE(kept->IsValid());
  EXPECT_TRUE(document->GetElement(kWall));
}

TEST_F(ShotpointTest, DescribesItselfUnderAnyLocale) {
  const platform::test::DecimalCommaLocale locale;
  options.SetPosition({12500, -0.0001, 0.1});
  const auto point = place("A");
  // The text is in metres and rounded: 12500 feet * 0.3048 = 3810, and 0.1 * 0.3048 = 0.03048
  // becomes 0.0305. The tiny negative value becomes 0 without a minus sign. The JSON below keeps
  // the stored numbers.
  EXPECT_EQ(point->ToString(), "(3810, 0, 0.0305)");
  EXPECT_EQ(point->ToJsonString(),
            "{\r\n  \"name\": \"A\",\r\n"
            "  \"position\": [\r\n    12500.0,\r\n    -0.0001,\r\n    0.1\r\n  ],\r\n"
            "  \"direction\": [\r\n    0.0,\r\n    0.0,\r\n    1.0\r\n  ]\r\n}");
}

TEST_F(ShotpointTest, TakesACommentOnlyWhenThereIsOne) {
  options.SetComment("own");
  const auto point = place("A");
  // The marker element has no comment yet, so the point keeps its own. After setComments the
  // element's text replaces it.
  point->SetCommentProperty();
  EXPECT_EQ(point->Options()->Comment(), "own");
  commit(*document, [&] { point->Element()->setComments("typed"); });
  point->SetCommentProperty();
  EXPECT_EQ(point->Options()->Comment(), "typed");
}

TEST_F(ShotpointTest, MakeShotNeedsAScene) {
  const auto point = place("A");
  SceneCreator creator;
  EXPECT_FALSE(point->MakeShot(nullptr));
  EXPECT_FALSE(point->MakeShot(&creator));
  creator.createScene(document->ActiveView());
  // The test takes ownership of the scene. It is declared after creator, so it is destroyed before
  // it, and it lives through the MakeShot call below.
  const std::unique_ptr<SnapshotLib::Scene::Scene3D> scene(
      static_cast<SnapshotLib::Scene::Scene3D*>(creator.getScene()));
  EXPECT_TRUE(point->MakeShot(&creator));
}

// The copy constructor can be called but throws at run time, so the refusal has to be tested by
// running it.
TEST_F(ShotpointTest, SingletonsRefuseCopies) {
  EXPECT_THAT([&] { return ShotpointsManager(manager); },
              ThrowsMessage<InvalidOperationException>(
                  testing::StrEq("singleton cannot be copy-constructed")));
}

}  // namespace
}  // namespace Vantel::Revit::OmbrixAPI
