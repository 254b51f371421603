/*
 * Drives shots from the add-in's own panel and checks them from outside: the statuses shown, the
 * log, the message boxes and the files in the output folder. A test places points, presses a
 * button that starts a run, and then handles events until the run has ended, since the worker
 * needs this thread to answer its calls of the panel. Events handled in between feed the recorded
 * lists and call the hooks with which a test can make a run fail at a chosen status. The recorded
 * lists grow over a whole test, so one that shoots twice must clear them or count both runs.
 */
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <map>
#include <sstream>

#include "revit/addin/tests/running_add_in.h"

namespace Lumivar::test {
namespace {

using testing::AllOf;
using testing::AnyOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

class AddInRun : public RunningAddIn {
 protected:
  AddInRun() { startInYard(); }

  // Returns while the run is still going on. A test must handle events, mostly through
  // awaitEndOfRun(), before it looks at results.
  void startShootingAll() { press("selectCameras", {clicking("makeShots")}); }

  // The texts on the SVG page of the view's last point.
  std::string shootLast() {
    // Without this, at(0) below would find the page of an earlier shot. When the run writes
    // nothing, at(0) throws and the test fails.
    writtenShots.clear();
    press("makeLastShot");
    awaitEndOfRun();
    const std::string page = platform::readFile(writtenShots.at(0).at(1)).value();
    // Each tag goes together with the white space before it, so texts of neighbouring elements end
    // up in one run that HasSubstr can search.
    return QString::fromStdString(page).remove(QRegularExpression("\\s*<[^>]*>")).toStdString();
  }

  void setCustomSite(const char* latitude, const char* longitude) {
    control<QComboBox>("location").setCurrentIndex(1);
    control<QLineEdit>("latitude").setText(latitude);
    control<QLineEdit>("longitude").setText(longitude);
  }

  // Puts a folder in the way of a file of the point being shot, for each status given.
  void obstructAt(std::map<std::string, std::string> extensionAtStatus) {
    // The map is captured by value, because the hook is called long after this function has
    // returned.
    onStatus = [=, this](const std::string& status) {
      const auto obstructed = extensionAtStatus.find(status);
      if (obstructed == extensionAtStatus.end()) return;
      // While a point is being shot the folder holds a hidden file for it. The names are sorted
      // and a dot comes before letters, so that file is first even when earlier shots are there.
      // Dropping its dot and changing its extension gives the path the shot will want, such as
      // b_….svg, and a folder at that path makes the writing fail.
      const std::string hiddenClaim = outputFiles().front();
      fs::create_directory((out / hiddenClaim.substr(1)).replace_extension(obstructed->second));
    };
  }
  void obstructSvgAt(const std::string& status) { obstructAt({{status, ".svg"}}); }

  Strings regularOutputFiles() const {
    Strings files = outputFiles();
    // This leaves out the folders that obstructAt() has put in the way.
    std::erase_if(files, [&](const std::string& name) { return !fs::is_regular_file(out / name); });
    return files;
  }

  std::string logCodes() const {
    std::string codes;
    // "SC98 Active project: Yard" gives "SC98 ". For a line without a space, find() gives npos,
    // and npos + 1 wraps to 0, so the line adds nothing.
    for (const std::string& line : logLines()) codes += line.substr(0, line.find(' ') + 1);
    return codes;
  }
};

TEST_F(AddInRun, ShootsEachPointAndTellsHowFarItIs) {
  // The text has no time before it, so logLines() would fail on it. The run must therefore have
  // replaced the old log of the same day, not added to it.
  putBesideAddIn("Log/" + QDate::currentDate().toString("dd_MM_yy").toStdString() + "-log.txt",
                 "from the last start");
  std::vector<int> progress;
  connect(&control<QProgressBar>("progress"), &QProgressBar::valueChanged, this,
          [&](int value) { progress.push_back(value); });
  pick("pickShotpoints", {{2, 2, 0}, {6, 2, 0}});
  startShootingAll();
  // No event has been handled since the press, so the buttons must already be disabled when the
  // run is started, not by its first status.
  for (const char* button : {"makeLastShot", "selectCameras", "selectNewCameras", "browseShots"}) {
    EXPECT_FALSE(control<QWidget>(button).isEnabled()) << button;
  }
  progress.clear();
  awaitEndOfRun();

  // A status is recorded just before a call from the worker is delivered, so the first one is the
  // empty status that was there before the run.
  EXPECT_THAT(statuses, ElementsAre("Status: ", "Status: Shot 1 of 2 processing",
                                    "Status: Shot 1 of 2 saving", "Status: Done",
                                    "Status: Shot 2 of 2 processing", "Status: Shot 2 of 2 saving",
                                    "Status: Done"));
  EXPECT_THAT(progress, Contains(100));
  EXPECT_EQ(control<QProgressBar>("progress").value(), 0);
  // SC98 to SC101 come once in a run, the other six once for each point.
  EXPECT_EQ(logCodes(),
            "SC98 SC99 SC100 SC101 SC104 SC102 SC103 SC105 SC106 SC107 "
            "SC104 SC102 SC103 SC105 SC106 SC107 ");
  EXPECT_THAT(logLines(), Contains("SC102 Shot output folder: " + out.string()));
  EXPECT_THAT(outputFiles(),
              AllOf(SizeIs(6), Each(MatchesRegex(R"(Camera-[12]_[0-9]{6}_[0-9]{6}\....)"))));
  ASSERT_THAT(writtenShots, SizeIs(2));
  EXPECT_THAT(writtenShots[1], ElementsAre(EndsWith(".ico"), EndsWith(".svg"), EndsWith(".jpg")));
  EXPECT_THAT(messages, IsEmpty());
}

TEST_F(AddInRun, PutsThePanelsSettingsOnThePage) {
  placeNamedPoints({"first", "last"});
  // The button is a switch: after this press a shot consists of an .ico and an .svg only, as the
  // file list below shows.
  press("exportJpg");
  EXPECT_THAT(shootLast(), AllOf(HasSubstr("Project: Yard"), HasSubstr("Location: Berlin"),
                                 HasSubstr("Latitude: 52.52 Longitude: 13.405"),
                                 HasSubstr("Solar time type: True")));
  EXPECT_THAT(outputFiles(), ElementsAre(MatchesRegex("last_.*ico"), MatchesRegex("last_.*svg")));

  // Spaces around a number are ignored and an exponent is understood: 1.51e2 is shown as 151.
  setCustomSite(" -34 ", "1.51e2");
  const std::string page = shootLast();
  EXPECT_THAT(page, AllOf(HasSubstr("Location: Custom"), HasSubstr("Latitude: -34 Longitude: 151"),
                          HasSubstr("22.04")));

  // Only this box and the createSubstrate button change between the two shots, so the loss of the
  // 22.04 and project texts must come from them.
  control<QComboBox>("path3").clearEditText();
  press("createSubstrate");
  EXPECT_THAT(shootLast(),
              AllOf(HasSubstr("22.10"), Not(HasSubstr("22.04")), Not(HasSubstr("Project"))));
}

TEST_F(AddInRun, ShootsAnEmptyModelAndLogsEachLineOfItsTitle) {
  // In the raw string \n is still an escape for the JSON parser, so the title has a real line
  // break. Its second line stands in the log without a code.
  open(R"({"title": "Two\nlines", "site": {"name": "", "latitude": 78, "longitude": 15},
           "elements": []})");
  placeNamedPoints({"a"});
  EXPECT_THAT(shootLast(), HasSubstr("Latitude: 78"));
  EXPECT_THAT(logLines(), AllOf(Contains("SC98 Active project: Two"), Contains("lines")));
}

TEST_F(AddInRun, RefusesASiteThatIsNotOnTheGlobe) {
  placeNamedPoints({"a"});
  const std::array<const char*, 3> cases[] = {
      {"90.5", "0", "E104. Latitude must be a number from -90 to 90, but is \"90.5\"."},
      {"0", "-181", "E104. Longitude must be a number from -180 to 180, but is \"-181\"."},
      {"-", "0", "E104. Latitude must be a number from -90 to 90, but is \"-\"."},
      {"0", "", "E104. Longitude must be a number from -180 to 180, but is empty."}};
  for (const auto& [latitude, longitude, message] : cases) {
    setCustomSite(latitude, longitude);
    press("makeLastShot");
    EXPECT_FALSE(isRunning());
    // Taking the messages out leaves the list empty, so each case sees its own message and no
    // other.
    EXPECT_THAT(std::exchange(messages, {}), ElementsAre(EndsWith(message)));
    EXPECT_THAT(logLines().back(), StartsWith("E104 L"));
  }
  EXPECT_THAT(outputFiles(), IsEmpty());

  // Both bounds belong to the allowed range.
  setCustomSite("-90", "180");
  EXPECT_THAT(shootLast(), HasSubstr("Latitude: -90 Longitude: 180"));

  setCustomSite("", "");
  press("makeLastShot");
  EXPECT_EQ(control<QLabel>("status").text(), "Status: ") << "the last run's is gone";
}

TEST_F(AddInRun, RefusesADateThatCanHaveNoPath) {
  placeNamedPoints({"a"});
  control<QComboBox>("path3").setEditText("22.04.0050");
  press("makeLastShot");
  EXPECT_FALSE(isRunning());
  EXPECT_THAT(messages, ElementsAre(EndsWith("from 100 to 9999, but is 50.")));
}

TEST_F(AddInRun, AsksForAFolderWhenThereIsNone) {
  QLineEdit& box = control<QLineEdit>("outputFolder");
  box.setText((out / "gone").c_str());
  press("makeLastShot", {choose(out)});
  EXPECT_EQ(box.text().toStdString(), out);
  EXPECT_FALSE(isRunning()) << "there is no point";

  placeNamedPoints({"a"});
  box.clear();
  // The first answer clicks in the camera dialog, the second cancels the folder chooser that
  // follows because the box is empty. A cancelled choice starts no run and logs nothing.
  press("selectCameras", {clicking("makeShots"), &QDialog::reject});
  EXPECT_FALSE(isRunning());
  EXPECT_THAT(logLines(), IsEmpty());

  press("chooseOutputFolder", {choose(out)});
  EXPECT_THAT(shootLast(), HasSubstr("Sun map"));
}

TEST_F(AddInRun, KeepsEveryShotAndStaysInTheFolder) {
  placeNamedPoints({"../up", "twin", "twin", "twin"});
  startShootingAll();
  awaitEndOfRun();
  // Four points give three files each, also when three points share a name. The slash in "../up"
  // becomes an underscore, so its files stay in the folder.
  EXPECT_THAT(outputFiles(), AllOf(SizeIs(12), Contains(StartsWith(".._up_")).Times(3)));
  EXPECT_THAT(messages, IsEmpty());
}

// Each point has a thread of its own for the progress, whose stack takes megabytes.
TEST_F(AddInRun, TakesNoMoreAddressSpaceForManyPointsThanForFew) {
  const auto peakAddressSpace = [] {
    std::istringstream status(platform::readFile("/proc/self/status").value());
    for (std::string line; std::getline(status, line);) {
      // VmPeak is the highest address space the process has ever had, so it never falls. stod()
      // skips the blanks before the number and stops at the unit.
      if (line.starts_with("VmPeak:")) return std::stod(line.substr(line.find(':') + 1));
    }
    throw std::runtime_error("The process tells no peak");
  };
  press("exportJpg");
  const auto shoot = [&](size_t points) {
    placeNamedPoints(Strings(points, "a"));
    startShootingAll();
    awaitEndOfRun();
    return peakAddressSpace();
  };
  const double few = shoot(20);
  const double many = shoot(300);
  // The second run shoots the old points too, 320 in all and 16 times as many as the first, yet
  // the peak may grow by only 3 percent.
  EXPECT_LT(many, 1.03 * few);
  // 20 shots from the first run and 320 from the second.
  EXPECT_THAT(writtenShots, SizeIs(340));
}

TEST_F(AddInRun, ReportsAFailingPointAndGoesOn) {
  placeNamedPoints({"a", "b", "c", "d"});
  // At the second file of b and at the third of c.
  obstructAt(
      {{"Status: Shot 2 of 4 processing", ".svg"}, {"Status: Shot 3 of 4 processing", ".jpg"}});
  startShootingAll();
  awaitEndOfRun();

  EXPECT_THAT(messages, ElementsAre(MatchesRegex(R"(Wendrel 1\.00: E104\. .*/b_.*\.svg.*)"),
                                    MatchesRegex(R"(Wendrel 1\.00: E104\. .*/c_.*\.jpg.*)")));
  // A failing point ends with E104 in the place of SC107, and the next one starts again at SC104.
  EXPECT_THAT(logCodes(), EndsWith("SC107 SC104 SC102 SC103 SC105 SC106 E104 "
                                   "SC104 SC102 SC103 SC105 SC106 E104 "
                                   "SC104 SC102 SC103 SC105 SC106 SC107 "));
  EXPECT_THAT(statuses, Contains("Status: Done").Times(2));
  EXPECT_THAT(writtenShots, ElementsAre(AllOf(SizeIs(3), Each(HasSubstr("/a_"))),
                                        AllOf(SizeIs(3), Each(HasSubstr("/d_")))));
  // What a failing shot had written is gone with it.
  EXPECT_THAT(regularOutputFiles(),
              AllOf(SizeIs(6), Each(AnyOf(StartsWith("a_"), StartsWith("d_")))));
}

TEST_F(AddInRun, AFailureToShowTheProgressFailsTheRunOnce) {
  placeNamedPoints({"a", "b"});
  QProgressBar& bar = control<QProgressBar>("progress");
  // The first value that the first progress thread shows fails.
  bool armed = false;
  onStatus = [&](const std::string& status) {
    // The bar is moved before the flag is set, so this change does not throw. Since valueChanged
    // is emitted only for a new value, leaving 0 also makes a first value of 0 count.
    if (status == "Status: Shot 1 of 2 processing") bar.setValue(5), armed = true;
  };
  connect(&bar, &QProgressBar::valueChanged, this, [&] {
    // The flag is cleared as it is read, so only one value fails.
    if (std::exchange(armed, false)) throw std::runtime_error("no progress");
  });
  startShootingAll();
  awaitEndOfRun();

  EXPECT_THAT(messages, ElementsAre(EndsWith("E104. no progress")));
  // Whether the point in whose time it fell was still being shot or not, each shot is whole and
  // announced, or gone.
  Strings announced;
  for (const Strings& shot : writtenShots) {
    EXPECT_THAT(shot, SizeIs(3));
    for (const std::string& path : shot) announced.push_back(fs::path(path).filename());
  }
  EXPECT_THAT(regularOutputFiles(), testing::UnorderedElementsAreArray(announced));
  EXPECT_THAT(writtenShots, SizeIs(testing::AnyOf(1, 2)));
  EXPECT_FALSE(isRunning());
}

TEST_F(AddInRun, LetsPointsBeChangedMeanwhile) {
  placeNamedPoints({"a", "b", "c"});
  startShootingAll();
  runEventsUntil([&] {
    // Adds a point on each turn of the loop while the worker is busy. The three shots expected
    // below show that the run keeps to the points it started with.
    pick("pickShotpoint", {{2, 2, 0}});
    return !isRunning();
  });
  EXPECT_THAT(writtenShots, SizeIs(3));
  EXPECT_THAT(messages, IsEmpty());
}

TEST_F(AddInRun, EndsAfterThePointBeingShotWhenTheHostCloses) {
  placeNamedPoints({"a", "b", "c"});
  startShootingAll();
  // The worker now waits for this thread, or is about to.
  runEventsUntil([&] { return control<QLabel>("status").text().contains("Shot 1"); });
  host.shutDownAddIns();
  QApplication::processEvents();

  // The shot under way is finished with all three files, and b and c are never begun.
  EXPECT_THAT(outputFiles(), AllOf(SizeIs(3), Each(StartsWith("a_"))));
}

TEST_F(AddInRun, EndsWhenTheHostClosesWhileAFailureIsShown) {
  placeNamedPoints({"a", "b"});
  obstructSvgAt("Status: Shot 1 of 2 processing");
  // Closes the host from inside the message box, while the worker's failure is still being
  // reported.
  onMessage = [&] { host.shutDownAddIns(); };
  startShootingAll();
  runEventsUntil([&] { return !messages.empty(); });

  // The folder in the way of a's .svg may be listed too, and its name also starts with "a_". What
  // matters is that b was not shot.
  EXPECT_THAT(outputFiles(), Each(StartsWith("a_")));
}

}  // namespace
}  // namespace Lumivar::test
