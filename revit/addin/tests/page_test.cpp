// From a host document to the files of a page, without the panel.

#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QImage>
#include <QProcess>
#include <csignal>
#include <numbers>
#include <thread>

#include "drawing/tests/gzip_file.h"
#include "drawing/tests/jpeg_file.h"
#include "drawing/tests/support.h"
#include "platform/base/files.h"
#include "platform/base/temporaries.h"
#include "platform/base/tests/support.h"
#include "revit/addin/shot/point_shot.h"
#include "revit/addin/tests/chart_direction.h"
#include "revit/addin/tests/models.h"

namespace Vantel::Revit::Wendrel {
namespace {

using city::Box;
using Host::XYZ;
using SnapshotLib::Scene::Scene3D;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// A thousandth of a millimetre in feet, by which an eye is kept off the surface it stands on.
constexpr double kOffset = 0.001 / 304.8;
// The angle from the zenith to the horizon, which is the radius of the chart.
constexpr double kQuarterTurn = std::numbers::pi / 2;

std::unique_ptr<Scene3D> sceneOf(const std::string& documentText) {
  // The parsed document is gone once the scene is made, so the scene must hold all it needs.
  return models::sceneOf(*Host::Document::parse(documentText));
}

// Counterclockwise seen from above, in radians. The negative angle undoes a turn.
XYZ turned(const XYZ& p, double angle) {
  return {p.X * std::cos(angle) - p.Y * std::sin(angle),
          p.X * std::sin(angle) + p.Y * std::cos(angle), p.Z};
}

// Boxes, turned as a whole about the vertical. Each has a colour of its own.
struct Site {
  const char* name;
  std::vector<Box> boxes;
  XYZ eye;  // Before the turn.
  double turn = 0;
  std::vector<Box> clearGlass = {};

  // Distinct for the first 400 boxes: box 23 gets green 40 + 3 * 10 = 70 and blue 40 + 1 * 10 =
  // 50. Red stays at 255, by which `compareWithRayCast` knows a plain fill.
  static QRgb colorOf(int box) { return qRgb(255, 40 + box % 20 * 10, 40 + box / 20 % 20 * 10); }

  std::string documentText() const {
    models::Model model;
    for (const Box& box : boxes) model.push_back(models::box(box));
    // Glass comes after the boxes, so that the number of a box here is the one by which `castRay`
    // colours it.
    for (const Box& box : clearGlass) model.push_back(models::box(box, 100));
    for (int i = 0; i < std::ssize(model); ++i) {
      model[i].color = {qRed(colorOf(i)), qGreen(colorOf(i)), qBlue(colorOf(i))};
    }
    return models::documentText(
        models::moved(model, [&](const XYZ& point) { return turned(point, turn); }));
  }

  // Transparent for the sky.
  QRgb castRay(const XYZ& from, const XYZ& direction) const {
    // The ray is turned back in place of turning the boxes, which stay aligned with the axes as
    // the slab test below needs them.
    const XYZ o = turned(from, -turn), d = turned(direction, -turn);
    const city::Point origin{o.X, o.Y, o.Z}, heading{d.X, d.Y, d.Z};
    double nearest = INFINITY;
    QRgb color = 0;
    // Clear glass is not looked at: a ray passes through it to what lies behind.
    for (int i = 0; i < std::ssize(boxes); ++i) {
      double enter = 0, leave = INFINITY;
      for (int axis = 0; axis < 3; ++axis) {
        // Where the ray meets the two planes of this axis, in units of its heading: planes at 5
        // and 25 with a heading of 0.5 from 0 give 10 and 50. For a ray that runs between two
        // planes, a heading of 0 gives infinities of opposite sign, which set no limit.
        const double a = (boxes[i].low[axis] - origin[axis]) / heading[axis];
        const double b = (boxes[i].high[axis] - origin[axis]) / heading[axis];
        // The ray is inside the box from the last entry to the first exit over the three axes.
        // Starting `enter` at 0 rules out boxes behind the eye.
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
      }
      if (enter < leave && enter < nearest) nearest = enter, color = colorOf(i);
    }
    return color;
  }
};

class Page : public testing::Test {
 protected:
  Page() {
    // Style 0 is the filled one, in which the pixels of an area have the colour of its box.
    composer.setShotStyle(0);
    composer.setReflectY(true);
    composer.setSunMap(
        {{.Latitude = 55.751244, .Longitude = -10, .Location = "Тверь", .Dates = {}}});
    composer.setOutputFolder(folder.path());
    composer.setOutputFilename("page");
  }

  void shoot(const Site& site) { shoot(site.documentText(), turned(site.eye, site.turn)); }

  void shoot(const std::string& documentText, const XYZ& eye) {
    // The shot was made from the old scene by reference, so it has to go before that scene is
    // replaced. The order of the members `scene` and `shot` sees to the same at the end of a test.
    shot.reset();
    scene = sceneOf(documentText);
    OmbrixAPI::ShotpointCreationOptions point;
    point.SetPosition(eye);
    shot = std::make_unique<PointShot>(*scene, point, kOffset, composer, probe);
    // The composer must be given the new shot each time, since the one it had has been destroyed.
    composer.setMainShot(shot->get());
  }

  std::string written(const char* extension) {
    composer.write();
    // `value()` throws when the file was not written, which fails the test. Each page overwrites
    // the one before under the same name.
    return platform::readFile(folder / (std::string("page") + extension)).value();
  }

  QImage writtenPicture() {
    // The switch stays on, so later writes in the same test make this file too.
    composer.setJPG(true);
    return QImage::fromData(QByteArray::fromStdString(written(".jpg")));
  }

  // The wall stands to the north-east of the eye. In a page of it, pixel (200, 450) is south-west
  // of the centre and shows sky, while (420, 230) lies on the wall.
  const Site wall{"wall", {{{5, 9, 0}, {25, 10, 10}}}, {0, 0, kOffset}};
  platform::TemporaryFolder folder;
  ShotCreator composer;
  ShotProbe probe;
  std::unique_ptr<Scene3D> scene;
  std::unique_ptr<PointShot> shot;
};

struct Agreement {
  int pixels = 0;
  int plain = 0;  // Not under a line, a label or a blended edge.
  int right = 0;
};

// Above 5 degrees, reading the page by its own scale: north at the top, east on the right.
Agreement compareWithRayCast(const QImage& page, const Site& site, const XYZ& eye) {
  Agreement agreement;
  // A third of the rows and columns is enough. The chart has its centre at (260, 370) and a radius
  // of 250 pixels.
  for (int row = 120; row < 620; row += 3) {
    for (int column = 10; column < 510; column += 3) {
      // The half takes the middle of the pixel. Rows count downwards, so north is the centre less
      // the row: row 120 gives 249.5 / 250 = 0.998.
      const double east = (column + 0.5 - 260) / 250, north = (370 - row - 0.5) / 250;
      const double radius = std::hypot(east, north);
      // The radius grows evenly with the angle from the zenith, so 85 of 90 degrees leaves out
      // what lies lower than 5.
      if (radius > 85.0 / 90) continue;
      ++agreement.pixels;
      // A transparent pixel may carry any colour, so it is set to the 0 by which `castRay` means
      // sky.
      const QRgb pixel = qAlpha(page.pixel(column, row)) == 0 ? 0 : page.pixel(column, row);
      // Box colours are opaque with full red, so anything less belongs to a line, a label or a
      // blend.
      if (pixel != 0 && (qAlpha(pixel) < 255 || qRed(pixel) < 255)) continue;
      ++agreement.plain;
      agreement.right += pixel == site.castRay(eye, directionOfChartPoint({east, north}));
    }
  }
  return agreement;
}

TEST_F(Page, ShowsWhatARayMeetsFirst) {
  const std::vector<Box> street{{{-300, 15, 0}, {300, 45, 20}},
                                {{-280, -50, 0}, {330, -20, 45}},
                                {{-10, 50, 90}, {110, 70, 170}}};
  const Site sites[] = {
      {"courtyard",
       {{{-30, 20, 0}, {30, 40, 50}}, {{30, -20, 0}, {50, 40, 30}}, {{-50, -20, 0}, {-30, 20, 15}}},
       {4, -3, kOffset}},
      {"street, with a raised block that just clears a long roof line", street, {50, 0, kOffset}},
      {"a step from a long wall", street, {37, 14, kOffset}, 0.4},
      {"on a wall", street, {20, 15, 8}},
      {"on a roof", street, {0, 30, 20 + kOffset}, 2},
      {"city", city::makeBoxes(400), {0, 0, kOffset}, 0.4},
      {"under a glass roof",
       {{{40, -20, 60}, {80, 20, 70}}},
       {0, 0, kOffset},
       0,
       {{{-30, -60, 9}, {90, 20, 10}}}},
  };
  for (const Site& site : sites) {
    shoot(site);
    // Read back from the view, so that the rays start where the shot was really taken from. That
    // can differ from the position asked for, as when it lies exactly on a wall.
    const auto& eye = *shot->get()->getView()->getOrientation()->getEyePosition();
    const Agreement agreement =
        compareWithRayCast(writtenPicture(), site, {eye.getX(), eye.getY(), eye.getZ()});
    // Guards the next check, which would mean little if nearly all pixels had been set aside.
    EXPECT_GT(agreement.plain, 0.9 * agreement.pixels) << site.name;
    // Leaves one pixel in a thousand for edges that pass through the middle of a pixel.
    EXPECT_GT(agreement.right, 0.999 * agreement.plain) << site.name;
  }
}

TEST_F(Page, AWallOnTheGroundIsOutlinedAlongItsEdgesOnlyInSmallSteps) {
  shoot({"sheet", {{{5, 9, 0}, {25, 9, 10}}}, {0, 0, kOffset}});
  const auto direction = [&](int number) {
    // Regions number the points from 1, while `getPoint` counts from 0.
    return directionOfChartPoint(*shot->get()->getPoints()->getPoint(number - 1));
  };
  double outlined = 0;
  for (const SnapshotLib::Geometry::Region2d* region : *shot->get()->getRegions()) {
    const std::vector<int>& points = *region->getPoints();
    for (int k = 0; k < std::ssize(points); ++k) {
      // The remainder closes the outline from the last point to the first.
      const double step = direction(points[k]).AngleTo(direction(points[(k + 1) % points.size()]));
      // Two degrees, with a little room for rounding.
      EXPECT_LE(step, 2.001 * kQuarterTurn / 90);
      // Docking edges are also numbered from 1. They are no part of the outline, so their length
      // is left out of the sum.
      if (!std::ranges::count(*region->getDockingEdges(), k + 1)) outlined += step;
    }
  }
  const XYZ corners[] = {{5, 9, 0}, {25, 9, 0}, {25, 9, 10}, {5, 9, 10}};
  double perimeter = 0;
  // A straight edge seen from the eye is an arc of a great circle, as long as the angle between
  // its ends. The eye is so near the origin that the corners serve as directions.
  for (int k = 0; k < 4; ++k) perimeter += corners[k].AngleTo(corners[(k + 1) % 4]);
  EXPECT_NEAR(outlined, 2 * perimeter, 1e-4);  // A box without depth is two faces.
}

TEST_F(Page, TheSlopeUnderTheEyeReachesFromItsPlaneDownToTheHorizon) {
  const std::string slope = R"({"elements": [{"id": 1, "solids": [{"faces": [
    {"loops": [[[-900, -600, -600], [800, -500, -450], [100, 700, 375]]]}]}]}]})";
  // The cross product of two sides of the triangle, both taken from its first corner.
  const XYZ normal = XYZ{1700, 100, 150}.Cross({1000, 1300, 975}).Normalized();
  for (int x = 1; x < 9; ++x) {
    // The height of the triangle's plane above (x, 0), from the condition that the way there from
    // the first corner is square to the normal.
    const double z = -600 - (normal.X * (x + 900) + normal.Y * 600) / normal.Z;
    shoot(slope, {1.0 * x, 0, z + kOffset});
    double highest = 0;
    for (const SnapshotLib::Geometry::Point2d* point : *shot->get()->getPoints()) {
      const XYZ direction = directionOfChartPoint(*point);
      // Each corner of the outline lies on the horizon, where Z is 0, or in the plane through the
      // eye parallel to the slope, where the product with the normal is 0.
      EXPECT_LT(std::min(std::abs(direction.Z), std::abs(direction.Dot(normal))), 1e-4);
      highest = std::max(highest, direction.Z);
    }
    // The steepest direction within a plane rises by the sine of its slope, which for a unit
    // normal is the length of the normal's level part.
    EXPECT_NEAR(highest, std::hypot(normal.X, normal.Y), 1e-3);
  }
}

TEST_F(Page, ACableTooThinForAPixelStillShowsAgainstTheSky) {
  shoot({"cable", {{{40, 60, 80}, {40.01, 60.01, 83}}}, {0, 0, kOffset}});
  // Seen from the origin, the cable is all but an arc between these.
  const XYZ low = XYZ{40.005, 60.005, 80}.Normalized(), high = XYZ{40.005, 60.005, 83}.Normalized();
  // The cable is about 0.014 ft across at a distance of 108 ft, some 0.00013 radians. A pixel
  // spans a quarter turn over 250, or 0.0063, nearly fifty times as much.
  const double length = low.AngleTo(high);
  double nearLow = INFINITY, nearHigh = INFINITY;
  for (const SnapshotLib::Geometry::Region2d* region : *shot->get()->getRegions()) {
    for (const int number : *region->getPoints()) {
      const XYZ direction = directionOfChartPoint(*shot->get()->getPoints()->getPoint(number - 1));
      // The angles to both ends add up to the length of the arc for points on it, and to more for
      // any point beside or beyond it.
      EXPECT_LT(direction.AngleTo(low) + direction.AngleTo(high), length + 1e-4);
      nearLow = std::min(nearLow, direction.AngleTo(low));
      nearHigh = std::min(nearHigh, direction.AngleTo(high));
    }
  }
  // The points must also reach both ends, else a mere piece of the cable would pass.
  EXPECT_LT(nearLow, 1e-4);
  EXPECT_LT(nearHigh, 1e-4);
}

// As a browser would: with every edge smoothed.
QImage renderSvg(const std::string& svg) {
  QProcess renderer;
  // Needs the `rsvg-convert` program. Without it the output is empty and the picture null, which
  // the caller has to check.
  renderer.start("rsvg-convert", {"--background-color=white"});
  renderer.write(QByteArray::fromStdString(svg));
  // Tells the renderer that its input is complete. It would otherwise wait for more and not
  // finish.
  renderer.closeWriteChannel();
  renderer.waitForFinished();
  return QImage::fromData(renderer.readAllStandardOutput());
}

// Of the pixels deep inside an area of one colour in `plain`, the share that `page` shows
// otherwise.
double shareOfSeams(const QImage& page, const QImage& plain) {
  int inside = 0, seams = 0;
  // Starts and ends two pixels inside the chart's square, so that the neighbours looked at below
  // stay within it.
  for (int row = 122; row < 618; ++row) {
    for (int column = 12; column < 508; ++column) {
      const QRgb color = plain.pixel(column, row);
      bool isInside = qAlpha(color) > 0;
      for (int k = 0; k < 25; ++k) {
        // The 25 values of k run through the square of 5 x 5 pixels around this one, with offsets
        // from -2 to 2. One pixel of another colour in it makes this one an edge, where smoothing
        // is expected.
        isInside &= plain.pixel(column + k % 5 - 2, row + k / 5 - 2) == color;
      }
      // `plain` has alpha while the rendered page lies on white, so the red is blended first:
      // black with alpha 127 becomes 255 - 127 = 128.
      const int onWhite = 255 - (255 - qRed(color)) * qAlpha(color) / 255;
      inside += isInside;
      seams += isInside && std::abs(qRed(page.pixel(column, row)) - onWhite) > 4;
    }
  }
  // With no pixel inside, the result is not a number and fails the caller's comparison, as it
  // should.
  return 1.0 * seams / inside;
}

// In the filled style the page is made from what shows alone, so the engine is given nothing.
// Given all, it must leave the page as it is.
TEST_F(Page, InTheFilledStyleTakesNothingFromTheEngine) {
  const Site site{"courtyard under glass",
                  {{{-30, 20, 0}, {30, 40, 50}}, {{30, -20, 0}, {50, 40, 30}}},
                  {4, -3, kOffset},
                  0.3,
                  {{{-20, -10, 12}, {20, 15, 13}}}};
  composer.setSVG(true);
  shoot(site);
  const std::string page = written(".svg");
  // Set before the second shot is made, since the probe is handed over at that point.
  probe.givesEngineAll = true;
  shoot(site);
  EXPECT_EQ(written(".svg"), page);
}

// The chart is drawn once for a run's settings, and each page is given a copy.
TEST_F(Page, EveryPageOfARunHasTheChartOfItsSettings) {
  composer.setSVG(true);
  composer.setPDF(true);  // Writing the PDF leaves the page's primitives flipped.
  const auto sunMapAt = [](double latitude) {
    return ShotCreator::SunMapSettings{
        .Latitude = latitude, .Longitude = 13.4, .Location = "", .Dates = {46194, 46102}};
  };
  composer.setSunMap(sunMapAt(52.5));
  shoot(wall);
  const std::string first = written(".svg");
  // The PDF written by the first call must not have flipped anything that this page or the kept
  // chart still uses.
  EXPECT_EQ(written(".svg"), first);
  composer.setSunMap(sunMapAt(-33.9));
  // Another latitude must bring another chart, so the kept one may serve just for equal settings.
  EXPECT_NE(written(".svg"), first);
  composer.setSunMap(sunMapAt(52.5));
  // Going back to the first settings must give the first page again, byte for byte.
  EXPECT_EQ(written(".svg"), first);
}

TEST_F(Page, TheSvgHasNoSeamsInAWallOrInGlass) {
  // The first loop is the outline of the wall. The six added to it are window openings, 4 wide and
  // 5 high, in three columns and two rows.
  models::Face facade{{{-15, 9, -1}, {15, 9, -1}, {15, 9, 22}, {-15, 9, 22}}};
  for (const double x : {-11, -2, 7}) {
    for (const double z : {3, 13}) {
      facade.push_back({{x, 9, z}, {x + 4, 9, z}, {x + 4, 9, z + 5}, {x, 9, z + 5}});
    }
  }
  const models::Element black{{facade}, 0, {0, 0, 0}}, glass{{facade}, 50, {0, 0, 0}};
  // It lies both before the wall and behind it, which is then painted in several runs.
  const models::Element beam = models::box({{-10, 4, 6}, {-9, 30, 7}});
  composer.setSVG(true);
  // An opaque wall, glass of 50 percent, and the wall with the beam through it.
  for (const models::Model& model : {models::Model{black}, {glass}, {black, beam}}) {
    shoot(documentText(moved(model, [](const XYZ& p) { return turned(p, 0.3); })), {0, 0, 0});
    const QImage svg = renderSvg(written(".svg"));
    // The checks of single pixels that follow need a picture, so the test stops here if the
    // renderer gave none.
    ASSERT_FALSE(svg.isNull());
    EXPECT_LT(shareOfSeams(svg, writtenPicture()), 0.001);
  }
}

TEST_F(Page, TheSwitchesChooseTheFiles) {
  shoot(wall);
  composer.write();
  // With no format switched on, nothing at all is written, not even the icon.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  composer.setPDF(true);
  composer.setSVG(true);
  EXPECT_EQ(writtenPicture().size(), QSize(520, 630));
  // JPG was switched on by `writtenPicture`. The icon comes first, and the rest in a fixed order
  // that does not depend on the order of the switches.
  EXPECT_THAT(composer.getWrittenFiles(), ElementsAre(EndsWith("page.ico"), EndsWith("page.svg"),
                                                      EndsWith("page.jpg"), EndsWith("page.pdf")));
  // The icon holds PNG data in spite of its extension, so the format is named when reading it.
  EXPECT_EQ(QImage(composer.getWrittenFiles()[0].c_str(), "PNG").size(), QSize(210, 210));
}

TEST_F(Page, TheTitleBlockNamesProjectAndSiteUnderAnyLocale) {
  // Set before anything is written, so a number formatted by the locale would get a comma in the
  // lines below.
  const platform::test::DecimalCommaLocale locale;
  shoot(wall);
  composer.setSVG(true);
  composer.setDocumentTitle("A & B");
  // The title block is drawn on request alone.
  EXPECT_THAT(written(".svg"), Not(HasSubstr("Sun map")));
  composer.setCreateLayout(true);
  const std::string svg = written(".svg");
  // The ampersand is escaped for XML. The latitude 55.751244 is rounded to 55.75124, and -10 gets
  // no trailing zeros.
  for (const char* line : {">Sun map<", ">Project: A &amp; B<", ">Solar time type: Average<",
                           ">Location: Тверь<", ">Latitude: 55.75124 Longitude: -10<"}) {
    EXPECT_THAT(svg, HasSubstr(line));
  }
  composer.setViewTitle(QString(100'000, u'Я').toStdString());
  // "View: " takes 6 characters and 294 letters of the title follow, so the line is cut at 300.
  EXPECT_THAT(written(".svg"), HasSubstr(">View: " + QString(294, u'Я').toStdString() + '<'));
}

TEST_F(Page, AContextPictureLiesBehindTheShotAndABadOneIsLeftOut) {
  platform::writeFile(folder / "Sky.SVG",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 1">)"
                      R"(<rect width="1" height="1" fill="blue"/></svg>)");
  platform::writeFile(folder / "damaged.svg", "<svg");
  platform::writeFile(folder / "damaged.png", "\x89PNG");
  shoot(wall);
  for (const std::string name : {"Sky.SVG", "damaged.svg", "damaged.png", "missing.png"}) {
    // The composer goes from one picture to the next, so a picture or an omission left over from
    // the last page would show up here.
    composer.setContextFilepath(folder / name);
    const QImage page = writtenPicture();
    // This pixel is sky, where the picture shows through. If the picture is left out, the pixel is
    // transparent, and the page is written all the same.
    EXPECT_EQ(page.pixel(200, 450), name == "Sky.SVG" ? qRgb(0, 0, 255) : 0) << name;
    EXPECT_EQ(page.pixel(420, 230), Site::colorOf(0)) << name;
    EXPECT_EQ(composer.getOmission().has_value(), name != "Sky.SVG") << name;
  }
}

TEST_F(Page, APictureWhoseRendererIsEndedFromOutsideIsTriedAgainForTheNextPage) {
  // Blurred again and again, so that the renderer is still at work when it is found.
  std::string sky = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 1">)"
                    R"(<filter id="b"><feGaussianBlur stdDeviation="0.01"/></filter>)";
  for (int i = 0; i < 8; ++i)
    sky += R"svg(<rect width="1" height="1" fill="blue" filter="url(#b)"/>)svg";
  platform::writeFile(folder / "sky.svg", sky + "</svg>");
  shoot(wall);
  composer.setContextFilepath(folder / "sky.svg");
  for (const int signal : {SIGTERM, SIGKILL}) {
    // A picture that is remembered as refused starts no renderer.
    std::jthread ender([signal] {
      // A limit for the search, so that the thread ends and the test fails rather than hangs if no
      // renderer starts.
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      std::vector<pid_t> renderers;
      // Looks again without sleeping, since the renderer may be at work for a short time.
      while ((renderers = SnapshotLib::test::runningRenderers()).empty()) {
        if (std::chrono::steady_clock::now() > end) return;
        std::this_thread::yield();
      }
      kill(renderers[0], signal);
    });
    const QImage page = writtenPicture();
    ender.join();
    EXPECT_EQ(page.pixel(200, 450), 0u);
    // `sigabbrev_np` gives the name without its prefix, "TERM" or "KILL", which is why "SIG"
    // stands in the text.
    EXPECT_EQ(composer.getOmission(), "The context picture " + (folder / "sky.svg").string() +
                                          " is left out: the SVG renderer was ended from "
                                          "outside, by SIG" +
                                          sigabbrev_np(signal));
  }
  // Left alone, the same file is drawn, so an end from outside has not been remembered as a
  // refusal of the picture.
  EXPECT_EQ(writtenPicture().pixel(200, 450), qRgb(0, 0, 255));
  EXPECT_FALSE(composer.getOmission());
}

TEST_F(Page, APictureIsJudgedByItsSizeAndFirstBytesAndTellsWhatItLacks) {
  const auto sparse = [&](const char* name, const char* start) {
    platform::writeFile(folder / name, start);
    // Grows the file to 1024 MiB without writing the data, so it takes hardly any room where the
    // file system supports holes.
    std::filesystem::resize_file(folder / name, std::uintmax_t{1} << 30);
  };
  // As large as the next two but told for its content, so the first bytes are judged before the
  // size.
  sparse("noise.png", "");
  sparse("huge.jpg", "\xFF\xD8\xFF\xE0");
  sparse("huge.svg", "<svg");
  platform::writeFile(folder / "photo.svg", "\x89PNG\r\n\x1A\n");
  platform::writeFile(folder / "linked.svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 1">)"
                      R"(<rect width="1" height="1" fill="blue"/><image href="../x.png"/></svg>)");
  const std::pair<const char*, const char*> cases[] = {
      {"noise.png", " is left out: it is neither a PNG nor a JPEG file"},
      {"huge.jpg", " is left out: it has 1024 MiB, more than the 64 MiB that a picture may have"},
      {"huge.svg", " is left out: it has 1024 MiB, more than the 64 MiB that a picture may have"},
      {"photo.svg", " is left out: it is not an SVG file"},
      {"linked.svg",
       " is drawn without the image \"../x.png\": only what the picture holds itself is read"}};
  shoot(wall);
  for (const auto& [name, said] : cases) {
    composer.setContextFilepath(folder / name);
    const QImage page = writtenPicture();
    // The linked picture is still drawn, without its inner image. The comparison is of pointers,
    // which holds for the fifth case because `name` refers to that same array element.
    EXPECT_EQ(page.pixel(200, 450), name == cases[4].first ? qRgb(0, 0, 255) : 0) << name;
    ASSERT_TRUE(composer.getOmission()) << name;
    EXPECT_EQ(*composer.getOmission(), "The context picture " + (folder / name).string() + said);
  }

  // The system would read the path up to the NUL, and find the picture there.
  QImage red(4, 4, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save((folder / "red.png").c_str()));
  // The part before the NUL names a valid red picture, so a path cut there would draw it and leave
  // no omission.
  composer.setContextFilepath((folder / "red.png").string() + '\0' + "x");
  EXPECT_EQ(writtenPicture().pixel(200, 450), 0u);
  // The NUL is told as a backslash and a zero, so that the text shows the whole path.
  EXPECT_EQ(composer.getOmission(), "The context picture " + (folder / "red.png").string() +
                                        "\\0x is left out: a path with a NUL names no file");
}

// This thread, while it lives, without the power that root has to read what permissions forbid.
class WithinPermissions {
 public:
  WithinPermissions() {
    // The header's pid of 0 stands for the calling thread, so other threads keep their powers.
    syscall(SYS_capget, &header_, kept_);
    __user_cap_data_struct within[2] = {kept_[0], kept_[1]};
    // Just the effective set is reduced. The permitted set keeps both capabilities, without which
    // the destructor could not take them back.
    within[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
    syscall(SYS_capset, &header_, within);
  }
  ~WithinPermissions() { syscall(SYS_capset, &header_, kept_); }
  // A copy would restore the capabilities a second time, perhaps while the first object still
  // needs them gone.
  WithinPermissions(const WithinPermissions&) = delete;
  WithinPermissions& operator=(const WithinPermissions&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct kept_[2]{};
};

TEST_F(Page, APictureThatIsNoReadableFileIsLeftOutForWhatItIs) {
  namespace fs = std::filesystem;
  QImage red(4, 4, QImage::Format_RGB32);
  red.fill(Qt::red);
  const std::string sky = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 1">)"
                          R"(<rect width="1" height="1" fill="blue"/></svg>)";
  // Both a PNG and an SVG name are tried, and the reason told must be the same for either.
  for (const char* extension : {".png", ".svg"}) {
    const fs::path unreadable = folder / (std::string("unreadable") + extension);
    if (extension == std::string(".png")) {
      ASSERT_TRUE(red.save(unreadable.c_str(), "PNG"));
    } else {
      platform::writeFile(unreadable, sky);
    }
    fs::permissions(unreadable, fs::perms::none);
    const fs::path fifo = folder / (std::string("fifo") + extension);
    // Opening a FIFO for reading waits for a writer, and there is none, so the kind of file has to
    // be found out without such an open.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folderPicture = folder / (std::string("folder") + extension);
    fs::create_directory(folderPicture);
    const fs::path device = folder / (std::string("device") + extension);
    fs::create_symlink("/dev/null", device);
    const fs::path loop = folder / (std::string("loop") + extension);
    // The link points to its own name, so following it does not end.
    fs::create_symlink(loop.filename(), loop);
    const std::pair<fs::path, const char*> cases[] = {
        {unreadable, "Permission denied"},
        {fifo, "it is a FIFO, not a regular file"},
        {folderPicture, "Is a directory"},
        {device, "it is a device, not a regular file"},
        {loop, "Too many levels of symbolic links"},
        {folder / (std::string("missing") + extension), "there is no such file"}};
    shoot(wall);
    // Made after the files and the shot, so that it covers the reading of the pictures. Without
    // it, root would read the file that has no permissions.
    const WithinPermissions within;
    for (const auto& [path, said] : cases) {
      composer.setContextFilepath(path);
      EXPECT_EQ(writtenPicture().pixel(200, 450), 0u) << path;
      EXPECT_EQ(composer.getOmission(),
                "The context picture " + path.string() + " is left out: " + said);
    }
  }
}

TEST_F(Page, AContextPicturePathLongerThanTheSystemReadsIsCutInItsOmission) {
  shoot(wall);
  // A path the system reads, though one of its names is too long, is told whole.
  const std::string longest = "/" + std::string(PATH_MAX - 2, 'a');
  const std::string beyond = "/" + std::string(9'000'000, 'a') + ".png";
  // The longer path is told by its first 59 characters and an ellipsis, 60 in all.
  const std::pair<std::string, std::string> cases[] = {{longest, longest},
                                                       {beyond, "/" + std::string(58, 'a') + "…"}};
  for (const auto& [path, told] : cases) {
    composer.setContextFilepath(path);
    EXPECT_EQ(writtenPicture().pixel(200, 450), 0u);
    EXPECT_EQ(composer.getOmission(),
              "The context picture " + told + " is left out: File name too long");
  }
}

// A picture of 64 x 64 pixels of one colour, coded in progressive scans: those that libjpeg's own
// script makes, or a grey one in `scans` of 64 or more, with a restart marker after each block.
std::string progressiveJpeg(J_COLOR_SPACE space, int scans = 0) {
  // One sample for each component of the colour space, of which the first is 200 and the others 0.
  std::vector<JSAMPLE> pixel(space == JCS_GRAYSCALE ? 1 : space == JCS_CMYK ? 4 : 3, 0);
  pixel[0] = 200;
  // The first pass over the mean of each block is refined a bit at a time, then each other
  // coefficient comes in a scan of its own.
  std::vector<jpeg_scan_info> script;
  if (scans > 0) {
    // One scan for the first pass and 63 for the other coefficients make 64, and each refinement
    // adds one: 65 scans need 1 refinement. This is why `scans` must be 0 or at least 64.
    const int refinements = scans - 64;
    script.push_back({1, {0}, 0, 0, 0, refinements});
    for (int bit = refinements; bit > 0; --bit) script.push_back({1, {0}, 0, 0, bit, bit - 1});
    for (int k = 1; k < 64; ++k) script.push_back({1, {0}, k, k, 0, 0});
  }
  return SnapshotLib::test::jpegOf(pixel, space, 64, [&](jpeg_compress_struct& jpeg) {
    jpeg_simple_progression(&jpeg);
    // An empty script leaves the progression that the library has just set up.
    if (script.empty()) return;
    jpeg.restart_interval = 1;
    // The library gets a pointer, so the script has to live until the compression is done. It
    // does, as that happens within this return statement.
    jpeg.scan_info = script.data();
    jpeg.num_scans = static_cast<int>(script.size());
  });
}

TEST_F(Page, AJpegOfMoreScansThanCommonOnesIsLeftOutAloneAndInsideAnSvg) {
  const std::string tooMany =
      " is left out: it has 65 scans, more than the 64 that a JPEG may have";
  // Without a text, the picture must be drawn and nothing told. The cases lie on both sides of the
  // limit: 64 scans pass and 65 do not.
  const std::pair<std::string, const char*> cases[] = {
      {progressiveJpeg(JCS_RGB), nullptr},
      {progressiveJpeg(JCS_GRAYSCALE), nullptr},
      {progressiveJpeg(JCS_CMYK), nullptr},
      // A scan's marker inside a comment starts no scan.
      {progressiveJpeg(JCS_GRAYSCALE, 64).insert(2, "\xFF\xFE\0\x04\xFF\xDA", 6), nullptr},
      {progressiveJpeg(JCS_GRAYSCALE, 65), tooMany.c_str()}};
  shoot(wall);
  for (const auto& [jpeg, said] : cases) {
    platform::writeFile(folder / "photo.jpg", jpeg);
    composer.setContextFilepath(folder / "photo.jpg");
    EXPECT_EQ(writtenPicture().pixel(200, 450) == 0, said != nullptr) << said;
    EXPECT_EQ(composer.getOmission(),
              said ? std::optional("The context picture " + (folder / "photo.jpg").string() + said)
                   : std::nullopt);
  }
  // The picture of 65 scans once more, now as data within an SVG, where the same limit must hold.
  platform::writeFile(
      folder / "photo.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><image width="10" )"
      R"(height="10" href="data:image/jpeg;base64,)" +
          QByteArray::fromStdString(cases[4].first).toBase64().toStdString() + R"("/></svg>)");
  composer.setContextFilepath(folder / "photo.svg");
  EXPECT_EQ(writtenPicture().pixel(200, 450), 0u);
  EXPECT_THAT(
      composer.getOmission(),
      testing::Optional(EndsWith("it has 65 scans, more than the 64 that a JPEG may have")));
}

std::string inSvg(const std::string& jpeg) {
  // The JPEG goes in as base64 data, since a linked file would not be read. The image fills the
  // whole drawing, so its colour reaches the pixel that is checked.
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><image width="10" )"
         R"(height="10" href="data:image/jpeg;base64,)" +
         QByteArray::fromStdString(jpeg).toBase64().toStdString() + R"("/></svg>)";
}

// What the check of a JPEG accepts, every page draws, and what it refuses for its size it tells
// as such, alone and inside an SVG.
TEST_F(Page, AJpegIsDrawnWhereverTheCheckAcceptsItAndToldTooLargeWhereItDoesNot) {
  // Both accepted cases are this red square with something put into or before its segments.
  const std::string red = SnapshotLib::test::jpegOf({255, 0, 0}, JCS_RGB, 64);
  // The segment's data runs 8 bytes past the length that it states.
  const std::string shortExif = std::string(
                                    "\xFF\xD8\xFF\xE1\0\x10"
                                    "Exif\0\0",
                                    12) +
                                std::string(16, '\x11') + red.substr(2);
  // The coefficients of all scans take 2 bytes for each of 3 x 13,500 x 13,500 samples.
  const std::string tooLarge =
      SnapshotLib::test::jpegOf({255, 0, 0}, JCS_RGB, 13'500, [](jpeg_compress_struct& jpeg) {
        for (int component = 0; component < 3; ++component) {
          // Keeps all three components at full size. With the colour at half width and height, as
          // is the library's default, the coefficients would take half as much and stay under the
          // limit.
          jpeg.comp_info[component].h_samp_factor = jpeg.comp_info[component].v_samp_factor = 1;
        }
        jpeg_simple_progression(&jpeg);
      });
  // 2 * 3 * 13,500 * 13,500 is 1,093,500,000 bytes, just over the 1,073,741,824 of 1024 MiB.
  const std::string refused = "decoding it takes more than the 1024 MiB that a JPEG may take";
  const std::pair<std::string, const char*> cases[] = {
      {std::string(red).insert(2, 1, '\0'), nullptr},
      {shortExif, nullptr},
      {tooLarge, refused.c_str()}};
  shoot(wall);
  for (const auto& [jpeg, said] : cases) {
    for (const bool alone : {true, false}) {
      const std::filesystem::path path = folder / (alone ? "photo.jpg" : "photo.svg");
      platform::writeFile(path, alone ? jpeg : inSvg(jpeg));
      composer.setContextFilepath(path);
      const QRgb pixel = writtenPicture().pixel(200, 450);
      if (said) {
        EXPECT_EQ(pixel, 0u);
        EXPECT_THAT(composer.getOmission(),
                    testing::Optional(testing::AllOf(
                        testing::StartsWith("The context picture " + path.string() +
                                            (alone ? " is left out: " : " is drawn without ")),
                        EndsWith(said))));
      } else {
        // JPEG does not keep colours exactly, so the red is checked within a few steps.
        EXPECT_GT(qRed(pixel), 250) << alone;
        EXPECT_LT(qGreen(pixel), 5) << alone;
        EXPECT_EQ(composer.getOmission(), std::nullopt);
      }
    }
  }
}

TEST_F(Page, ACompressedSvgIsToldByItsContentWhateverItsName) {
  const std::string sky = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 1">)"
                          R"(<rect width="1" height="1" fill="blue"/></svg>)";
  shoot(wall);
  for (const char* name : {"sky.svgz", "sky.svg", "sky"}) {
    // The same compressed bytes under three names, of which just the first says that they are
    // compressed.
    platform::writeFile(folder / name, SnapshotLib::test::gzipped(sky));
    composer.setContextFilepath(folder / name);
    EXPECT_EQ(writtenPicture().pixel(200, 450), qRgb(0, 0, 255)) << name;
    EXPECT_EQ(composer.getOmission(), std::nullopt) << name;
  }
  // The other way round: plain text under the name of a compressed file.
  platform::writeFile(folder / "sky.svgz", sky);
  composer.setContextFilepath(folder / "sky.svgz");
  EXPECT_EQ(writtenPicture().pixel(200, 450), qRgb(0, 0, 255));
}

TEST(SceneBuilding, TakesSolidsOneInstanceDeepWithABrushPerFace) {
  // Element 4 has an outline with an empty loop beside it, a face with nothing but an empty loop,
  // and an instance that holds a second one. The instance stands 7 above the origin.
  const auto scene = sceneOf(R"({
    "materials": [{"id": 1, "color": [1, 2, 3], "transparency": 75}],
    "elements": [
      {"id": 2},
      {"id": 3, "geometry": [{"curve": {"start": [0, 0, 0], "end": [1, 0, 0]}}]},
      {"id": 4,
       "solids": [{"faces": [{"loops": [[[0, 0, 0], [1, 0, 0], [0, 1, 0]], []]}, {"loops": [[]]}]}],
       "geometry": [{"instance": {
         "origin": [0, 0, 7],
         "solids": [{"faces": [{"material": 1, "loops": [[[0, 0, 0], [1, 0, 0], [0, 1, 0]]]}]}],
         "geometry": [{"instance": {
           "solids": [{"faces": [{"material": 1, "loops": [[[0, 0, 0], [1, 0, 0], [0, 1, 0]]]}]}]}}]
       }}]}]})");
  ASSERT_EQ(scene->getObjects()->size(), 2);
  const SnapshotLib::Scene::Object& object = *scene->getObjects()->getObject(1);
  EXPECT_EQ(object.getId(), "4");
  ASSERT_EQ(object.getRegions()->size(), 4);
  // Faces without a material share the default brush 1, and material 1 gets the next number.
  EXPECT_EQ(object.getRegions()->getRegion(0)->getBrushNumber(), 1);
  EXPECT_EQ(object.getRegions()->getRegion(3)->getBrushNumber(), 2);
  // `getBrush` counts from 0, so this is brush number 2. A transparency of 75 percent leaves a
  // quarter of 255, 63.75, cut to 63.
  EXPECT_EQ(scene->getBrushes()->getBrush(1)->getAlpha(), 63);
  // The triangle is drawn at height 0, so the 7 comes from the origin of its instance.
  EXPECT_EQ(scene->getPoints()->getPoint(11)->getZ(), 7);
}

}  // namespace
}  // namespace Vantel::Revit::Wendrel
