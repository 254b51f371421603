// The panel's controls. Each has an object name, by which a host without a display finds it.

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include "revit/addin/panel/coordinate_box.h"
#include "revit/addin/panel/date_picker.h"
#include "revit/addin/panel/expander.h"
#include "revit/addin/panel/manage_panel.h"
#include "revit/addin/panel/pane_helpers.h"
#include "revit/addin/support/qt_text.h"
#include "revit/addin/texts/string_constants.h"

namespace Kestrin::Revit::Wendrel {
namespace {

using namespace VantelPlugins::DockablePaneHelpers;
using Lumivar::toQt;
using Panel = WendrelCameraManagePanel;
using Texts = StringConstants;

constexpr int kGap = 5;
const QColor kWhiteSmoke(245, 245, 245);

// Returns the control as its own type, so that it can be made, named and stored in its field in
// one expression.
template <class Control>
Control* named(const QString& name, Control* control) {
  control->setObjectName(name);
  return control;
}

QHBoxLayout* addRow(QVBoxLayout* section, const QMargins& margins) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(margins);
  section->addLayout(row);
  return row;
}

// createPropertyGrid returns a layout whose widget has no parent yet. Adding that widget to the
// section gives it an owner, and through it the grid and the controls in it.
QGridLayout* addPropertyGrid(QVBoxLayout* section) {
  QGridLayout* grid = createPropertyGrid();
  section->addWidget(grid->parentWidget());
  return grid;
}

// The control must be new, since the grid takes it over. The name is for finding it, while the
// label is what the user reads in the left column.
template <class Control>
Control* addProperty(QGridLayout* grid, const QString& name, const std::string& label,
                     Control* control) {
  AddPropertyToGrid(grid, label, named(name, control));
  return control;
}

// A switch that is on, in the middle of its cell.
QCheckBox* addSwitch(QGridLayout* grid, const QString& name, const std::string& label) {
  auto* box = named(name, new QCheckBox);
  box->setChecked(true);
  // AddPropertyToGrid gives the label as accessible name to the widget it receives, which here is
  // the cell and not the box. Without this line a screen reader would meet a switch with no name.
  box->setAccessibleName(toQt(label));
  auto* cell = new QWidget;
  styleAsCell(cell);
  createStack(cell)->addWidget(box, 0, Qt::AlignCenter);
  AddPropertyToGrid(grid, label, cell);
  return box;
}

// applyLocationType receives the index of the chosen item, so the order of these items must not
// change without a matching change there.
QComboBox* createLocationList() {
  QComboBox* list = CreateCombobox();
  list->addItem(toQt(Texts::MANAGE_PANEL_SOLAR_MAP_LOCATION_ITEM_FROM_PROJECT_NAME));
  list->addItem(toQt(Texts::MANAGE_PANEL_SOLAR_MAP_LOCATION_ITEM_CUSTOM_NAME));
  return list;
}

QComboBox* createStyleList() {
  QComboBox* list = CreateCombobox();
  const auto add = [list](const std::string& text, const std::string& toolTip) {
    list->addItem(toQt(text));
    // addItem appends, so the new item is at count() - 1: 0 for the first style, 2 for the third.
    list->setItemData(list->count() - 1, CreateButtonTooltipInstance(toolTip), Qt::ToolTipRole);
  };
  add(Texts::MANAGE_PANEL_CAMERA_SHOT_STYLE_PROPERTY_VALUE_DEFAULT,
      Texts::MANAGE_PANEL_CAMERA_SHOT_STYLE_PROPERTY_VALUE_DEFAULT_TOOLTIP);
  add(Texts::MANAGE_PANEL_CAMERA_SHOT_STYLE_PROPERTY_VALUE_FRAME,
      Texts::MANAGE_PANEL_CAMERA_SHOT_STYLE_PROPERTY_VALUE_FRAME_TOOLTIP);
  add(Texts::MANAGE_PANEL_CAMERA_SHOT_STYLE_PROPERTY_VALUE_TRANSLUCENT,
      Texts::MANAGE_PANEL_CAMERA_SHOT_STYLE_PROPERTY_VALUE_TRANSLUCENT_TOOLTIP);
  return list;
}

}  // namespace

// An entry for addRequestButtons. The tooltip is held by reference, so its text must outlive the
// entry. The lists below refer to members of Texts and last only for the call.
struct Panel::RequestButton {
  const char* name;
  const char* picture;
  const std::string& toolTip;
  RequestId request;
};

void Panel::buildInterface() {
  setObjectName("managePanel");
  setFrameShape(NoFrame);
  setWidgetResizable(true);
  // A whole palette, so that texts stay dark on the fixed light colours under a dark theme.
  setPalette(QPalette(kWhiteSmoke));
  QVBoxLayout* stack = createStack(new QWidget(this));
  setWidget(stack->parentWidget());

  // Both arrows are read once and shared by the four expanders. GetBitmapImage throws when it
  // finds no picture, so the panel is not built without them.
  const QImage up = GetBitmapImage("Ico/arrow-up.png");
  const QImage down = GetBitmapImage("Ico/arrow-down.png");
  // Puts an empty expander below the earlier ones and returns its content layout for a build
  // method to fill. The order of the calls is therefore the order on the screen.
  const auto addSection = [&](const char* name, const std::string& title) {
    auto* section = named(name, new RevitStyleExpander(title, up, down));
    stack->addWidget(section);
    return section->content();
  };
  buildSolarMapSection(addSection("solarMapSection", Texts::MANAGE_PANEL_SOLAR_MAP_EXPANDER_TITLE));
  buildCameraSection(addSection("cameraSection", Texts::MANAGE_PANEL_CAMERA_EXPANDER_TITLE));
  buildShotpointsSection(
      addSection("shotpointsSection", Texts::MANAGE_PANEL_SHOTPOINTS_EXPANDER_TITLE));
  buildShotSection(addSection("shotSection", Texts::MANAGE_PANEL_SHOT_EXPANDER_TITLE));
  // Takes the height that is left over, so that the sections stay together at the top of a tall
  // panel.
  stack->addStretch(1);
}

void Panel::buildSolarMapSection(QVBoxLayout* section) {
  QGridLayout* grid = addPropertyGrid(section);
  location_ = addProperty(grid, "location", Texts::MANAGE_PANEL_SOLAR_MAP_LOCATION_PROPERTY_NAME,
                          createLocationList());
  latitude_ = addProperty(grid, "latitude", Texts::MANAGE_PANEL_SOLAR_MAP_LATITUDE_PROPERTY_NAME,
                          Lumivar::createCoordinateBox());
  longitude_ = addProperty(grid, "longitude", Texts::MANAGE_PANEL_SOLAR_MAP_LONGITUDE_PROPERTY_NAME,
                           Lumivar::createCoordinateBox());
  addPathRows(grid);

  // qOverload picks the int form, since Qt 5 also has one with a QString. The list chose its first
  // item while it was being filled, before this connection, so nothing has acted on that choice.
  // The direct call below sets the starting state, once both coordinate boxes exist.
  connect(location_, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &Panel::applyLocationType);
  applyLocationType(kLocationFromProject);
}

void Panel::addPathRows(QGridLayout* grid) {
  // The month and day of each path are fixed, and the year is read once, when the panel is built.
  const int year = QDate::currentDate().year();
  const std::pair<const std::string&, QDate> rows[] = {
      {Texts::MANAGE_PANEL_SOLAR_MAP_PATH1_LABEL, {year, 6, 21}},
      {Texts::MANAGE_PANEL_SOLAR_MAP_PATH2_LABEL, {year, 3, 21}},
      {Texts::MANAGE_PANEL_SOLAR_MAP_PATH3_LABEL, {year, 4, 22}},
      {Texts::MANAGE_PANEL_SOLAR_MAP_PATH4_LABEL, {year, 10, 22}},
      {Texts::MANAGE_PANEL_SOLAR_MAP_PATH5_LABEL, {year, 12, 22}}};
  // The loop runs over paths_, so rows must have an entry for each of its elements. Index 0 gives
  // the name "path1", index 4 "path5".
  for (size_t index = 0; index < paths_.size(); ++index) {
    const auto& [label, date] = rows[index];
    paths_[index] =
        addProperty(grid, QString("path%1").arg(index + 1), label, new Lumivar::DatePicker(date));
    styleAsCell(paths_[index]);
  }
}

void Panel::buildCameraSection(QVBoxLayout* section) {
  QGridLayout* grid = addPropertyGrid(section);
  exportPng_ = addSwitch(grid, "exportJpg", Texts::MANAGE_PANEL_CAMERA_FORMAT_PNG_PROPERTY_NAME);
  exportSvg_ = addSwitch(grid, "exportSvg", Texts::MANAGE_PANEL_CAMERA_FORMAT_SVG_PROPERTY_NAME);
  createSubstrate_ =
      addSwitch(grid, "createSubstrate", Texts::MANAGE_PANEL_CAMERA_CREATE_SUBSTRATE_PROPERTY_NAME);
  shotStyle_ = addProperty(grid, "shotStyle", Texts::MANAGE_PANEL_CAMERA_SHOT_STYLE_PROPERTY_NAME,
                           createStyleList());
  outputFolder_ =
      addProperty(grid, "outputFolder", Texts::MANAGE_PANEL_CAMERA_OUTPUT_FOLDER_PROPERTY_NAME,
                  CreateTextbox());
  outputFolder_->setReadOnly(true);
  addChooseFolderButton(section);
}

void Panel::addChooseFolderButton(QVBoxLayout* section) {
  auto* button = named("chooseOutputFolder", new QPushButton);
  button->setText(toQt(Texts::MANAGE_PANEL_CAMERA_CHOOSE_OUTPUT_FOLDER_BUTTON_TITLE));
  button->setToolTip(
      CreateButtonTooltipInstance(Texts::MANAGE_PANEL_CAMERA_CHOOSE_OUTPUT_FOLDER_BUTTON_TOOLTIP));
  // Must follow setText, as the size hint depends on the title. The button is at least 100 by 25
  // and grows for a longer title: a hint of 130 by 23 gives 130 by 25.
  button->setFixedSize(button->sizeHint().expandedTo({100, 25}));
  connect(button, &QPushButton::clicked, this, &Panel::chooseOutputFolder);
  addRow(section, {0, kGap, kGap, kGap})->addWidget(button, 0, Qt::AlignRight);
}

void Panel::buildShotpointsSection(QVBoxLayout* section) {
  shotpointsVisible_ = named("shotpointsVisible", new QCheckBox);
  shotpointsVisible_->setText(toQt(Texts::MANAGE_PANEL_SHOTPOINTS_VISABILITY_CHECKBOX_TEXT));
  // Ticked before the signal is connected, so that building the panel makes no request.
  shotpointsVisible_->setChecked(true);
  // The request names the state that is wanted instead of asking for a switch. An untaken request
  // gives way to the next, so after two quick clicks the one that remains still matches the box.
  connect(shotpointsVisible_, &QCheckBox::toggled, this, [this](bool visible) {
    MakeRequest(visible ? RequestId::ShowShotpoints : RequestId::HideShotpoints);
  });
  addRow(section, {kGap, kGap, 0, kGap})->addWidget(shotpointsVisible_);

  addRequestButtons(
      section,
      {{"removeShotpoints", "Ico/delete-64.png",
        Texts::MANAGE_PANEL_SHOTPOINTS_REMOVE_BUTTON_TOOLTIP, RequestId::ClearShotpoints},
       {"pickShotpoint", "Ico/import-32.png",
        Texts::MANAGE_PANEL_SHOTPOINTS_SET_SHOTPOINT_BUTTON_TOOLTIP, RequestId::PickShotpoint},
       {"pickShotpoints", "Ico/many-points-32.png",
        Texts::MANAGE_PANEL_SHOTPOINTS_SET_MANY_SHOTPOINTS_BUTTON_TOOLTIP,
        RequestId::PickShotpoints}});
}

void Panel::buildShotSection(QVBoxLayout* section) {
  status_ = named("status", new QLabel(toQt(statusLine(""))));
  status_->setTextFormat(Qt::PlainText);
  addRow(section, {kGap, kGap, kGap, kGap})->addWidget(status_);

  progress_ = named("progress", new QProgressBar);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(20);
  addRow(section, {kGap, kGap, kGap, kGap})->addWidget(progress_);

  section->addSpacing(kGap);
  // Only this row's buttons are kept, as the shot buttons that are blocked during a run. Those of
  // the shot points row are not among them.
  shotButtons_ = addRequestButtons(
      section, {{"makeLastShot", "Ico/photo-camera.png",
                 Texts::MANAGE_PANEL_SHOT_LAST_SHOT_BUTTON_TITLE, RequestId::MakeLastShot},
                {"selectCameras", "Ico/camera_selection-60.png",
                 Texts::MANAGE_PANEL_SHOT_ALL_SHOTS_BUTTON_TITLE, RequestId::SelectCameras},
                {"selectNewCameras", "Ico/camera_selection_new-100.png",
                 Texts::MANAGE_PANEL_SHOT_NEW_SHOTS_BUTTON_TITLE, RequestId::SelectNewCameras},
                {"browseShots", "Ico/browse-images-80.png",
                 Texts::MANAGE_PANEL_SHOT_VIEW_SHOTS_BUTTON_TITLE, RequestId::BrowseShots}});
  section->addSpacing(kGap);
}

std::vector<QAbstractButton*> Panel::addRequestButtons(
    QVBoxLayout* section, std::initializer_list<RequestButton> buttons) {
  QHBoxLayout* row = addRow(section, {kGap, 2 * kGap, 2, 2 * kGap});
  row->setSpacing(kGap);
  std::vector<QAbstractButton*> added;
  for (const RequestButton& entry : buttons) {
    auto* button = named(entry.name, new QToolButton);
    row->addWidget(button);
    // GetImage fits the picture into 32 by 32, which is also the icon size set next, so the icon
    // is not scaled a second time.
    button->setIcon(GetImage(entry.picture));
    button->setIconSize({32, 32});
    button->setToolTip(CreateButtonTooltipInstance(entry.toolTip));
    // The button shows no text, so this is its only name for a screen reader. It takes the plain
    // text, without the escaping that a tooltip may need.
    button->setAccessibleName(toQt(entry.toolTip));
    // The id is copied into the lambda, because the entry is gone by the time of a click.
    connect(button, &QToolButton::clicked, this, [this, id = entry.request] { MakeRequest(id); });
    added.push_back(button);
  }
  row->addStretch();
  return added;
}

}  // namespace Kestrin::Revit::Wendrel
