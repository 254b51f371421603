#pragma once

#include <QDate>
#include <QScrollArea>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/ui/dockable_pane.h"
#include "revit/addin/panel/dispatcher.h"
#include "revit/addin/requests/request.h"
#include "revit/addin/support/sun_map_settings.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QVBoxLayout;

namespace Host {
class Document;
class ExternalEvent;
}  // namespace Host

namespace Lumivar {
class DatePicker;
}

namespace VantelPlugins::Wendrel {
class DockableManagePaneRequestHandler;
}

namespace Kestrin::Revit::Wendrel {

// The add-in's docked window. It never touches the document: its buttons raise requests, which the
// host later hands to the request handler. Unless said otherwise, it is for the interface thread.
class WendrelCameraManagePanel : public QScrollArea, public Host::IDockablePaneProvider {
  Q_OBJECT

 public:
  using RequestId = VantelPlugins::Wendrel::RequestId;

  static constexpr int kLocationFromProject = 0;
  static constexpr int kDirectionUp = 0;

  // Throws std::runtime_error when one of its pictures is missing.
  WendrelCameraManagePanel();
  // During a run it waits for the point being shot, and the others are skipped.
  ~WendrelCameraManagePanel() override;

  static const Host::DockablePaneId& GetPaneId();
  static const std::string& GetPaneName();
  static void SetPaneName(std::string name);
  void SetupDockablePane(Host::DockablePaneProviderData& data) override;
  QSize sizeHint() const override;

  void MakeRequest(RequestId id);

  // The settings that have no control.
  bool NeedExportPDF() const { return false; }
  bool NeedReflectX() const { return false; }
  bool NeedReflectY() const { return true; }
  int GetCameraDirection() const { return kDirectionUp; }
  int GetTimeType() const { return 0; }

  bool NeedExportPNG() const;
  bool NeedExportSVG() const;
  bool NeedCreateSubstrate() const;
  int GetShotStyle() const;
  std::string GetOutputFolder() const;
  void SetOutputFolder(const std::string& folder);
  // Lets the user choose the output folder. False when they cancel.
  bool chooseOutputFolder();
  bool IsShotpointsVisible() const;

  int GetLocationType() const;
  // In degrees. Both throw std::invalid_argument for a text that is no place on the globe.
  double GetLatitude() const;
  double GetLongitude() const;
  void SetLatitude(double degrees);
  void SetLongitude(double degrees);
  void clearLocation();
  std::optional<QDate> GetPath1DateTime() const { return pathDate(0); }
  std::optional<QDate> GetPath2DateTime() const { return pathDate(1); }
  std::optional<QDate> GetPath3DateTime() const { return pathDate(2); }
  std::optional<QDate> GetPath4DateTime() const { return pathDate(3); }
  std::optional<QDate> GetPath5DateTime() const { return pathDate(4); }
  // Without the location's name. Throws std::invalid_argument for a place or a date for which
  // the sun cannot be computed.
  SunMapSettings GetSunMapSettings() const;

  // From 0 to 100.
  void SetProgressBarValue(double value);
  void SetStatusLabel(const std::string& text);
  void BlockButtons(bool block);

  // For any thread. Each returns when the interface thread has done the work, or at once while the
  // panel is being destroyed.
  void SetProgressBarValueFromOutside(double value);
  void SetStatusLabelFromOutside(const std::string& text);
  void BlockButtonsFromOutside(bool block);
  void showFailureFromOutside(const std::string& message, const std::string& code);
  void announceShotFromOutside(std::vector<std::string> paths);
  void announceOmissionFromOutside(const std::string& text);
  bool isClosing() const { return dispatcher_.isClosed(); }

 signals:
  // Once for each point all of whose files were written.
  void shotWritten(QStringList paths);
  // A page was written without something that it should show. The text says what and why.
  void leftOut(QString text);

 private:
  struct RequestButton;

  void buildInterface();
  void buildSolarMapSection(QVBoxLayout* section);
  void buildCameraSection(QVBoxLayout* section);
  void buildShotpointsSection(QVBoxLayout* section);
  void buildShotSection(QVBoxLayout* section);
  void addPathRows(QGridLayout* grid);
  void addChooseFolderButton(QVBoxLayout* section);
  std::vector<QAbstractButton*> addRequestButtons(QVBoxLayout* section,
                                                  std::initializer_list<RequestButton> buttons);

  void applyLocationType(int type);
  std::optional<QDate> pathDate(size_t index) const;

  Lumivar::Dispatcher dispatcher_;
  std::unique_ptr<VantelPlugins::Wendrel::DockableManagePaneRequestHandler> handler_;
  std::shared_ptr<Host::ExternalEvent> externalEvent_;

  QComboBox* location_ = nullptr;
  QLineEdit* latitude_ = nullptr;
  QLineEdit* longitude_ = nullptr;
  std::array<Lumivar::DatePicker*, 5> paths_{};
  QCheckBox* exportPng_ = nullptr;
  QCheckBox* exportSvg_ = nullptr;
  QCheckBox* createSubstrate_ = nullptr;
  QComboBox* shotStyle_ = nullptr;
  QLineEdit* outputFolder_ = nullptr;
  QCheckBox* shotpointsVisible_ = nullptr;
  QLabel* status_ = nullptr;
  QProgressBar* progress_ = nullptr;
  std::vector<QAbstractButton*> shotButtons_;
};

// The status line with that text after its prefix.
std::string statusLine(const std::string& text);

// Copies the site's latitude and longitude into a panel whose location is "From project". A
// document without a site empties them, or its pages would show the sun of the one before.
void showProjectLocation(WendrelCameraManagePanel& panel, const Host::Document& document);

}  // namespace Kestrin::Revit::Wendrel
