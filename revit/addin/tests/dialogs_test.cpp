/*
 * Drives the camera dialog and the browser of shots through their widgets, as a user would, and
 * checks what they leave in the document, the output folder and the clipboard. Both fixtures start
 * in the yard and hand `press` the callbacks that work on the dialogs while these are open. What
 * the add-in did is then read from `messages`, `openedFiles` and `writtenShots`. Widgets are
 * looked up by object name, so renaming one in a dialog breaks the tests here.
 */
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include "revit/addin/tests/running_add_in.h"

namespace Lumivar::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

QListWidget& cameras(QDialog& dialog) { return find<QListWidget>(dialog, "cameras"); }

std::vector<bool> ticks(QDialog& dialog) {
  std::vector<bool> ticked;
  for (int row = 0; row < cameras(dialog).count(); ++row) {
    ticked.push_back(cameras(dialog).item(row)->checkState() == Qt::Checked);
  }
  return ticked;
}

// On its text, unless `x` is small enough for its box.
void clickEntry(QDialog& dialog, int row, int x = 100) {
  QListWidget& list = cameras(dialog);
  // `visualItemRect` is in the viewport's coordinates, so the click has to go to the viewport and
  // not to the list around it.
  const QPoint place(x, list.visualItemRect(list.item(row)).center().y());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place);
}

class AddInCameraDialog : public RunningAddIn {
 protected:
  AddInCameraDialog() { startInYard(); }

  Strings contexts() {
    Strings paths;
    // Empty for a point without a context picture.
    for (const auto& point : shotpoints()) paths.push_back(point->Options()->Context());
    return paths;
  }
};

TEST_F(AddInCameraDialog, UnticksThePointsThatHaveAPage) {
  placeNamedPoints({"Camera-1", "Camera-2", "Camera-3", "Camera-10", "a/b", "shots"});
  // "Camera-10_1.svg" must not count for Camera-1, whose name it starts with. "Camera-2_1.JPG"
  // counts in spite of its capitals, "Camera-3_1.ico" does not, being no page, and "a_b_1.pdf"
  // belongs to "a/b", whose slash cannot stand in a file name.
  for (const char* name : {"Camera-10_1.svg", "Camera-2_1.JPG", "Camera-3_1.ico", "a_b_1.pdf"}) {
    platform::writeFile(out / name, "");
  }
  press("selectNewCameras", {[](QDialog& dialog) {
          EXPECT_THAT(ticks(dialog), ElementsAre(true, false, true, false, false, true));
        }});
  press("selectCameras", {[](QDialog& dialog) { EXPECT_THAT(ticks(dialog), Each(true)); }});
  // Neither dialog was left through `makeShots`, so no run may have begun.
  EXPECT_FALSE(isRunning());
}

TEST_F(AddInCameraDialog, ShootsTheTickedEntriesOnly) {
  placeNamedPoints({"twin", "twin", "other"});
  press("selectCameras", {[](QDialog& dialog) {
          const QWidget& makeShots = find<QWidget>(dialog, "makeShots");
          // The dialog opens with each entry ticked, so the ticks are cleared before single clicks
          // are tried.
          click(dialog, "clearSelection");
          clickEntry(dialog, 1);
          EXPECT_FALSE(makeShots.isEnabled()) << "the first click only highlights";
          clickEntry(dialog, 1);
          EXPECT_TRUE(makeShots.isEnabled());
          // An x of 10 falls on the check box.
          clickEntry(dialog, 1, 10);
          EXPECT_FALSE(makeShots.isEnabled());
          click(dialog, "selectAll");
          // The space bar acts on the current row, which is still row 1 after the clicks, and so
          // takes the tick from the second twin alone.
          QTest::keyClick(&cameras(dialog), Qt::Key_Space);
          EXPECT_THAT(ticks(dialog), ElementsAre(true, false, true));
          click(dialog, "makeShots");
        }});
  awaitEndOfRun();
  // One list of files for each shot: the first twin and the other point.
  EXPECT_THAT(writtenShots, ElementsAre(Each(HasSubstr("/twin_")), Each(HasSubstr("/other_"))));
}

TEST_F(AddInCameraDialog, StoresAContextPictureWithItsOwnPoint) {
  placeNamedPoints({"twin", "twin"});
  // Letters beyond ASCII, a blank and angle brackets must all come through to the dialog and the
  // document unchanged.
  const std::string picture = folder / "вид <1>.png";
  fs::copy(folder / "addin/Ico/camera-L.png", picture);
  const auto changeSecond = [&](const char* change, const char* close, std::string information) {
    // Captured by value, because the callback runs after the parameters of `changeSecond` are
    // gone.
    return [=](QDialog& dialog) {
      click(dialog, change);  // Nothing is highlighted yet.
      clickEntry(dialog, 1);
      click(dialog, change);
      EXPECT_EQ(find<QPlainTextEdit>(dialog, "information").toPlainText().toStdString(),
                information + "Comment: \n");
      click(dialog, close);
    };
  };
  const std::string line = "Context: " + picture + "\n";

  // Leaving by `cancel` drops the choice, though the dialog already showed it.
  press("selectCameras", {changeSecond("chooseContext", "cancel", line), choose(picture)});
  EXPECT_THAT(contexts(), ElementsAre("", ""));

  press("selectCameras", {changeSecond("chooseContext", "makeShots", line), choose(picture)});
  awaitEndOfRun();
  EXPECT_THAT(contexts(), ElementsAre("", picture));
  // The twins share a name, so a picture on the second page alone shows that it is kept by point
  // and not by name.
  EXPECT_THAT(*platform::readFile(writtenShots.at(0).at(1)), testing::Not(HasSubstr("<image")));
  EXPECT_THAT(*platform::readFile(writtenShots.at(1).at(1)), HasSubstr("<image"));

  // `ok` stores the change as `makeShots` does, but starts no run.
  press("selectCameras", {changeSecond("clearContext", "ok", "")});
  EXPECT_THAT(contexts(), ElementsAre("", ""));
  EXPECT_FALSE(isRunning());
}

QWidget& tile(QDialog& browser, int index) {
  QListWidget& tiles = find<QListWidget>(browser, "tiles");
  // The index must be that of an existing tile, since the result is dereferenced unchecked.
  return *tiles.itemWidget(tiles.item(index));
}

// Of each tile: its name, the size of its thumbnail and the formats on offer.
Strings describeTiles(QDialog& browser) {
  Strings descriptions;
  for (int index = 0; index < find<QListWidget>(browser, "tiles").count(); ++index) {
    const QWidget& shown = tile(browser, index);
    const QSize size = find<QLabel>(shown, "thumbnail").pixmap(Qt::ReturnByValue).size();
    QString text = find<QLabel>(shown, "filename").text();
    text += QString(" %1x%2").arg(size.width()).arg(size.height());
    for (const char* format : {"pdf", "svg", "jpg"}) {
      // The button of a format without a file is still there but disabled, so its state tells what
      // is on offer.
      if (find<QWidget>(shown, format).isEnabled()) text += QString(" ") + format;
    }
    descriptions.push_back(text.toStdString());
  }
  return descriptions;
}

class AddInBrowser : public RunningAddIn {
 protected:
  // The values are row numbers in the "action" box and must follow its order.
  enum Action { kOpen, kCopy, kSaveAs };

  AddInBrowser() {
    startInYard();
    platform::writeFile(out / "a.svg", "<svg/>");
    putPicture("a.jpg", {300, 600});
  }

  void putPicture(const char* name, QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // PNG data whatever the extension says, so the size of the picture is exact and nothing
    // depends on a codec for the name.
    picture.save((out / name).c_str(), "PNG");
  }

  static void act(QDialog& browser, Action action, const char* format) {
    find<QComboBox>(browser, "action").setCurrentIndex(action);
    click(tile(browser, 0), format);
  }
};

TEST_F(AddInBrowser, ShowsOneTileForEachShot) {
  putPicture("a.ico", {400, 300});
  putPicture("c.png", {10, 10});
  putPicture("d.1.jpg", {300, 600});
  platform::writeFile(out / "b.PDF", "");
  platform::writeFile(out / "b.ico", "damaged");
  press("browseShots", {[&](QDialog& browser) {
          // Thumbnails are 200 wide: the icon of 400x300 gives 200x150 and is preferred to the JPG
          // of "a", while "d.1" has no icon and its 300x600 gives 200x400. The damaged icon of "b"
          // leaves a square of 200x200. "c.png" is no shot.
          EXPECT_THAT(describeTiles(browser),
                      ElementsAre("a 200x150 svg jpg", "b 200x200 pdf", "d.1 200x400 jpg"));
          fs::remove(out / "a.svg");
          fs::remove(out / "b.PDF");
          click(browser, "refresh");
          // An icon alone makes no tile, so "b" goes with its PDF.
          EXPECT_THAT(describeTiles(browser), ElementsAre("a 200x150 jpg", "d.1 200x400 jpg"));
        }});
  EXPECT_THAT(messages, IsEmpty());
}

TEST_F(AddInBrowser, FallsBackOnTheFolderOfTheDocument) {
  control<QLineEdit>("outputFolder").clear();
  // With no output folder and an unsaved document there is nothing to browse, so no callback is
  // given for a dialog.
  press("browseShots");
  // Saving into `out` makes that the document's folder, where a.svg and a.jpg share one tile.
  document().save(out / "yard.json");
  press("browseShots", {[](QDialog& browser) { EXPECT_THAT(describeTiles(browser), SizeIs(1)); }});
}

TEST_F(AddInBrowser, OpensAndCopiesFilesThatStillExist) {
  const std::string svg = out / "a.svg";
  const QClipboard& clipboard = *QApplication::clipboard();
  press("browseShots", {[&](QDialog& browser) {
          act(browser, kOpen, "svg");
          act(browser, kCopy, "svg");
          // An SVG is copied as a file, a JPG as an image.
          EXPECT_EQ(clipboard.mimeData()->urls(), QList{QUrl::fromLocalFile(svg.c_str())});
          act(browser, kCopy, "jpg");
          fs::remove(svg);
          act(browser, kOpen, "svg");
          // With its file gone, copying must leave the clipboard as it was, so the JPG is still
          // found there below.
          act(browser, kCopy, "svg");
        }});
  EXPECT_THAT(openedFiles, ElementsAre(svg));
  EXPECT_EQ(clipboard.image().size(), QSize(300, 600));
  EXPECT_THAT(messages, IsEmpty());
}

TEST_F(AddInBrowser, SavesCopiesWithoutLosingAnything) {
  const auto saveSvg = [](QDialog& browser) { act(browser, kSaveAs, "svg"); };
  const auto acceptPreset = [&](QDialog& chooser) {
    // Just the folder is changed, so the name accepted is the one that the browser proposed.
    dynamic_cast<QFileDialog&>(chooser).setDirectory(folder.path().c_str());
    chooser.accept();
  };
  press("browseShots", {saveSvg, acceptPreset});
  // The target is the source itself, which must not be emptied by the copying.
  press("browseShots", {saveSvg, choose(out / "a.svg")});
  EXPECT_EQ(platform::readFile(folder / "a.svg"), "<svg/>");
  EXPECT_EQ(platform::readFile(out / "a.svg"), "<svg/>");
  EXPECT_THAT(messages, IsEmpty());

  const auto removeAndSaveSvg = [&](QDialog& browser) {
    // Removed while the browser still shows it, so the copy fails after a target has been chosen.
    // The older copy there must survive.
    fs::remove(out / "a.svg");
    saveSvg(browser);
  };
  press("browseShots", {removeAndSaveSvg, choose(folder / "a.svg")});
  EXPECT_EQ(platform::readFile(folder / "a.svg"), "<svg/>");
  EXPECT_THAT(messages, ElementsAre(HasSubstr("Cannot read " + (out / "a.svg").string())));
}

}  // namespace
}  // namespace Lumivar::test
