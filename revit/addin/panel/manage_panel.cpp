/*
 * Connects the controls of the docked panel with the request handler. Buttons store a request and
 * raise an external event; the getters read the controls at the moment of the call, so nothing is
 * cached between them. Methods ending in FromOutside pass their work through the dispatcher to the
 * interface thread, and the destructor closes that dispatcher first so that no worker stays
 * blocked on it.
 */
#include "revit/addin/panel/manage_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <stdexcept>

#include "platform/host/document/document.h"
#include "platform/host/ui/external_event.h"
#include "platform/sun/ole_date.h"
#include "revit/addin/dialogs/choosers.h"
#include "revit/addin/panel/coordinate_box.h"
#include "revit/addin/panel/date_picker.h"
#include "revit/addin/requests/request_handler.h"
#include "revit/addin/support/message_box_utils.h"
#include "revit/addin/support/qt_text.h"
#include "revit/addin/texts/string_constants.h"

namespace Kestrin::Revit::Wendrel {
namespace {

using Lumivar::toQt;
using Panel = WendrelCameraManagePanel;
using VantelPlugins::Wendrel::DockableManagePaneRequestHandler;

// The one name that all panels share. It is created on first use, and GetPaneName returns a
// reference to it, so a later SetPaneName shows through references already held.
std::string& paneName() {
  static std::string name = StringConstants::APPLICATION_NAME;
  return name;
}

// Counts days from 30 December 1899, so 1 January 2000 gives 36526. The date must be valid: daysTo
// returns 0 for a null date, which would pass as the first day of the count. pathDate keeps those
// out.
double toOleDate(QDate date) {
  const auto oleDate = static_cast<double>(QDate(1899, 12, 30).daysTo(date));
  if (platform::isValidOleDate(oleDate)) return oleDate;
  throw std::invalid_argument("The year of a sun path must be from 100 to 9999, but is " +
                              std::to_string(date.year()) + ".");
}

}  // namespace

// The event needs the handler, so handler_ must stay declared before externalEvent_. The handler
// gets the panel before buildInterface has made the controls, so its constructor cannot use the
// getters.
Panel::WendrelCameraManagePanel()
    : handler_(std::make_unique<DockableManagePaneRequestHandler>(this)),
      externalEvent_(Host::ExternalEvent::Create(*handler_)) {
  buildInterface();
}

// The handler waits for its worker, which must not be waiting for this thread then.
Panel::~WendrelCameraManagePanel() { dispatcher_.close(); }

const Host::DockablePaneId& Panel::GetPaneId() {
  static const Host::DockablePaneId kId{Host::Guid("{8906682D-8CC6-4B3A-B465-88969CD9F5F1}")};
  return kId;
}

const std::string& Panel::GetPaneName() { return paneName(); }

void Panel::SetPaneName(std::string name) { paneName() = std::move(name); }

void Panel::SetupDockablePane(Host::DockablePaneProviderData& data) {
  data.VisibleByDefault = false;
  data.Content = static_cast<QWidget*>(this);
  data.InitialState = {Host::DockPosition::Tabbed, Host::BuiltInPane::ProjectBrowser};
}

QSize Panel::sizeHint() const {
  // Leaves room for the vertical scroll bar, which would otherwise take its width from the
  // content.
  return widget()->sizeHint() + QSize(verticalScrollBar()->sizeHint().width(), 0);
}

void Panel::MakeRequest(RequestId id) {
  // The request is stored before the event is raised, so that it is in place when the host calls
  // the handler.
  handler_->getRequest().Make(id);
  externalEvent_->Raise();
}

bool Panel::NeedExportPNG() const { return exportPng_->isChecked(); }

bool Panel::NeedExportSVG() const { return exportSvg_->isChecked(); }

bool Panel::NeedCreateSubstrate() const { return createSubstrate_->isChecked(); }

// The position in the list, so the order of the entries carries the meaning. It is -1 when none is
// selected.
int Panel::GetShotStyle() const { return shotStyle_->currentIndex(); }

std::string Panel::GetOutputFolder() const { return outputFolder_->text().toStdString(); }

void Panel::SetOutputFolder(const std::string& folder) { outputFolder_->setText(toQt(folder)); }

bool Panel::chooseOutputFolder() {
  // The dialog gets the present folder, and cancelling leaves that folder as it is.
  const std::optional<std::string> folder = Lumivar::chooseFolder(this, GetOutputFolder());
  if (folder) SetOutputFolder(*folder);
  return folder.has_value();
}

bool Panel::IsShotpointsVisible() const { return shotpointsVisible_->isChecked(); }

// "From project" must stay the first entry, because kLocationFromProject is 0.
int Panel::GetLocationType() const { return location_->currentIndex(); }

double Panel::GetLatitude() const {
  return Lumivar::readCoordinate(
      *latitude_, StringConstants::MANAGE_PANEL_SOLAR_MAP_LATITUDE_PROPERTY_NAME, 90);
}

double Panel::GetLongitude() const {
  return Lumivar::readCoordinate(
      *longitude_, StringConstants::MANAGE_PANEL_SOLAR_MAP_LONGITUDE_PROPERTY_NAME, 180);
}

void Panel::SetLatitude(double degrees) { Lumivar::writeCoordinate(*latitude_, degrees); }

void Panel::SetLongitude(double degrees) { Lumivar::writeCoordinate(*longitude_, degrees); }

void Panel::clearLocation() {
  latitude_->clear();
  longitude_->clear();
}

SunMapSettings Panel::GetSunMapSettings() const {
  SunMapSettings settings;
  // A bad latitude, longitude or date throws from here on, so the caller gets complete settings or
  // none.
  settings.Latitude = GetLatitude();
  settings.Longitude = GetLongitude();
  settings.SunTimeType = GetTimeType();
  for (size_t index = 0; index < paths_.size(); ++index) {
    // Empty pickers are skipped, so positions in Dates are not picker numbers: with only the first
    // and third filled, the third picker's date is Dates[1].
    if (const auto date = pathDate(index)) settings.Dates.push_back(toOleDate(*date));
  }
  return settings;
}

void Panel::SetProgressBarValue(double value) {
  // Values are clamped before rounding: 150 gives 100, -3 gives 0 and 33.4 gives 33.
  progress_->setValue(qRound(qBound(0.0, value, 100.0)));
}

void Panel::SetStatusLabel(const std::string& text) { status_->setText(toQt(text)); }

void Panel::BlockButtons(bool block) {
  for (QAbstractButton* button : shotButtons_) button->setDisabled(block);
}

void Panel::SetProgressBarValueFromOutside(double value) {
  dispatcher_.run([this, value] { SetProgressBarValue(value); });
}

void Panel::SetStatusLabelFromOutside(const std::string& text) {
  // `text` is a reference here, but the capture copies the string, so the work does not depend on
  // the caller's own.
  dispatcher_.run([this, text] { SetStatusLabel(text); });
}

void Panel::BlockButtonsFromOutside(bool block) {
  dispatcher_.run([this, block] { BlockButtons(block); });
}

void Panel::showFailureFromOutside(const std::string& message, const std::string& code) {
  // Nothing of the panel is captured, so the message box does not need the panel to outlive it.
  dispatcher_.run(
      [message, code] { VantelPlugins::Utils::MessageBoxUtils::ShowMessageBox(message, code); });
}

void Panel::announceShotFromOutside(std::vector<std::string> paths) {
  dispatcher_.run([this, paths = std::move(paths)] {
    QStringList list;
    for (const std::string& path : paths) list << toQt(path);
    // Emitted within the dispatched work, so directly connected slots run on the interface thread,
    // before the waiting caller goes on.
    emit shotWritten(list);
  });
}

void Panel::announceOmissionFromOutside(const std::string& text) {
  dispatcher_.run([this, text] { emit leftOut(toQt(text)); });
}

void Panel::applyLocationType(int type) {
  const bool fromProject = type == kLocationFromProject;
  latitude_->setDisabled(fromProject);
  longitude_->setDisabled(fromProject);
  // The coordinates arrive later, when the host runs the request. Until then the disabled boxes
  // keep their old text.
  if (fromProject) MakeRequest(RequestId::UpdateLocation);
}

// `index` is not checked and must be from 0 to 4. An empty picker gives a null date, which becomes
// nullopt.
std::optional<QDate> Panel::pathDate(size_t index) const {
  const QDate date = paths_[index]->date();
  return date.isValid() ? std::optional(date) : std::nullopt;
}

std::string statusLine(const std::string& text) {
  return StringConstants::MANAGE_PANEL_SHOT_STATUS_LABEL_PREFIX + ": " + text;
}

void showProjectLocation(Panel& panel, const Host::Document& document) {
  // The user may have picked another location type between the request and this call; the
  // coordinates typed since then must survive.
  if (panel.GetLocationType() != Panel::kLocationFromProject) return;
  const Host::SiteLocation* site = document.ActiveProjectLocation().GetSiteLocation();
  // With the boxes empty, GetLatitude and GetLongitude throw until there are numbers in them
  // again.
  if (!site) return panel.clearLocation();
  // The site holds radians: a quarter of pi, divided by the radians in one degree, gives 45.
  panel.SetLatitude(site->Latitude() / Host::SiteLocation::kRadiansPerDegree);
  panel.SetLongitude(site->Longitude() / Host::SiteLocation::kRadiansPerDegree);
}

}  // namespace Kestrin::Revit::Wendrel
