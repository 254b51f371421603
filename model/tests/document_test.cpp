/*
 * Takes scenes and shots through the JSON reader and writer, as strings and as files, and compares
 * the resulting text. `reread` sends a piece of JSON through a single record, which shows what the
 * record keeps of malformed input. The other tests cover reported failures, values that JSON
 * cannot hold and randomly damaged documents.
 */
#include <gmock/gmock.h>

#include "model/base/camera.h"
#include "model/io/data_reader.h"
#include "model/io/data_writer.h"
#include "model/json/parser.h"
#include "model/json/writer.h"
#include "platform/base/files.h"
#include "platform/base/temporaries.h"
#include "platform/base/tests/support.h"

namespace SnapshotLib::IO {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Spelled just as the writer prints it, without spaces and with members in its order, because the
// round trip compares text. The empty region and the object without an Id show that unset members
// are left out.
const std::string kScene =
    R"({"Brushes":[[1,2,3,4]],"Pens":[[5,6,7,8,1.5]],"Points":[[0,0,0],[1234.5,-2,3],[0,1,0]],)"
    R"("Objects":[{"Id":"Стена","PartsCount":1,"Pen":1,"Faces":[{"Regions":[1],"Normal":[0,1,0]}],)"
    R"("Parts":[{"Regions":[1]}],"Regions":[{"Brush":1,"Face":1,"Points":[1,2,3],)"
    R"("DockingEdges":[2]},{}],"Overlays":[{"Object":1,"Face":2}]},{"PartsCount":0}],)"
    R"("Properties":[[7,"Heat"]],"Scales":[{"Name":"S","Items":[[-1,1,2,3],[0.5,4,5,6]]}]})";

// The empty list of pens has to come back as an empty list, while the second region has no members
// at all: empty and unset are told apart.
const std::string kShot =
    R"({"Brushes":[[1,2,3,4]],"Pens":[],"Points":[[0.25,-1]],"Regions":[{"Object":1,"Pen":2,)"
    R"("Brush":3,"Face":4,"SourceRegion":5,"Points":[1,1],"DockingEdges":[1]},{}],)"
    R"("Objects":[{"Id":"9","Faces":[{"Regions":[1]}]}]})";

std::string compact(const Base::BaseLibClass& record) {
  std::string text;
  JsonDoc::Writer().writeString(record.serialize(), text);
  return text;
}

template <class Record>
std::string reread(const std::string& json) {
  Record record;
  return compact(*record.deserialize(JsonDoc::Parser().parseString(json)));
}

TEST(Documents, ASceneAndAShotSurviveTheirFilesUnderAnyLocale) {
  // With a comma as the decimal separator, number functions that follow the locale would write
  // 1234.5 as 1234,5 and break the JSON.
  const platform::test::DecimalCommaLocale locale;
  const platform::TemporaryFolder folder;
  const std::unique_ptr<Scene::Scene3D> scene(DataReader::readSceneString(kScene));
  const std::unique_ptr<Shot::Shot2d> shot(DataReader::readShotString(kShot));
  EXPECT_EQ(scene->getPoints()->getPoint(1)->getX(), 1234.5);
  EXPECT_EQ(shot->getRegions()->getRegion(0)->getSourceRegionNumber(), 5);

  DataWriter::writeSceneFile(scene.get(), folder / "scene");
  DataWriter::writeShotFile(shot.get(), folder / "shot");
  // The reader hands over ownership. The temporary unique_ptr lives until the end of the whole
  // expression, so the record still exists while `compact` reads it.
  EXPECT_EQ(compact(*std::unique_ptr<Scene::Scene3D>(DataReader::readSceneFile(folder / "scene"))),
            kScene);
  EXPECT_EQ(compact(*std::unique_ptr<Shot::Shot2d>(DataReader::readShotFile(folder / "shot"))),
            kShot);
}

TEST(Documents, WhatHasTheWrongShapeIsSkipped) {
  // A brush with three numbers instead of four is skipped as a whole and keeps its defaults,
  // whereas a pen takes the numbers that fit and keeps its defaults in the other places.
  EXPECT_EQ(reread<Base::Brush>("[1,2,3]"), "[0,0,0,255]");
  EXPECT_EQ(reread<Base::Pen>(R"([1,"2",3,4,null])"), "[1,0,3,4,1]");
  EXPECT_EQ(reread<Scene::Scene3D>(R"({"Pens":"x"})"), R"({"Pens":[]})");
  EXPECT_EQ(reread<Scene::Object>(R"({"Id":5,"Faces":{}})"), R"({"PartsCount":0})");
  // The first item goes because 4.5 is no whole number, the third because the scale already has an
  // item at 2.
  EXPECT_EQ(reread<Base::Scale>(R"({"Items":[[1,2,3,4.5],[2,1,1,1],[2,9,9,9]]})"),
            R"({"Name":"","Items":[[2,1,1,1]]})");
  // Of the values, the one at 1.5 and the one at -1 are dropped, and so is the region number given
  // as a string.
  EXPECT_EQ(reread<Geometry::VFace>(
                R"({"Regions":[1,"2"],"Normal":1,"Values":[[2,0.5],[1.5,1],[-1,1]]})"),
            R"({"Regions":[1],"Normal":[0,0,0],"Values":[[2,0.5]]})");
  EXPECT_EQ(reread<Base::Camera>(R"({"Position":[1,2,3],"ViewUp":"x","D2":4})"),
            R"({"Position":[1,2,3],"Direction":[1,0,0],"ViewUp":[0,0,0],)"
            R"("InteriorColor":[64,64,64,255],"D1":0.01,"D2":4})");
}

TEST(Documents, FailuresAreReported) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(DataReader::readShotString("{"), nullptr);
  const Scene::Scene3D scene;
  // On Linux /dev/full can be opened, but writing to it fails for lack of space, so this reaches
  // the errors that come after opening.
  EXPECT_THAT([&] { DataWriter::writeSceneFile(&scene, "/dev/full"); },
              ThrowsMessage<std::runtime_error>(HasSubstr("/dev/full")));
  // Broken JSON gives a message and null, while the failed write has announced its path before it
  // throws.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\n! Error: shot JSON invalid\nReading end\n\nWriting: /dev/full\n");

  EXPECT_THAT([] { DataReader::readSceneString(R"({"Brushes":[[0,300,0,0]]})"); },
              ThrowsMessage<std::out_of_range>("green component = 300"));
  EXPECT_THAT([] { DataReader::readShotString(R"({"Pens":[[0,0,0,0,-1]]})"); },
              ThrowsMessage<std::runtime_error>("pen width < 0"));
  // The exit happens in a child process, so the test run goes on. The %s in the name has to appear
  // unchanged in the message, not be taken for a format.
  EXPECT_EXIT(DataReader::readSceneFile("no%sfile"), testing::ExitedWithCode(1),
              "Could not open the file - 'no%sfile'");
}

TEST(Documents, AValueThatCouldNotBeReadBackLeavesTheFileAlone) {
  const platform::TemporaryFolder folder;
  const std::string path = folder / "scene.json";
  const auto scene = Scene::Scene3D::makeEmpty();
  // The scene owns the point; the raw pointer stays valid for the changes below. Both coordinates
  // lie near the limits of a double, yet they are finite and must be written.
  auto* point = new Geometry::Point3d(-1.7e308, 5e-324, 0);
  scene->getPoints()->addPoint(point);
  DataWriter::writeSceneFile(scene.get(), path);
  const auto before = platform::readFile(path);
  for (const double value : {INFINITY, -INFINITY, NAN}) {
    point->setZ(value);
    // The path in the message leads to list Points, first point, third coordinate, which is the z
    // set above.
    EXPECT_THAT([&] { DataWriter::writeSceneFile(scene.get(), path); },
                ThrowsMessage<std::runtime_error>(HasSubstr(path + ": the value at /Points/0/2")));
  }
  EXPECT_EQ(platform::readFile(path), before);
}

TEST(Documents, SurviveDamagedText) {
  // The fixed seed makes a failure repeatable.
  std::mt19937 random(1);
  testing::internal::CaptureStdout();
  for (int i = 0; i < 3000; ++i) {
    try {
      // Text that no longer parses gives null, which delete accepts. Each result is freed before
      // the next document is read, so an exception from the second read leaks no scene.
      delete DataReader::readSceneString(platform::test::mutate(kScene, random));
      delete DataReader::readShotString(platform::test::mutate(kShot, random));
    } catch (const std::exception& error) {
      // Damage may produce numbers out of range, and these are the exceptions allowed for them.
      EXPECT_THAT(error.what(), testing::ContainsRegex("component =|pen width"));
    }
  }
  testing::internal::GetCapturedStdout();
}

}  // namespace
}  // namespace SnapshotLib::IO
