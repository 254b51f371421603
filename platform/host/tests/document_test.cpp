/*
 * Checks how a document keeps its elements: changes within transactions, undoing, listing,
 * deletion, stored entities, picks and looks. The tests share one small parsed document and read
 * much of its state through collectors, as lists of ids in order. The wall starts without
 * geometry, so the tests of picks and looks give it a shape first.
 */
#include <gmock/gmock.h>

#include <set>

#include "platform/host/tests/support.h"
#include "platform/host/ui/display.h"

namespace Host::test {
namespace {

using testing::ElementsAre;

class DocumentTest : public testing::Test {
 protected:
  std::vector<int> allIds() const { return idsIn(FilteredElementCollector(*document)); }
  std::vector<int> shownIds() const { return idsIn({*document, view->Id()}); }
  std::shared_ptr<DirectShape> addShape() {
    return DirectShape::CreateElement(*document, BuiltInCategory::GenericModels);
  }

  // The ids 5, 3, 4 are out of order, so a list in creation order differs from a sorted one. Id 7
  // is the highest, so the first new element gets 8. This member comes first because the two below
  // are initialized from it.
  std::shared_ptr<Document> document = Document::parse(R"({
    "materials": [{"id": 1, "color": [1, 2, 3], "transparency": 40}],
    "elements": [{"id": 5, "name": "Wall"}, {"id": 3}, {"id": 4, "kind": "type"}],
    "views": [{"id": 6}, {"id": 7, "kind": "drawing", "hidden": [5]}]})");
  std::shared_ptr<View> view = document->ActiveView();
  std::shared_ptr<ModelElement> wall = document->GetElement<ModelElement>(ElementId(5));
};

TEST_F(DocumentTest, ChangesNeedATransaction) {
  EXPECT_THROW(addShape(), InvalidOperationException);
  EXPECT_THROW(wall->SetName("Fence"), InvalidOperationException);
  EXPECT_THROW(document->Delete(wall->Id()), InvalidOperationException);
  EXPECT_THROW(view->HideElements({wall->Id()}), InvalidOperationException);
  EXPECT_THROW(view->SetElementOverrides(wall->Id(), {.Transparency = 5}),
               InvalidOperationException);
  EXPECT_THROW(SubTransaction(*document).Start(), InvalidOperationException);
  EXPECT_THAT(shownIds(), ElementsAre(5, 3));
  EXPECT_EQ(wall->Name(), "Wall");
}

TEST_F(DocumentTest, AbandonedTransactionLeavesNoTrace) {
  std::vector<std::pair<std::string, bool>> ended;
  document->onTransactionEnded(
      [&](auto name, bool committed) { ended.emplace_back(name, committed); });
  std::shared_ptr<DirectShape> shape;
  {
    // It is not committed: leaving the block destroys the transaction, which rolls it back and
    // reports false to the listener.
    Transaction transaction(*document, "Abandoned");
    transaction.Start();
    shape = addShape();
    wall->SetName("Fence");
    wall->SetShape({box({}, {1, 1, 1})});
    view->HideElements({ElementId(3)});
    view->SetElementOverrides(wall->Id(), {.Transparency = 5});
    document->Delete({wall->Id(), shape->Id()});
    EXPECT_FALSE(wall->IsValidObject());
    EXPECT_THAT(allIds(), ElementsAre(1, 3, 4, 6, 7));
  }
  EXPECT_THAT(shownIds(), ElementsAre(5, 3));
  // The deleted wall comes back as the same object, so pointers held from before are valid again.
  EXPECT_EQ(document->GetElement(ElementId(5)), wall);
  EXPECT_EQ(wall->Name(), "Wall");
  EXPECT_EQ(wall->GetGeometry(), nullptr);
  EXPECT_TRUE(view->overrides().empty());
  // Its creation is undone along with its deletion, so the shape stays invalid.
  EXPECT_FALSE(shape->IsValidObject());
  EXPECT_THAT(ended, ElementsAre(std::pair("Abandoned", false)));
}

// What was read of a document may be kept while its revision stays.
TEST_F(DocumentTest, HasANewRevisionAfterEachChangeAndEachUndoneOne) {
  std::vector<uint64_t> revisions = {document->revision()};
  // Compares with the last noted revision only, so a change must be noted before the next one can
  // be checked.
  const auto changes = [&] { return revisions.back() != document->revision(); };
  const auto note = [&] { revisions.push_back(document->revision()); };
  Transaction transaction(*document, "Changes");
  transaction.Start();
  FilteredElementCollector(*document).ToElements();
  EXPECT_FALSE(changes());
  for (const auto& change : std::vector<std::function<void()>>{
           [&] { addShape(); },
           [&] { wall->SetName("Fence"); },
           [&] { view->HideElements({ElementId(3)}); },
           [&] { view->SetElementOverrides(wall->Id(), {.Transparency = 5}); },
           [&] { document->Delete(wall->Id()); },
       }) {
    change();
    EXPECT_TRUE(changes()) << revisions.size();
    note();
  }
  // The content is as at the start, but the number does not go back: what was read in between must
  // not pass as current.
  transaction.RollBack();
  EXPECT_TRUE(changes());
  note();
  // Started and dropped on the same line without a change, so there is nothing to undo and the
  // revision stays.
  Transaction(*document, "Nothing").Start();
  EXPECT_FALSE(changes());
  // Seven revisions, all different: the first, one for each of five changes and one for the
  // rollback.
  EXPECT_EQ(std::set(revisions.begin(), revisions.end()).size(), revisions.size());
  EXPECT_FALSE(std::ranges::count(revisions, Document("Another").revision()));
}

TEST_F(DocumentTest, SubTransactionsNest) {
  Transaction outer(*document, "Outer");
  SubTransaction middle(*document);
  SubTransaction inner(*document);
  outer.Start();
  EXPECT_THROW(Transaction(*document, "Second").Start(), InvalidOperationException);
  wall->SetName("outer");
  middle.Start();
  wall->SetName("middle");
  inner.Start();
  wall->SetName("inner");
  EXPECT_THROW(outer.Commit(), InvalidOperationException);
  inner.Commit();
  EXPECT_EQ(wall->Name(), "inner");
  // Undoes the inner change too, although it was committed: that commit only handed it to the
  // surrounding level.
  middle.RollBack();
  outer.Commit();
  EXPECT_EQ(wall->Name(), "outer");
  EXPECT_THROW(outer.Commit(), InvalidOperationException);
}

TEST_F(DocumentTest, CollectorsListInCreationOrder) {
  commit(*document, [&] { addShape(); });
  EXPECT_THAT(allIds(), ElementsAre(1, 5, 3, 4, 6, 7, 8));
  EXPECT_THAT(idsIn(FilteredElementCollector(*document).WhereElementIsNotElementType()),
              ElementsAre(1, 5, 3, 6, 7, 8));
  EXPECT_THAT(idsIn(FilteredElementCollector(*document).OfClass<View>()), ElementsAre(6, 7));
  // A view leaves out materials, types and views.
  EXPECT_THAT(shownIds(), ElementsAre(5, 3, 8));
  EXPECT_THAT(idsIn({*document, ElementId(7)}), ElementsAre(3, 8));
  EXPECT_THROW(FilteredElementCollector(*document, wall->Id()), ArgumentException);
}

TEST_F(DocumentTest, DeletingIsAllOrNothingAndForGood) {
  commit(*document, [&] {
    EXPECT_THROW(document->Delete({wall->Id(), ElementId(99)}), ArgumentException);
    EXPECT_THROW(document->Delete({wall->Id(), view->Id()}), ArgumentException);
    // Works only because the two refused calls above left the wall in place.
    document->Delete(wall->Id());
    EXPECT_THROW(wall->SetPinned(true), InvalidOperationException);
  });
  EXPECT_EQ(document->GetElement(ElementId(5)), nullptr);
  // This drops the document, and the view that is still held does not keep it alive.
  document.reset();
  EXPECT_FALSE(view->IsValidObject());
}

TEST_F(DocumentTest, EntitiesAreCopiesWithTypedFields) {
  SchemaBuilder builder(Guid("{0b0e8c52-6c1d-4a0b-9f57-3c1e2a7d9410}"));
  builder.AddMapField("Sizes", ValueType::Double);
  const auto schema = builder.Finish();
  EXPECT_EQ(Schema::Lookup(Guid("0B0E8C52-6C1D-4A0B-9F57-3C1E2A7D9410")), schema);
  EXPECT_THROW(builder.Finish(), ArgumentException);
  EXPECT_FALSE(wall->GetEntity(schema).IsValid());

  Entity entity(schema);
  EXPECT_THROW(entity.Get<int>("Sizes"), ArgumentException);
  EXPECT_THROW(entity.Set("Sizes", FieldMap<double>{{"width", NAN}}), ArgumentException);
  entity.Set("Sizes", {{"width", 609.6}}, UnitTypeId::Millimeters);
  commit(*document, [&] { wall->SetEntity(entity); });
  entity.Set("Sizes", FieldMap<double>());
  // A foot has 304.8 millimeters, so 609.6 are read back as 2. Emptying the entity afterwards does
  // not reach the copy on the wall.
  EXPECT_THAT(wall->GetEntity(schema).Get<double>("Sizes"), ElementsAre(std::pair("width", 2)));
}

TEST_F(DocumentTest, PicksReachIntoNestedInstancesAndSkipWhatIsHidden) {
  // Takes (x, y, z) to (10 - y, x, z). The inner box fills x 2 to 3 and y 0 to 1 of its holder, so
  // in the model it lies at x 9 to 10 and y 2 to 3.
  const Transform quarterTurn{{10, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
  const GeometryInstance inner{{{2, 0, 0}}, {box({}, {1, 1, 1})}};
  commit(*document, [&] {
    wall->SetShape({box({}, {1, 1, 1}), GeometryInstance{quarterTurn, {inner}}});
  });

  const Reference pick = pickNearestFace(*view, {9.5, 4, 0.25}).value();
  EXPECT_TRUE(near(pick.GlobalPoint, {9.5, 3, 0.25}));
  // Faces are counted on through the instances: the first box has 0 to 5, so 9 belongs to the
  // nested one.
  EXPECT_EQ(pick.ConvertToStableRepresentation(*document), "5:9:SURFACE");
  EXPECT_TRUE(near(wall->GetGeometryObjectFromReference(pick)->ComputeNormal(), {0, 1, 0}));
  // The point lies off the face and is moved to the nearest place on it: x from 0 to 9, y from 0
  // to 3.
  EXPECT_TRUE(near(pickOnFace(*document, pick, {0, 0, 0.5})->GlobalPoint, {9, 3, 0.5}));
  // This view hides the wall, the only element with a shape.
  EXPECT_FALSE(pickNearestFace(*document->GetElement<View>(ElementId(7)), {}));
}

TEST_F(DocumentTest, OverridesWinOverMaterialsAndStyles) {
  const auto looks = [&] {
    std::vector<int> seen;
    walkView(*view, {.face =
                         [&](auto&, auto& look) {
                           // Each face overwrites the list and the curve appends to it, so the box
                           // must come before the line in the shape.
                           seen = {look.color.Red, look.transparency};
                         },
                     .curve = [&](auto&, auto& look) { seen.push_back(look.color.Red); }});
    return seen;
  };
  commit(*document, [&] {
    const auto style = GraphicsStyle::NewSubcategory(*document, BuiltInCategory::Lines, "Red");
    style->SetLineColor({200, 0, 0});
    Curve line = Line::CreateBound({}, {1, 0, 0});
    line.SetGraphicsStyleId(style->Id());
    wall->SetShape({box({}, {1, 1, 1}, ElementId(1)), line});
    EXPECT_THAT(looks(), ElementsAre(1, 40, 200));
    // In order: line color, line weight, surface color, transparency. The faces take 8 and 9, the
    // line takes 7.
    view->SetElementOverrides(wall->Id(), {Color{7, 0, 0}, 2, Color{8, 0, 0}, 9});
    EXPECT_THAT(looks(), ElementsAre(8, 9, 7));
  });
}

}  // namespace
}  // namespace Host::test
