/*
 * Checks the drawing primitives, their JSON form, base64, the loading of raster images and the
 * conversion of a shot into a Graphic. Values are compared as text: jsonOf writes what toJson
 * returns, json parses literals for parse, and describe and placeOf turn positions into strings.
 * The shot tests share a fixture whose triangle and view they change between conversions, so the
 * order of steps within such a test matters.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include "drawing/graphic/base64.h"
#include "drawing/graphic/make.h"
#include "drawing/tests/sample_shot.h"
#include "drawing/tests/support.h"
#include "model/json/parser.h"
#include "model/json/writer.h"
#include "platform/base/bounded_reading.h"
#include "platform/base/files.h"
#include "platform/base/temporaries.h"

namespace SnapshotLib::test {
namespace {

using namespace Drawing;
using testing::StrEq;
using testing::ThrowsMessage;

JsonDoc::Node json(const std::string& text) { return JsonDoc::Parser().parseString(text); }

std::string jsonOf(const auto& value) {
  std::string text;
  JsonDoc::Writer().writeString(value.toJson(), text);
  return text;
}

// The malformed texts come first, so that the comparison with `initial` checks two things at once:
// the form of a default value, and that a refused parse left it unchanged.
template <class Value>
void expectJsonForm(const std::string& initial, const std::string& other,
                    const std::vector<std::string>& malformed) {
  Value value;
  for (const std::string& text : malformed) {
    EXPECT_FALSE(value.parse(json(text))) << text;
  }
  EXPECT_EQ(jsonOf(value), initial);
  EXPECT_TRUE(value.parse(json(other)));
  EXPECT_EQ(jsonOf(value), other);
}

TEST(GraphicJson, ValuesReadTheirOwnFormAndNothingElse) {
  expectJsonForm<GraphicPoint>("[0,0]", "[1.5,-2]", {"[1,2,3]", R"([1,"2"])", R"({"x":1,"y":2})"});
  // Channels are not bound to 0 to 255 on reading: 300 and -1 come back as they went in. A wrong
  // count or a null is refused.
  expectJsonForm<GraphicColor>("[0,0,0,0]", "[300,-1,30,40]", {"[1,2,3]", "[1,2,3,null]"});
  expectJsonForm<GraphicBrush>("[[0,0,0,128],0]", "[[1,2,3,4],5]", {"[[1,2,3,4],true]"});
  expectJsonForm<GraphicPen>("[0.001,[0,0,0,128],0]", "[2,[1,2,3,4],1]", {"[2,[1,2,3],1]"});
  expectJsonForm<GraphicFont>(R"([1,false,false,false,"","Verdana"])",
                              R"([9,true,false,true,"a.ttf","Sans"])",
                              {R"([9,true,true,true,"a"])", R"([9,1,true,true,"a","b"])"});
}

TEST(GraphicJson, PrimitivesAddTheirFieldsToPenAndBrush) {
  // An empty array stands in the place of the brush when a primitive has none.
  const std::string plain = "[[0.001,[0,0,0,128],0],[],";
  const std::string painted = "[[2,[1,2,3,4],0],[[5,6,7,8],0],";
  expectJsonForm<GraphicEllipse>(plain + "[0,0],0,0]", painted + "[1,2],3,4]",
                                 {painted + "[1],3,4]", painted + "[1,2],3]", "[1,[],[1,2],3,4]"});
  expectJsonForm<GraphicPolygon>(plain + "[]]", painted + "[[1,2],[3,4]]]",
                                 {painted + "[],[]]", plain + "7]"});
  expectJsonForm<GraphicText>(plain + R"([0,0],"",[1,false,false,false,"","Verdana"],1,1])",
                              painted + R"([1,2],"a",[9,true,false,false,"","Sans"],3,2])",
                              {painted + R"([1,2],"a",[9],3,2])"});

  GraphicRectangle rectangle;
  ASSERT_TRUE(rectangle.parse(json(painted + "[0,0],0,0]")));
  // Empty arrays for pen and brush leave those read before in place, while the corner and the
  // sizes are replaced.
  EXPECT_TRUE(rectangle.parse(json("[[],[],[1,2],3,4]")));
  EXPECT_EQ(jsonOf(rectangle), painted + "[1,2],3,4]");

  // A bad point within a curve throws, where the other malformed texts make parse return false.
  EXPECT_THAT([&] { GraphicCurve().parse(json(plain + "[[1]]]")); },
              ThrowsMessage<std::runtime_error>(StrEq("Invalid point in curve")));
}

TEST(Primitives, MirrorTheirPositionsAndKeepSizesPositive) {
  const auto square = makeSquare({1, 2}, 3, GraphicPen(0.5, kBlack));
  const auto curve = makeCurve({{1, 2}, {3, 4}}, {});
  const auto text = std::make_shared<GraphicText>("a", GraphicPoint(1, 2), makeFont(10));
  for (IGraphicPrimitive* primitive :
       std::initializer_list<IGraphicPrimitive*>{square.get(), curve.get(), text.get()}) {
    // The square's corner goes from 1,2 to 3,-4 by the scaling, to 4,6 by the shift and to -4,-6
    // by the mirroring. Its sides become 9 and 6, without a sign.
    primitive->scaleX(3);
    primitive->scaleY(-2);
    primitive->translate({1, 10});
    primitive->scale(-1);
  }
  EXPECT_EQ(jsonOf(*square), "[[0.5,[0,0,0,255],0],[],[-4,-6],9,6]");
  EXPECT_EQ(describe(curve->getPoints()), "-4,-6 -10,-2");
  EXPECT_EQ(placeOf(text.get()), "-4,-6");
  // The font size follows the vertical factor of 2 and not the horizontal one of 3, and unlike a
  // side it may end up negative.
  EXPECT_EQ(text->getFont().getSize(), -20);
}

TEST(Graphic, FreesSharedPrimitivesWithItsLastCopyAndLeavesBorrowedOnes) {
  GraphicText borrowed;
  auto curve = makeCurve({{0, 0}}, {});
  const std::weak_ptr<GraphicCurve> watch = curve;
  std::optional<Graphic> first(std::in_place);
  // The curve is moved in, so that the Graphic is its sole owner and `watch` can tell when it is
  // freed.
  first->addCurve(std::move(curve));
  first->addText(&borrowed);

  // Copying a Graphic shares its primitives, so the curve must outlive `first`, and a shift
  // through the copy also moves the borrowed text.
  std::optional<Graphic> copy = first;
  first.reset();
  copy->translate({1, 2});
  EXPECT_EQ(describe(copy->getCurves().at(0)->getPoints()), "1,2");
  copy.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(placeOf(&borrowed), "1,2");
}

TEST(Base64, CodesEveryLengthAndDecodesLeniently) {
  for (const auto& [bytes, text] : {std::pair{"", ""},
                                    {"f", "Zg=="},
                                    {"fo", "Zm8="},
                                    {"foobar", "Zm9vYmFy"},
                                    {"\xFB\xFF\xFE", "+//+"}}) {
    EXPECT_EQ(base64Encode(bytes), text);
    EXPECT_EQ(base64Decode(text), bytes);
  }
  // '-' and '_' read as '+' and '/', the group "Zg.*" gives one byte as "Zg==" does, and the last
  // group needs no padding.
  EXPECT_EQ(base64Decode("-__-Zg.*Zm8"),
            "\xFB\xFF\xFE"
            "ffo");
  // The fifth character stands alone in its group, and its six bits are too few for a byte.
  EXPECT_THROW(base64Decode("Zm9vY"), std::out_of_range);
  EXPECT_THAT([] { base64Decode("Zm\xFFv"); },
              ThrowsMessage<std::runtime_error>(StrEq("Input is not valid base64-encoded data.")));
}

TEST(RasterImage, KeepsItsDataWhenThereIsNothingToLoad) {
  const platform::TemporaryFolder folder;
  platform::writeFile(folder / "empty", "");
  GraphicRasterImage picture({1, 2}, 3, 4);
  EXPECT_TRUE(picture.loadFromBytes({0, 255}));
  EXPECT_FALSE(picture.loadFromBytes({}));
  EXPECT_FALSE(picture.loadFromFile(folder / "missing"));
  EXPECT_FALSE(picture.loadFromFile(folder.path()));
  // An empty file counts as loaded, yet the bytes 0 and 255 from the first load stay, as the end
  // of the test checks.
  EXPECT_TRUE(picture.loadFromFile(folder / "empty"));
  // Reading the one would wait for a writer for ever, and the other is more than a picture holds.
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  EXPECT_FALSE(picture.loadFromFile(folder / "fifo"));
  platform::writeFile(folder / "large", "");
  // Extends the empty file to one byte over the bound without a buffer of that size.
  std::filesystem::resize_file(folder / "large", platform::kLargestPictureBytes + 1);
  EXPECT_FALSE(picture.loadFromFile(folder / "large"));
  EXPECT_THAT(picture.toBytes(), testing::ElementsAre(0, 255));
  EXPECT_EQ(jsonOf(picture), R"([[1,2],3,4,"AP8="])");
}

struct ShotConversion : testing::Test, SampleShot {
  Graphic convert() { return Graphic(&shot, 100); }

  // The view's -1 to 1 becomes 0 to 100 with y turned over: -1,-1 lands on 0,100 and 0,1 on 50,0.
  Geometry::Region2d& triangle = addRegion({{-1, -1}, {1, -1}, {0, 1}});
};

TEST_F(ShotConversion, LeavesDockingEdgesOutOfTheOutline) {
  // Edges count from 1, and edge 3 closes the outline. Leaving out edge 2 splits it into two runs;
  // 0, 4 and 99 match no edge and change nothing.
  const std::pair<std::vector<int>, std::vector<std::string>> cases[] = {
      {{}, {"0,100 100,100 50,0 0,100"}}, {{0, 4, 99}, {"0,100 100,100 50,0 0,100"}},
      {{1}, {"100,100 50,0 0,100"}},      {{2}, {"0,100 100,100", "50,0 0,100"}},
      {{3, 1}, {"100,100 50,0"}},         {{1, 2, 3}, {}}};
  // A region of two points and a null region must add neither a curve nor a polygon.
  addRegion({{0, 0}, {1, 1}});
  shot.getRegions()->addRegion(nullptr);
  for (const auto& [edges, expected] : cases) {
    *triangle.getDockingEdges() = edges;
    const Graphic graphic = convert();
    std::vector<std::string> runs;
    for (const GraphicCurve* run : graphic.getCurves()) runs.push_back(describe(run->getPoints()));
    EXPECT_EQ(runs, expected);
    ASSERT_EQ(graphic.getPolygons().size(), 1u);
    EXPECT_EQ(describe(graphic.getPolygons()[0]->getPoints()), "0,100 100,100 50,0");
  }
}

TEST_F(ShotConversion, PaintsByStyleAndOverrideColour) {
  const auto paint = [&] {
    const Graphic graphic = convert();
    std::string text = jsonOf(graphic.getCurves().at(0)->getPen());
    for (const GraphicPolygon* fill : graphic.getPolygons()) {
      text += ' ' + jsonOf(fill->getBrush().value()) + ' ' + jsonOf(fill->getPen());
    }
    return text;
  };
  EXPECT_EQ(paint(), "[2,[0,0,0,255],0] [[200,100,50,255],0] [0.001,[200,100,50,255],0]");
  triangle.setOverrideColor({1, 2, 3, 255});
  view.setDisplayStyle(Base::ViewDisplayStyle::Translucent);
  // Translucent halves the alpha of the fill's brush and pen, 255 to 127, but leaves the outline
  // opaque.
  EXPECT_EQ(paint(), "[2,[0,0,0,255],0] [[1,2,3,127],0] [0.001,[1,2,3,127],0]");
  view.setDisplayStyle(Base::ViewDisplayStyle::Frame);
  EXPECT_EQ(paint(), "[2,[0,0,0,255],0]");
}

TEST_F(ShotConversion, TakesDefaultsForNoNumberAndRejectsWrongOnes) {
  // Number 1 is the sample's own brush or pen and 2 becomes this null entry, which gives the
  // defaults just as -1 does.
  brushes.addBrush(nullptr);
  pens.addPen(nullptr);
  for (const int none : {-1, 2}) {
    triangle.setBrushNumber(none);
    triangle.setPenNumber(none);
    const Graphic graphic = convert();
    EXPECT_EQ(jsonOf(graphic.getCurves().at(0)->getPen()), "[1,[0,0,0,255],0]");
    EXPECT_EQ(jsonOf(*graphic.getPolygons().at(0)->getBrush()), "[[128,128,128,128],0]");
  }
  for (const auto& [brush, pen] : {std::pair{0, 1}, {-2, 1}, {3, 1}, {1, 0}, {1, 3}}) {
    triangle.setBrushNumber(brush);
    triangle.setPenNumber(pen);
    EXPECT_THROW(convert(), std::out_of_range) << brush << ' ' << pen;
  }
  // The last pair left brush 1 in place, so with pen 1 the point number is all that can throw.
  triangle.setPenNumber(1);
  triangle.addPoint(4);
  EXPECT_THROW(convert(), std::out_of_range);
  EXPECT_TRUE(Graphic(nullptr, 100).getPolygons().empty());
}

}  // namespace
}  // namespace SnapshotLib::test
