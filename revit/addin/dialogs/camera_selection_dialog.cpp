/*
 * Shows the given points as a tick list beside a text about the highlighted one, and collects
 * which points to shoot and whose context picture changed. Ticking and highlighting are separate:
 * ticks decide what is shot, while the highlighted row decides whose information is shown and
 * whose context is edited. Row numbers index shotpoints_ directly, so the list must keep its order
 * and hold one entry per point. The buttons close the dialog with a result code, after which the
 * caller reads the two collected lists.
 */
#include "revit/addin/dialogs/camera_selection_dialog.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "revit/addin/dialogs/choosers.h"
#include "revit/addin/dialogs/dialog_parts.h"
#include "revit/addin/dialogs/tick_list.h"
#include "revit/addin/support/folders.h"
#include "revit/addin/support/output_names.h"
#include "revit/addin/support/qt_text.h"
#include "revit/addin/texts/string_constants.h"

namespace VantelPlugins::Wendrel::Halvane {
namespace {

using Lumivar::toQt;
using Texts = StringConstants;
using Vantel::Revit::OmbrixAPI::Shotpoint;

constexpr QSize kClientSize(862, 328);
constexpr QSize kButtonSize(105, 30);
constexpr int kListWidth = 190;
constexpr int kGap = 6;
constexpr const char* kContextFilter =
    "Image Files(*.JPG;*.JPEG;*.PNG;*.SVG)|*.JPG;*.JPEG;*.PNG;*.SVG;";

// An extension that merely begins with that of a page counts too, such as ".svgz".
std::vector<std::string> pageNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::filesystem::path& file : Lumivar::listFiles(folder)) {
    // Four characters are the dot and three letters, so ".svgz" is tested as ".svg". A shorter or
    // empty extension is kept as it is.
    const std::string type = Lumivar::lowerCaseExtension(file).substr(0, 4);
    if (Lumivar::isPageExtension(type)) names.push_back(file.filename());
  }
  return names;
}

// The context comes from the point's options, so an unsaved choice shows at once, while the
// comment is read from the element in the document. A point without an element gives at most the
// context line.
std::string describe(const Shotpoint& point) {
  std::string text;
  const auto addLine = [&](const std::string& label, const std::string& value) {
    text += label + ": " + value + "\r\n";
  };
  if (const std::string& context = point.Options()->Context(); !context.empty()) {
    addLine(Texts::MANAGE_PANEL_CAMERA_SHOT_CONTEXT_EXPANDER_TITLE, context);
  }
  if (!point.Element()) return text;
  if (const auto comment =
          point.Element()->GetParameter(Host::BuiltInParameter::InstanceComments)) {
    addLine(Texts::KESTRIN_WENDREL_CAMERA_SELECTION_DIALOG_COMMENT_PROPERTY, *comment);
  }
  return text;
}

}  // namespace

// The button bar must exist before updateMakeShotsButton runs, because it sets makeShotsButton_.
// The signals are connected after the list is filled, so filling it does not run the handlers for
// every entry; the button is therefore updated once by hand.
CameraSelectionDialog::CameraSelectionDialog(ShotpointList shotpoints,
                                             const std::string& outputFolder, QWidget* parent)
    : QDialog(parent),
      shotpoints_(std::move(shotpoints)),
      list_(new Lumivar::TickList),
      information_(new QPlainTextEdit) {
  setObjectName("cameraSelectionDialog");
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(15, 15, 11, 15);
  stack->setSpacing(kGap);
  stack->addWidget(createFrame(), 1);
  stack->addLayout(createButtonBar());
  Lumivar::finishDialog(*this, Texts::KESTRIN_WENDREL_CAMERA_SELECTION_DIALOG_TITLE, kClientSize);

  fillList(outputFolder);
  updateMakeShotsButton();
  connect(list_, &QListWidget::itemChanged, this, [this] { updateMakeShotsButton(); });
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { updateInformation(); });
}

QWidget* CameraSelectionDialog::createFrame() {
  list_->setObjectName("cameras");
  list_->setFixedWidth(kListWidth);
  information_->setObjectName("information");
  information_->setReadOnly(true);

  auto* frame = new QGroupBox(
      toQt(Texts::KESTRIN_WENDREL_CAMERA_SELECTION_DIALOG_ACTIVE_VIEW_CAMERAS_GROUPBOX));
  auto* columns = new QHBoxLayout(frame);
  columns->setContentsMargins(kGap, kGap, kGap, kGap);
  columns->setSpacing(kGap);
  // Both widgets were created without a parent. Adding them to the frame's layout makes the frame
  // their parent, and so their owner.
  columns->addWidget(list_);
  columns->addWidget(information_, 1);
  return frame;
}

QLayout* CameraSelectionDialog::createButtonBar() {
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(kGap, 7, kGap, 0);
  const auto add = [bar](const char* name, const std::string& text, std::function<void()> onClick) {
    return Lumivar::addButton(bar, name, text, kButtonSize, std::move(onClick));
  };
  add("selectAll", Texts::KESTRIN_WENDREL_CAMERA_SELECTION_DIALOG_SELECT_ALL_BUTTON,
      [this] { tickAll(true); });
  add("clearSelection", Texts::KESTRIN_WENDREL_CAMERA_SELECTION_DIALOG_CLEAR_SELECTION_BUTTON,
      [this] { tickAll(false); });
  add("chooseContext", Texts::KESTRIN_WENDREL_CAMERA_SELECTION_DIALOG_SELECT_CONTEXT_PROPERTY,
      [this] { chooseContext(); });
  // Clearing takes the same route as choosing, with an empty path, so it is also recorded as a
  // change.
  add("clearContext", Texts::KESTRIN_WENDREL_CAMERA_SELECTION_DIALOG_CLEAR_CONTEXT_PROPERTY,
      [this] { setHighlightedContext(""); });
  bar->addStretch();
  makeShotsButton_ =
      add("makeShots", Texts::KESTRIN_WENDREL_CAMERA_SELECTION_DIALOG_MAKE_SHOT_BUTTON,
          [this] { makeShots(); });
  // chosen_ is left empty here, so the caller gets context changes but no points to shoot.
  add("ok", "OK", [this] { done(OK); });
  add("cancel", Texts::WENDREL_ANY_DIALOG_CANCEL_BUTTON, [this] { done(Cancel); });
  return bar;
}

void CameraSelectionDialog::fillList(const std::string& outputFolder) {
  const std::vector<std::string> pages = pageNamesIn(outputFolder);
  for (const auto& point : shotpoints_) {
    const std::string& name = point->Options()->Name();
    const auto isOfPoint = [&](const std::string& page) { return Lumivar::namesPoint(page, name); };
    // A point is ticked when no page is named after it. If the folder holds a page for "A" but
    // none for "B", only "B" starts ticked; with no pages at all, every point does.
    list_->addEntry(toQt(name), std::ranges::none_of(pages, isOfPoint));
  }
}

// Returns the points in list order. Going by row instead of by name keeps points with equal names
// apart.
CameraSelectionDialog::ShotpointList CameraSelectionDialog::tickedPoints() const {
  ShotpointList ticked;
  for (int row = 0; row < list_->count(); ++row) {
    if (list_->isTicked(row)) ticked.push_back(shotpoints_[row]);
  }
  return ticked;
}

void CameraSelectionDialog::tickAll(bool ticked) {
  // The shots button is not updated here; that is left to the itemChanged connection.
  for (int row = 0; row < list_->count(); ++row) list_->setTicked(row, ticked);
}

// With nothing ticked the button is disabled, so makeShots is not started by a click with an empty
// choice.
void CameraSelectionDialog::updateMakeShotsButton() {
  makeShotsButton_->setEnabled(!tickedPoints().empty());
}

void CameraSelectionDialog::updateInformation() {
  const int row = list_->highlightedRow();
  // A negative row means that nothing is highlighted, and the text is cleared.
  information_->setPlainText(row < 0 ? QString() : toQt(describe(*shotpoints_[row])));
}

void CameraSelectionDialog::chooseContext() {
  // Checked before the file dialog opens, so the user is not asked for a picture that no point
  // could take. Cancelling that dialog changes nothing.
  if (list_->highlightedRow() < 0) return;
  if (const auto path = Lumivar::chooseFileToOpen(this, kContextFilter)) {
    setHighlightedContext(*path);
  }
}

void CameraSelectionDialog::setHighlightedContext(const std::string& path) {
  const int row = list_->highlightedRow();
  if (row < 0) return;
  const std::shared_ptr<Shotpoint>& point = shotpoints_[row];
  // The point is shared with the caller, who therefore sees the new context at once.
  point->Options()->SetContext(path);
  // Pointers are compared, not names, so two points called "A" are recorded separately. Changing
  // one point twice leaves a single entry at its first place.
  if (std::ranges::count(contextChanged_, point) == 0) contextChanged_.push_back(point);
  // The highlighted row stays the same, so no selection signal would refresh the text.
  updateInformation();
}

void CameraSelectionDialog::makeShots() {
  // The choice is stored before the dialog closes, because the caller reads it once exec returns.
  chosen_ = tickedPoints();
  done(Yes);
}

}  // namespace VantelPlugins::Wendrel::Halvane
