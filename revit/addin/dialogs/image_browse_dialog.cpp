/*
 * Shows one tile for each shot name found in a folder, above a bar with the action list and the
 * buttons. ShotFilesBundle builds the tiles and is given the dialog's one combo box, so the action
 * chosen there holds for a click on any tile. Refresh empties the list and reads the folder again,
 * while OK and Cancel just end the dialog with their result.
 */
#include "revit/addin/dialogs/image_browse_dialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QScrollBar>
#include <set>

#include "platform/base/failure.h"
#include "revit/addin/dialogs/dialog_parts.h"
#include "revit/addin/dialogs/shot_files_bundle.h"
#include "revit/addin/support/folders.h"
#include "revit/addin/support/message_box_utils.h"
#include "revit/addin/support/output_names.h"
#include "revit/addin/support/qt_text.h"
#include "revit/addin/texts/string_constants.h"

namespace Kestrin::Revit::Wendrel {
namespace {

using Lumivar::toQt;
using Texts = StringConstants;

constexpr QSize kClientSize(534, 291);
constexpr QSize kButtonSize(75, 23);
constexpr int kMargin = 12;
constexpr int kGap = 6;
constexpr int kScrollStep = 30;

// In the order in which they are first met.
std::vector<std::string> shotNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::set<std::string> met;
  for (const std::filesystem::path& file : Lumivar::listFiles(folder)) {
    const bool isOutput = Lumivar::isPageExtension(Lumivar::lowerCaseExtension(file));
    // A shot has several files with one base name, and insert reports true only for the first:
    // plan.pdf and plan.svg, if both count as output, give a single "plan".
    if (isOutput && met.insert(file.stem()).second) names.push_back(file.stem());
  }
  return names;
}

// The list lends its wrapping and scrolling; each of its entries is covered by a tile.
QListWidget* createTileArea() {
  auto* area = new QListWidget;
  area->setObjectName("tiles");
  area->setFlow(QListView::LeftToRight);
  area->setWrapping(true);
  area->setResizeMode(QListView::Adjust);
  area->setSpacing(kGap / 2);
  // The tiles lie over the entries and take the clicks themselves, so a selection or focus on the
  // entries would serve nothing.
  area->setSelectionMode(QListView::NoSelection);
  area->setFocusPolicy(Qt::NoFocus);
  area->setAutoScroll(false);
  area->setVerticalScrollMode(QListView::ScrollPerPixel);
  // This step is in pixels only because of ScrollPerPixel above; when scrolling per item it would
  // count entries.
  area->verticalScrollBar()->setSingleStep(kScrollStep);
  QPalette palette = area->palette();
  palette.setColor(QPalette::Base, Qt::white);
  area->setPalette(palette);
  return area;
}

QComboBox* createActionList() {
  auto* list = new QComboBox;
  list->setObjectName("action");
  // The order must be that of Lumivar::FileAction, since a tile casts the current index straight
  // to that type. A new action needs its place in both.
  list->addItems({toQt(Texts::WENDREL_IMAGES_BROWSE_DIALOG_ACTION_OPEN),
                  toQt(Texts::WENDREL_IMAGES_BROWSE_DIALOG_ACTION_COPY_TO_CLIPBOARD),
                  toQt(Texts::WENDREL_IMAGES_BROWSE_DIALOG_ACTION_SAVE_AS)});
  return list;
}

}  // namespace

// The list and the combo box are made without a parent and get the dialog as theirs through its
// layout. A failure while the tiles are filled leaves the constructor as an exception, whereas
// refresh shows it in a message box.
ImageBrowseDialog::ImageBrowseDialog(std::string shotsDirectory, QWidget* parent)
    : QDialog(parent),
      shotsDirectory_(std::move(shotsDirectory)),
      tiles_(createTileArea()),
      actions_(createActionList()) {
  setObjectName("imageBrowseDialog");
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  stack->setSpacing(kGap);
  stack->addWidget(tiles_, 1);
  stack->addLayout(createBottomBar());
  Lumivar::finishDialog(*this, Texts::WENDREL_IMAGES_BROWSE_DIALOG_TITLE, kClientSize);
  fillTiles();
}

// The bar has no owner until the constructor adds it to the dialog's layout, which also adopts the
// widgets in it.
QLayout* ImageBrowseDialog::createBottomBar() {
  auto* frame = new QGroupBox(toQt(Texts::WENDREL_IMAGES_BROWSE_DIALOG_ACTION_GROUPBOX_TITLE));
  auto* inFrame = new QHBoxLayout(frame);
  inFrame->setContentsMargins(kGap / 2, kGap / 2, kGap / 2, kGap / 2);
  inFrame->addWidget(actions_);

  auto* buttons = new QHBoxLayout;
  // addButton aligns the buttons to the bottom, so this margin lifts them by kGap from the lower
  // edge of the bar.
  buttons->setContentsMargins(0, 0, 0, kGap);
  Lumivar::addButton(buttons, "refresh", Texts::WENDREL_IMAGES_BROWSE_DIALOG_REFRESH_BUTTON,
                     kButtonSize, [this] { refresh(); });
  Lumivar::addButton(buttons, "ok", Texts::WENDREL_ANY_DIALOG_OK_BUTTON, kButtonSize,
                     [this] { accept(); });
  Lumivar::addButton(buttons, "cancel", Texts::WENDREL_ANY_DIALOG_CANCEL_BUTTON, kButtonSize,
                     [this] { reject(); });

  auto* bar = new QHBoxLayout;
  bar->addWidget(frame, 1);
  bar->addLayout(buttons);
  return bar;
}

void ImageBrowseDialog::fillTiles() {
  for (std::string& name : shotNamesIn(shotsDirectory_)) {
    // The bundle is gone after this statement. The tile lives on, as its buttons hold copies of
    // the file data and a pointer to actions_.
    QWidget* tile = ShotFilesBundle(std::move(name), shotsDirectory_, actions_).CreateControl();
    auto* entry = new QListWidgetItem(tiles_);
    // An entry does not measure the widget set on it; without the hint the list would not reserve
    // the tile's full area.
    entry->setSizeHint(tile->size());
    // The list now owns the tile and deletes it when the entry goes, as clear does in refresh.
    tiles_->setItemWidget(entry, tile);
  }
}

// A failure must not travel through the toolkit's event loop.
void ImageBrowseDialog::refresh() {
  try {
    // Comes first, or the new tiles would be added after the old ones. If filling fails midway,
    // the tiles made so far stay.
    tiles_->clear();
    fillTiles();
  } catch (const std::exception& error) {
    VantelPlugins::Utils::MessageBoxUtils::ShowMessageBox(platform::describeFailure(error));
  }
}

}  // namespace Kestrin::Revit::Wendrel
