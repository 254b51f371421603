/*
 * Checks where an image's regions land and what its guides and colour scale contain. layOut
 * creates the regions from the given sizes, puts an empty text into each one that exists, builds
 * the image and reads back where those texts went. countGuides looks at the layer over the shot
 * instead.
 */
#include <gmock/gmock.h>

#include "drawing/image/shot_image.h"
#include "drawing/tests/sample_shot.h"
#include "drawing/tests/support.h"
#include "platform/base/tests/support.h"

namespace SnapshotLib::test {
namespace {

using namespace Drawing;
using namespace Images;
using Overlay = ShotRegionPredefinedGraphic;

struct PageLayout : testing::Test, SampleShot {
  // The page's size, then the corner of each region in drawing order.
  std::string layOut(const ShotImageOptions& options) {
    ShotImage image(options, &shot, Overlay::None);
    image.createLegendRegion();
    image.createScaleRegion(&shot);
    image.createRightBasicShotRegion(&shot, Overlay::None);
    image.createLeftBasicShotRegion(&shot, Overlay::None);
    image.createTitleRegion();
    for (ImageRegion* region :
         {image.getShotRegion(), image.getTitleRegion(), image.getLeftBasicShotRegion(),
          image.getRightBasicShotRegion(), image.getScaleRegion(), image.getLegendRegion()}) {
      // A default text starts at the region's origin, so its place after build is the region's
      // corner on the page.
      Graphic marker;
      marker.addText(std::make_shared<GraphicText>());
      if (region) region->insertBackgroundGraphic(marker);
    }
    image.build(false);
    std::string text = describe({{image.getWidth(), image.getHeight()}}) + ':';
    for (const ImageRegion* region : image.getRegions()) {
      text += ' ' + placeOf(region->getBackgroundGraphic().at(0).getTexts().at(0));
    }
    return text;
  }

  // The curves, ellipses and rectangles over the shot.
  std::vector<size_t> countGuides(int overlay) {
    const ShotImage image({}, &shot, Overlay{overlay});
    const std::vector<Graphic>& layers = image.getShotRegion()->getForegroundGraphic();
    // A lone layer is the shot itself, without an overlay; an overlay that holds no shapes gives
    // three zeros instead.
    if (layers.size() == 1) return {};
    const Graphic& guides = layers.at(1);
    return {guides.getCurves().size(), guides.getElipses().size(), guides.getRects().size()};
  }
};

TEST_F(PageLayout, PlacesEveryRegion) {
  EXPECT_EQ(layOut({}), "110,110: 5,5");
  EXPECT_EQ(layOut({.titleHeight = 110, .shotSize = 500, .margin = 10}), "520,630: 10,120 0,0");
  EXPECT_EQ(layOut({.leftShotSize = 50}), "165,110: 60,5 5,5");
  EXPECT_EQ(layOut({.rightShotSize = 80}), "115,110: 5,5 110,5");
  EXPECT_EQ(layOut({.scaleWidth = 40, .scaleHeight = 60}), "155,110: 5,5 110,5");
  // The width is 5+50+5+100+5+40+5 = 210, and the height is 20 for the title, 5+100+5 for the shot
  // and 8+5 for the legend, 143. The scale goes below the right shot, at 25+40+5 = 70.
  EXPECT_EQ(layOut({20, 40, 60, 8, 100, 50, 40, 5}), "210,143: 60,25 0,0 5,25 165,25 165,70 0,135");
}

TEST_F(PageLayout, DrawsTheGuidesThatSuitTheCamera) {
  const std::vector<size_t> onDisc[] = {{},        {0, 1, 0}, {2, 0, 0}, {0, 4, 0},
                                        {2, 4, 0}, {2, 1, 0}, {0, 0, 0}};
  for (int overlay = 0; overlay < 7; ++overlay) EXPECT_EQ(countGuides(overlay), onDisc[overlay]);
  Base::ViewNormalCamera normal;
  view.setCamera(&normal);
  EXPECT_THAT(countGuides(4), testing::ElementsAre(2, 0, 101));
}

TEST_F(PageLayout, ShowsTheColourScaleInAscendingOrder) {
  // Labels must keep a decimal point even where the locale writes a comma.
  const platform::test::DecimalCommaLocale locale;
  Base::Scale scale;
  scale.setName("Heat");
  scale.addItem(2.5, 255, 0, 0);
  scale.addItem(-1, 0, 0, 255);
  Base::Property property(1, "Load");
  shot.setScale(&scale);
  shot.setProperty(&property);
  ShotImage image({.scaleWidth = 50, .scaleHeight = 100}, &shot, Overlay::None);
  image.createScaleRegion(&shot);

  const Graphic& graphic = image.getScaleRegion()->getBackgroundGraphic().at(0);
  std::vector<std::string> labels;
  for (const GraphicText* text : graphic.getTexts()) {
    labels.push_back(text->getText() + " at " + placeOf(text));
  }
  EXPECT_THAT(labels, testing::ElementsAre("Heat - Load at 0,0", "-1.000000 at 80.025,60",
                                           "2.500000 at 80.025,100"));
  EXPECT_EQ(graphic.getRects().at(1)->getBrush()->getColor().r(), 255);

  // `graphic` refers to the region's own layer, so the scaled positions show through it.
  image.getScaleRegion()->scale(2);
  EXPECT_EQ(placeOf(graphic.getRects().at(1)), "80,160");
  EXPECT_EQ(image.getScaleRegion()->getHeight(), 200);
}

}  // namespace
}  // namespace SnapshotLib::test
