#pragma once

#include <memory>

#include "drawing/image/image.h"

namespace SnapshotLib::Images {

// Sizes in drawing units. An optional region whose size is not positive is left out.
struct ShotImageOptions {
  double titleHeight = 0;
  double scaleWidth = 0;  // also the width of the right-hand column
  double scaleHeight = 0;
  double legendHeight = 0;
  double shotSize = 100;
  double leftShotSize = 0;
  double rightShotSize = 0;
  double margin = 5;
};

// The guide lines over a shot. Outline and guides are circles for a spherical camera, and a square
// with a grid for any other.
enum class ShotRegionPredefinedGraphic : int {
  None,
  Outline,
  Cross,
  OutlineGuides,
  CrossOutlineGuides,
  CrossOutline
};

// The page of one shot:
//
//   title
//   left shot | shot | right shot
//             |      | colour scale
//   legend
//
// Create the optional regions, each at most once, add graphics to any region, then build once.
// Every `shot` is a Shot::Shot2d with its view set; it is read during the call only.
class ShotImage : public Image {
 public:
  ShotImage(const ShotImageOptions& options, void* shot, ShotRegionPredefinedGraphic overlay);

  void createTitleRegion();
  void createLegendRegion();
  void createLeftBasicShotRegion(void* shot, ShotRegionPredefinedGraphic overlay);
  void createRightBasicShotRegion(void* shot, ShotRegionPredefinedGraphic overlay);
  void createScaleRegion(void* shot);

  // Null until created. The image region holds the frame.
  ImageRegion* getImageRegion() const { return imageRegion_.get(); }
  ImageRegion* getShotRegion() const { return shotRegion_.get(); }
  ImageRegion* getTitleRegion() const { return titleRegion_.get(); }
  ImageRegion* getScaleRegion() const { return scaleRegion_.get(); }
  ImageRegion* getLegendRegion() const { return legendRegion_.get(); }
  ImageRegion* getRightBasicShotRegion() const { return rightShotRegion_.get(); }
  ImageRegion* getLeftBasicShotRegion() const { return leftShotRegion_.get(); }

  // Moves the regions to their places, in the order frame, shot, title, left, right, scale, legend.
  void build(bool withFrame);

 private:
  void buildFrame();
  static void setupShotRegion(ImageRegion* region, void* shot, ShotRegionPredefinedGraphic overlay);
  void setupScaleRegion(void* shot);

  std::unique_ptr<ImageRegion> imageRegion_;
  std::unique_ptr<ImageRegion> shotRegion_;
  std::unique_ptr<ImageRegion> rightShotRegion_;
  std::unique_ptr<ImageRegion> leftShotRegion_;
  std::unique_ptr<ImageRegion> titleRegion_;
  std::unique_ptr<ImageRegion> scaleRegion_;
  std::unique_ptr<ImageRegion> legendRegion_;
  ShotImageOptions options_;
};

}  // namespace SnapshotLib::Images
