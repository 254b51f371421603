/*
 * Checks the actors that ViewBuilder makes for scenes and shots, and the images that Viewer
 * renders from a shot. The fixture holds two triangles of one brush and one pen; actors are boiled
 * down to colour, opacity and line width and compared in order, fills before outlines. Shots go on
 * reading the tripod's view, so a display style set after the shot still takes effect.
 */
#include "engine/viewer/viewer.h"

#include <gmock/gmock.h>
#include <vtkImageData.h>
#include <vtkMapper.h>
#include <vtkPNGReader.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>

#include "engine/projection/shot_creator.h"
#include "engine/tests/in_empty_folder.h"
#include "engine/tests/scenes.h"
#include "engine/viewer/view_builder.h"

namespace SnapshotLib::test {
namespace {

using Base::ViewDisplayStyle;
using testing::ElementsAre;
using View::ViewBuilder;
using View::Viewer;

// The red of each actor, from 0 to 255, its opacity and its line width.
using Look = std::tuple<int, double, float>;

std::vector<Look> looksOf(const vtkSmartPointer<vtkActorCollection>& actors) {
  std::vector<Look> looks;
  // The collection keeps its own cursor, which has to be rewound before each walk; a null actor
  // ends the walk.
  actors->InitTraversal();
  while (vtkActor* actor = actors->GetNextActor()) {
    vtkProperty* look = actor->GetProperty();
    // VTK holds colours as fractions, so the value is scaled back and rounded to the whole number
    // it was set from.
    looks.emplace_back(std::lround(look->GetColor()[0] * 255), look->GetOpacity(),
                       look->GetLineWidth());
  }
  return looks;
}

// Two red triangles with a pen three pixels wide, to the left and to the right of the eye.
class Viewers : public InEmptyFolder {
 protected:
  Viewers() {
    addOneSidedFace(*scene_, object_, {{0.1, -1, 1}, {3, 0, 1}, {0.1, 1, 1}});
    // The helper had given this face brush 2. With brush 1 on both, a single fill actor is
    // expected.
    addOneSidedFace(*scene_, object_, {{-0.1, 1, 1}, {-3, 0, 1}, {-0.1, -1, 1}}).setBrushNumber(1);
    *scene_->getBrushes()->getBrush(0) = {255, 0, 0, 255};
    *scene_->getPens()->getPen(0) = {9, 0, 0, 51, 3};
  }

  ScenePtr scene_ = makeScene();
  Scene::Object& object_ = addObject(*scene_);
  Tripod tripod_;
};

TEST_F(Viewers, GroupRegionsByBrushAndFollowTheDisplayStyle) {
  // The pen's alpha of 51 gives the opacity 51 / 255 = 0.2.
  const Look fill{255, 1, 1}, outline{9, 0.2, 3};
  EXPECT_THAT(looksOf(ViewBuilder::createSceneView(scene_.get())), ElementsAre(fill, outline));

  const auto shot = tripod_.shoot(*scene_);
  tripod_.view.setDisplayStyle(ViewDisplayStyle::Frame);
  EXPECT_THAT(looksOf(ViewBuilder::createShotView(shot.get())), ElementsAre(outline));
  tripod_.view.setDisplayStyle(ViewDisplayStyle::Translucent);
  EXPECT_THAT(looksOf(ViewBuilder::createShotView(shot.get())),
              ElementsAre(Look{255, 0.5, 1}, outline));

  shot->setView(nullptr);
  const auto actors = ViewBuilder::createShotView(shot.get());
  EXPECT_THAT(looksOf(actors), ElementsAre(fill, outline));
  // The last actor is the outline, and bound 5 is its greatest z.
  EXPECT_DOUBLE_EQ(actors->GetLastActor()->GetMapper()->GetBounds()[5], 0.2);  // The top layer.
}

TEST_F(Viewers, DrawNoneInBlackAndRefuseOtherBadNumbers) {
  const Look black{0, 1, 1};
  object_.setPenNumber(-1);
  object_.getRegions()->getRegion(1)->setBrushNumber(-1);
  // The black fill comes first although its region is the second one.
  const auto expected = ElementsAre(black, Look{255, 1, 1}, black);
  EXPECT_THAT(looksOf(ViewBuilder::createSceneView(scene_.get())), expected);
  EXPECT_THAT(looksOf(ViewBuilder::createShotView(tripod_.shoot(*scene_).get())), expected);
  // There is one pen, number 1, and -1 stands for none. These are the nearest numbers that are
  // neither.
  for (const int number : {-2, 0, 2}) {
    object_.setPenNumber(number);
    EXPECT_THROW(ViewBuilder::createSceneView(scene_.get()), std::out_of_range);
  }
}

TEST_F(Viewers, BreakOutlinesAtDockingEdges) {
  Geometry::Region& region = *object_.getRegions()->getRegion(0);
  const auto runs = [&] {
    const auto data = Algorithm::ShotCreator::getRegionLinePolyData(&region, scene_->getPoints());
    std::vector<std::vector<double>> heights(data->GetNumberOfCells());
    for (size_t run = 0; run < heights.size(); ++run) {
      // GetCell may reuse one cell object from call to call, so the ids are read before the next
      // cell is fetched.
      for (const vtkIdType id : *data->GetCell(run)->GetPointIds()) {
        heights[run].push_back(data->GetPoint(id)[1]);
      }
    }
    return heights;
  };
  // Without docking edges the outline is one line that returns to its first point.
  EXPECT_THAT(runs(), ElementsAre(ElementsAre(-1, 0, 1, -1, -1)));
  // Edge 2 runs from the second point to the third, from height 0 to 1. Leaving it out splits the
  // outline in two.
  region.addDockingEdge(2);
  EXPECT_THAT(runs(), ElementsAre(ElementsAre(-1, 0), ElementsAre(1, -1)));
}

TEST_F(Viewers, PictureAShotInAFileOrInMemory) {
  const auto shot = tripod_.shoot(*scene_);
  // With a file name the picture goes to the file and the returned bytes are empty. The scale of 2
  // turns 100 pixels into 200.
  EXPECT_TRUE(Viewer::createImageFromShot(shot.get(), "a.png", 100, 100, 0, 2, 12, true).empty());
  vtkNew<vtkPNGReader> reader;
  reader->SetFileName("a.png");
  reader->Update();
  vtkImageData* image = reader->GetOutput();
  ASSERT_EQ(image->GetDimensions()[0], 200);
  const auto colorAt = [image](int x, int y) {
    const auto* pixel = static_cast<unsigned char*>(image->GetScalarPointer(x, y, 0));
    return std::vector<int>(pixel, pixel + 3);
  };
  EXPECT_THAT(colorAt(140, 110), ElementsAre(testing::Gt(240), 0, 0));
  EXPECT_THAT(colorAt(195, 195), ElementsAre(255, 255, 255));

  // The cast gives both elements one type, which the braced list needs. A null shot still yields a
  // picture.
  for (Shot::Shot2d* subject : {shot.get(), static_cast<Shot::Shot2d*>(nullptr)}) {
    const auto png = Viewer::createImageFromShot(subject, "", 50, 50, 0, 1, 0, false);
    EXPECT_THAT(std::string(png.begin(), png.end()), testing::StartsWith("\x89PNG"));
  }
  EXPECT_THROW(Viewer::createImageFromShot(shot.get(), "no/a.png", 50, 50, 0, 1, 0, true),
               std::runtime_error);
}

}  // namespace
}  // namespace SnapshotLib::test
