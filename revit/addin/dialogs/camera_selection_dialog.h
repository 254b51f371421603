#pragma once

#include <QDialog>
#include <string>

#include "revit/access/shotpoints/shotpoints_manager.h"

class QPlainTextEdit;
class QPushButton;

namespace Lumivar {
class TickList;
}

namespace VantelPlugins::Wendrel::Halvane {

// Lets the user choose the points to shoot, and their context pictures. It changes the options of
// the points handed in, never the document. An entry stands for the point at its position, since
// names may repeat.
class CameraSelectionDialog : public QDialog {
 public:
  using ShotpointList = Vantel::Revit::OmbrixAPI::ShotpointList;

  // What exec returns. Yes asks for shots, OK only for the context pictures to be stored.
  enum Result { Cancel = Rejected, OK = Accepted, Yes };

  // The points of which the folder holds a page start unticked.
  CameraSelectionDialog(ShotpointList shotpoints, const std::string& outputFolder,
                        QWidget* parent = nullptr);

  // Empty unless the result is Yes.
  const ShotpointList& GetCameras() const { return chosen_; }
  // Each point once, in the order of their first changes.
  const ShotpointList& GetCamerasContextChanged() const { return contextChanged_; }

 private:
  QWidget* createFrame();
  QLayout* createButtonBar();
  void fillList(const std::string& outputFolder);

  ShotpointList tickedPoints() const;
  void tickAll(bool ticked);
  void updateMakeShotsButton();
  void updateInformation();
  void chooseContext();
  void setHighlightedContext(const std::string& path);
  void makeShots();

  ShotpointList shotpoints_;
  ShotpointList chosen_;
  ShotpointList contextChanged_;
  Lumivar::TickList* list_;
  QPlainTextEdit* information_;
  QPushButton* makeShotsButton_ = nullptr;
};

}  // namespace VantelPlugins::Wendrel::Halvane
