// The window with the real add-in, worked by mouse and keys on a virtual display.

#include <gmock/gmock.h>
#include <sanitizer/lsan_interface.h>

#include <QAbstractButton>
#include <QDockWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <deque>

#include "apps/host/add_in.h"
#include "apps/host/tests/support.h"
#include "apps/host/toolkit.h"
#include "apps/host/window/main_window.h"
#include "apps/host/window/model_view.h"
#include "platform/base/files.h"
#include "platform/base/temporaries.h"

namespace app::test {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

// Opens a fresh copy of the yard in its own temporary folder for each test and starts the real
// add-in on it. Steps are closures, so a test can list them first and perform runs them inside the
// event loop.
class Window : public testing::Test {
 protected:
  using Step = std::function<void()>;

  void SetUp() override {
    platform::writeFile(path(), yardDocument());
    startAddIn(host_);
    window_.emplace(host_, Host::Document::open(path()));
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&*window_));
    QApplication::setActiveWindow(&*window_);
    // press only makes the step; the second pair of parentheses runs it at once. The tests count
    // on the panel being shown from here on.
    press("WendrelCameraApp.PushButtonData.1")();
  }

  // Each step runs when the window has dealt with the one before, also inside a pick or a dialog.
  void perform(std::deque<Step> steps) {
    // Ticks come every 50 ms, so the nine steps of the pick test are handed out in about 450 ms
    // and the tenth tick ends the loop.
    QEventLoop loop;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      if (steps.empty()) return loop.quit();
      // A timer does not fire again until its slot has returned. Posting the step lets the slot
      // return first, so ticks keep coming while a step waits in a pick or a dialog. The post
      // holds its own copy, which is why the pop may follow at once.
      QTimer::singleShot(0, &loop, steps.front());
      steps.pop_front();
    });
    timer.start(50);
    loop.exec();
  }

  Step press(const char* name) {
    return [this, name] { window_->findChild<QAbstractButton*>(name)->click(); };
  }
  Step click(QPoint offset = {}) {
    return [=, this] { QTest::mouseClick(&view(), Qt::LeftButton, {}, centre() + offset); };
  }
  Step drag(QPoint way) {
    return [=, this] {
      QTest::mousePress(&view(), Qt::LeftButton, {}, centre());
      // A move has no button of its own, so the held left button is passed separately; it marks
      // the move as part of a drag.
      QMouseEvent move(QEvent::MouseMove, centre() + way, Qt::NoButton, Qt::LeftButton, {});
      QApplication::sendEvent(&view(), &move);
      QTest::mouseRelease(&view(), Qt::LeftButton, {}, centre() + way);
    };
  }
  Step escape() {
    return [this] { QTest::keyClick(&dock(), Qt::Key_Escape); };
  }
  Step close() {
    return [this] { window_->close(); };
  }
  // Must follow the step that opens the box, since it runs in the box's own event loop. A failed
  // assertion leaves only this step.
  static Step answer(QMessageBox::StandardButton button) {
    return [button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      box->button(button)->click();
    };
  }

  ModelView& view() { return *static_cast<ModelView*>(window_->centralWidget()); }
  QPoint centre() { return view().rect().center(); }
  QDockWidget& dock() { return *window_->findChild<QDockWidget*>(); }
  std::filesystem::path path() const { return folder_ / "yard.json"; }
  std::vector<Host::XYZ> markers() const { return markerPositions(*host_.activeDocument()); }

  platform::TemporaryFolder folder_;
  Host::Application host_;
  // Declared last so that it is destroyed first: its destructor still calls the host. It is
  // optional because the add-in must start before the window is made.
  std::optional<MainWindow> window_;
};

TEST_F(Window, RibbonButtonAndDockAgreeOnWhetherThePanelIsShown) {
  const Step toggle = press("WendrelCameraApp.PushButtonData.1");
  EXPECT_TRUE(dock().isVisible());
  toggle();
  EXPECT_FALSE(dock().isVisible());
  toggle();
  // Closes the panel without the ribbon. A button that kept its own flag would now hide the panel
  // instead of showing it.
  dock().close();
  toggle();
  EXPECT_TRUE(dock().isVisible());
}

TEST_F(Window, ClicksOnFacesPickUntilEscape) {
  // Three clicks should count. The first comes before the pick, the second lands on pixel (2, 2)
  // in the corner because the centre cancels out, the drag is no click, and the last follows Esc.
  perform({click(), press("pickShotpoints"), click(-centre() + QPoint(2, 2)), click({-60, 0}),
           click({60, 0}), click({0, 60}), drag({80, 0}), escape(), click()});
  EXPECT_FALSE(host_.isBusy());
  const auto picked = markers();
  ASSERT_THAT(picked, SizeIs(3));
  // The camera looks north and down at the floor.
  for (const Host::XYZ& point : picked) EXPECT_NEAR(point.Z, 0, 1e-4);
  // Facing north, X grows to the right, and a point lower in the view is nearer, thus further
  // south.
  EXPECT_LT(picked[0].X, picked[1].X);
  EXPECT_LT(picked[2].Y, picked[0].Y);
}

TEST_F(Window, DrawsMarkersAndAnotherCommandEndsAPick) {
  const auto isMarkerDrawn = [&] {
    const QImage image = view().grabFramebuffer();
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constBits());
    return std::count(pixels, pixels + image.width() * image.height(), qRgb(0, 0, 200)) > 0;
  };
  // The removal arrives while the host is busy, so the window cancels the pick first and the
  // command runs afterwards.
  perform({press("pickShotpoints"), click(), [&] { EXPECT_TRUE(isMarkerDrawn()); },
           press("removeShotpoints")});
  EXPECT_THAT(markers(), IsEmpty());
  EXPECT_FALSE(isMarkerDrawn());
}

TEST_F(Window, ClosingDuringAPickAsksAboutTheChanges) {
  // The first close is refused while the pick waits; the window remembers it, ends the pick and
  // closes again, and only then asks.
  perform({press("pickShotpoints"), click(), close(), answer(QMessageBox::Cancel)});
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(platform::readFile(path()), yardDocument());

  perform({close(), answer(QMessageBox::Save)});
  EXPECT_FALSE(window_->isVisible());
  EXPECT_THAT(markerPositions(*Host::Document::open(path())), SizeIs(1));
}

TEST_F(Window, StaysOpenWhenTheChangesCannotBeSaved) {
  // Without its folder the file cannot be written. Save then leads to a second box with the
  // failure, which Ok dismisses, and the close is refused.
  std::filesystem::remove_all(folder_.path());
  perform({press("pickShotpoint"), click(), close(), answer(QMessageBox::Save),
           answer(QMessageBox::Ok)});
  EXPECT_TRUE(window_->isVisible());
  EXPECT_TRUE(window_->isWindowModified());
}

TEST_F(Window, CanGoDuringARun) {
  window_->findChild<QLineEdit*>("outputFolder")->setText(folder_.path().c_str());
  perform({press("pickShotpoint"), click()});
  press("makeLastShot")();
  // The window's wake-up is only queued, and no event loop runs here to deliver it.
  host_.runPendingEvents();
  ASSERT_FALSE(window_->findChild<QAbstractButton*>("makeLastShot")->isEnabled());
  window_.reset();
  host_.shutDownAddIns();
}

// Made when the tests run, and not when they are only listed.
class Toolkit : public testing::Environment {
  void SetUp() override { toolkit_ = startWindowToolkit(); }
  void TearDown() override {
#ifdef __SANITIZE_ADDRESS__
    // In place of the check at exit: the toolkit unloads the graphics driver, whose globals would
    // then look like leaks that no suppression can name.
    __lsan_do_leak_check();
#endif
    toolkit_.reset();
  }

  std::unique_ptr<QApplication> toolkit_;
};

// Registered during static initialisation, ahead of the test run. GoogleTest owns the environment
// and deletes it.
const testing::Environment* const kToolkit = testing::AddGlobalTestEnvironment(new Toolkit);

}  // namespace
}  // namespace app::test
