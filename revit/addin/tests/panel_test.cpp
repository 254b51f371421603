/*
 * Drives the add-in's panel through its Qt widgets against a host and checks the results in the
 * open document, the box texts, the transaction names and the messages. Each test starts in the
 * yard document from the fixture's constructor, then sets a control or queues picks and reads back
 * what the host holds. Transactions and messages pile up in the fixture, so tests clear them
 * before the step they want to measure. The replaced operator new feeds one process-wide counter,
 * which only the test of placing cost reads.
 */
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/base/tests/support.h"
#include "revit/addin/tests/running_add_in.h"

// Of the whole process: a measure of work that does not depend on the time it takes.
std::atomic<size_t> allocations = 0;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LUMIVAR_COUNTS_ALLOCATIONS 0
#else
// Where this is 0 the counter stays at zero, so a test that reads it must check the macro first.
#define LUMIVAR_COUNTS_ALLOCATIONS 1

void* operator new(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken for a lack of memory, so an empty request asks
  // for one byte.
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
#endif

namespace Lumivar::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AddInPanel : public RunningAddIn {
 protected:
  AddInPanel() { startInYard(); }

  void setLocationType(int type) {
    control<QComboBox>("location").setCurrentIndex(type);
    // The host acts on the new choice while it handles its events, so a check made before this
    // could see the old state.
    host.runPendingEvents();
  }

  // Hiding belongs to a view, so this asks the view that is active at the time of the call. The
  // order is that of shotpoints().
  std::vector<bool> hiddenMarkers() {
    std::vector<bool> hidden;
    for (const auto& point : shotpoints()) {
      hidden.push_back(point->Element()->IsHidden(*document().ActiveView()));
    }
    return hidden;
  }
};

TEST_F(AddInPanel, FollowsTheProjectsSiteUnlessTheLocationIsCustom) {
  // The expected texts keep their dot under a locale that writes a decimal comma.
  const platform::test::DecimalCommaLocale locale;
  QLineEdit& latitude = control<QLineEdit>("latitude");
  EXPECT_EQ(latitude.text(), "52.52");
  EXPECT_FALSE(latitude.isEnabled());

  // Index 1 is the custom location: the box can be edited, and opening another document leaves its
  // text alone. Back at index 0 the box takes the site of the document open by then.
  setLocationType(1);
  EXPECT_TRUE(latitude.isEnabled());
  open(R"({"title": "South", "site": {"name": "Santiago", "latitude": -33.45, "longitude": -70.1},
           "elements": []})");
  EXPECT_EQ(latitude.text(), "52.52");

  setLocationType(0);
  EXPECT_EQ(latitude.text(), "-33.45");
  EXPECT_EQ(control<QLineEdit>("longitude").text(), "-70.1");
  open(kYard);
  EXPECT_EQ(latitude.text(), "52.52");

  open(R"({"title": "Nowhere", "elements": []})");
  EXPECT_EQ(latitude.text(), "");
  EXPECT_EQ(control<QLineEdit>("longitude").text(), "");
}

TEST_F(AddInPanel, TakesOnlyNumbersAsCoordinates) {
  setLocationType(1);
  QLineEdit& box = control<QLineEdit>("longitude");
  // A minus counts only at the start and a dot only once, after a digit: ".5.2.1" loses its first
  // and last dot and gives "5.21". The \b is a Backspace that removes the 2.
  const std::pair<const char*, const char*> cases[] = {
      {"-33.9", "-33.9"}, {"--1-2", "-12"}, {".5.2.1", "5.21"}, {"1,5e +x", "15"}, {"12\b3", "13"}};
  for (const auto& [typed, kept] : cases) {
    box.selectAll();
    QTest::keyClicks(&box, typed);
    EXPECT_EQ(box.text().toStdString(), kept);
    box.clear();
  }

  box.setText("70");
  box.home(false);
  QTest::keyClicks(&box, "-");
  box.home(false);
  QTest::keyClicks(&box, "-");
  EXPECT_EQ(box.text(), "-70");
  // The old minus is part of the selection being replaced, so a new one must be accepted here,
  // unlike in the step before.
  box.selectAll();
  QTest::keyClicks(&box, "-5");
  EXPECT_EQ(box.text(), "-5");
}

TEST_F(AddInPanel, TakesDatesFromTheKeyboardAndTheCalendar) {
  QComboBox& picker = control<QComboBox>("path1");
  EXPECT_EQ(picker.currentText(), QString("21.06.%1").arg(QDate::currentDate().year()));
  // The order matters: 31 February is no date, so the box returns to the entry before it, while a
  // blank clears it. The last case leaves the day from which the calendar moves one to the right.
  const std::pair<const char*, const char*> cases[] = {{"1.2.2031", "01.02.2031"},
                                                       {"31.02.2031", "01.02.2031"},
                                                       {" ", ""},
                                                       {"9.9.2030", "09.09.2030"}};
  for (const auto& [typed, kept] : cases) {
    picker.setEditText(typed);
    QTest::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(picker.currentText().toStdString(), kept);
  }

  picker.showPopup();
  // The calendar passes its focus to an inner view, and that view is what handles the keys.
  QWidget* days = picker.findChild<QCalendarWidget*>()->focusProxy();
  QTest::keyClick(days, Qt::Key_Right);
  QTest::keyClick(days, Qt::Key_Return);
  EXPECT_EQ(picker.currentText(), "10.09.2030");
}

TEST_F(AddInPanel, CollapsesASectionToItsHeader) {
  panel().show();
  QWidget& section = control<QWidget>("cameraSection");
  const int expanded = section.height();
  // The first click shrinks the section to 27, the second brings back the height measured before.
  for (const int height : {27, expanded}) {
    QTest::mouseClick(&find<QWidget>(section, "header"), Qt::LeftButton);
    runEventsUntil([&] { return section.height() == height; });
  }
}

TEST_F(AddInPanel, AddsReplacesAndRemovesPoints) {
  pick("pickShotpoints", {{2, 2, 0}, {4, 9, 3}, {6, 2, 0}});
  EXPECT_THAT(shotpointNames(), ElementsAre("Camera-1", "Camera-2", "Camera-3"));
  const auto onWall = shotpoints().at(1)->Options();
  // The point stands off the picked surface by 0.001 mm along its direction; lengths are in feet,
  // 304.8 mm each.
  EXPECT_TRUE(onWall->Position().IsAlmostEqualTo({4, 9, 3 + 0.001 / 304.8}));
  EXPECT_EQ(onWall->Direction(), (Host::XYZ{0, 0, 1}));
  EXPECT_EQ(onWall->ViewUp(), (Host::XYZ{0, 1, 0}));

  // A pick that ends with nothing chosen keeps the three points. With two picks queued, the
  // single-point button uses the first and replaces all the old points.
  pick("pickShotpoint", {});
  EXPECT_EQ(shotpoints().size(), 3u);
  transactions.clear();
  pick("pickShotpoint", {{8, 2, 0}, {9, 2, 0}});
  EXPECT_THAT(shotpointNames(), ElementsAre("Camera-1"));
  EXPECT_NEAR(shotpoints().at(0)->Options()->Position().X, 8, 1e-9);
  EXPECT_THAT(transactions, ElementsAre("Wendrel 1.00 - Shotpoints creation/updating"));

  press("removeShotpoints");
  EXPECT_EQ(transactions.back(), "Wendrel 1.00 - Remove shotpoints from active view");
  EXPECT_THAT(shotpoints(), IsEmpty());
  EXPECT_THAT(messages, IsEmpty());
}

// Each point costs the same, however many the view has already, so that four times as many points
// take about four times the work.
TEST_F(AddInPanel, PlacesManyPointsAtAFixedCostForEach) {
  if (!LUMIVAR_COUNTS_ALLOCATIONS) GTEST_SKIP() << "The sanitizers count allocations themselves";
  const auto allocationsToPlace = [&](size_t count) {
    press("removeShotpoints");
    // Read after the removal, so that clearing the last round is not counted.
    const size_t before = allocations;
    pick("pickShotpoints", std::deque<Host::XYZ>(count, {2, 2, 0}));
    return static_cast<double>(allocations - before);
  };
  const double few = allocationsToPlace(100);
  const double many = allocationsToPlace(400);
  // A fixed cost gives a ratio near 4, and 4.4 leaves a tenth for noise. If each point also went
  // through those before it, the ratio would tend towards 16.
  EXPECT_LT(many / few, 4.4) << few << " allocations for 100 points, " << many << " for 400";
  // The number in a name still counts what the view holds, whoever placed it.
  placeNamedPoints({"Elsewhere"});
  pick("pickShotpoints", {{2, 2, 0}});
  const Strings names = shotpointNames();
  // 400 points and the foreign one make 401, so the next is 402.
  EXPECT_THAT(Strings(names.end() - 3, names.end()),
              ElementsAre("Camera-400", "Elsewhere", "Camera-402"));
}

TEST_F(AddInPanel, APlacingThatFailsLosesNoPoint) {
  pick("pickShotpoints", {{2, 2, 0}, {6, 2, 0}});
  Host::Reference tooFarForAMarker;
  tooFarForAMarker.GlobalPoint = {1e300, 1e300, 1e300};
  host.setPickSource([&](const std::string&) { return tooFarForAMarker; });
  // This button replaces the old points, so both must still be there after the new one fails.
  press("pickShotpoint");
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_THAT(shotpointNames(), ElementsAre("Camera-1", "Camera-2"));
}

TEST_F(AddInPanel, ReadsTheSettingsBeforeEachPlacing) {
  const auto heightOfNewPoint = [&] {
    pick("pickShotpoint", {{2, 2, 0}});
    return shotpoints().at(0)->Options()->Position().Z;
  };
  // 609.6 mm are 2 feet, and the pick is at height 0, so the result is the offset itself.
  putBesideAddIn("cfg.txt", "{Common: {rShotpointOffset: 609.6, rFaceAngle: 0.1}}");
  EXPECT_NEAR(heightOfNewPoint(), 2, 1e-9);
  putBesideAddIn("cfg.txt", "{Common: ");
  EXPECT_NEAR(heightOfNewPoint(), 2, 1e-9) << "the old point stays";
  putBesideAddIn("cfg.txt", "{Common: 5}");
  EXPECT_NEAR(heightOfNewPoint(), 2, 1e-9);
  // Taking the messages out also empties the list, which the checks in the loop below rely on.
  EXPECT_THAT(std::exchange(messages, {}).back(), testing::HasSubstr("cfg.txt"));
  // A file that can be read but holds an unusable value gives no message, and the point lies right
  // on the surface. Only without a file does the 0.001 mm offset apply, as the last check shows.
  for (const std::string unusable : {"rFaceAngle: -1", "rFaceAngle: NaN", "rShotpointOffset: NaN",
                                     "rShotpointOffset: -Infinity", "rShotpointOffset: 1e300"}) {
    putBesideAddIn("cfg.txt", "{Common: {" + unusable + "}}");
    EXPECT_EQ(heightOfNewPoint(), 0) << unusable;
    EXPECT_THAT(messages, IsEmpty()) << unusable;
  }
  fs::remove(folder / "addin/cfg.txt");
  EXPECT_NEAR(heightOfNewPoint(), 0.001 / 304.8, 1e-12);
}

TEST_F(AddInPanel, ShowsHiddenPointsOnlyWhilePicking) {
  pick("pickShotpoints", {{2, 2, 0}});
  press("shotpointsVisible");
  EXPECT_THAT(hiddenMarkers(), ElementsAre(true));

  transactions.clear();
  pick("pickShotpoints", {{4, 2, 0}});
  EXPECT_THAT(hiddenMarkers(), ElementsAre(true, true));
  // Picking while the points are hidden shows them first and hides them again afterwards, the new
  // one included.
  EXPECT_THAT(transactions, ElementsAre("Wendrel 1.00 - Shotpoints show",
                                        "Wendrel 1.00 - Shotpoints creation/updating",
                                        "Wendrel 1.00 - Shotpoints hide"));
  press("shotpointsVisible");
  EXPECT_THAT(hiddenMarkers(), ElementsAre(false, false));
}

TEST_F(AddInPanel, ActsOnlyOnTheNewestRequest) {
  pick("pickShotpoints", {{2, 2, 0}});
  // The removal is still waiting when the second button is pressed, and gives way to it. Had it
  // run, there would be no marker left to report as hidden.
  click(panel(), "removeShotpoints");
  press("shotpointsVisible");
  EXPECT_THAT(hiddenMarkers(), ElementsAre(true));
}

}  // namespace
}  // namespace Lumivar::test
