#pragma once

#include <QDialog>
#include <string>

class QComboBox;
class QLayout;
class QListWidget;

namespace Kestrin::Revit::Wendrel {

// The shots in a folder, one tile each, whose files can be opened, copied and saved elsewhere.
class ImageBrowseDialog : public QDialog {
 public:
  // Throws std::runtime_error when one of the add-in's own pictures is missing.
  explicit ImageBrowseDialog(std::string shotsDirectory, QWidget* parent = nullptr);

  const std::string& getShotsDirectory() const { return shotsDirectory_; }
  // Shows from the next refresh on.
  void setShotsDirectory(std::string folder) { shotsDirectory_ = std::move(folder); }

 private:
  QLayout* createBottomBar();
  void fillTiles();
  void refresh();

  std::string shotsDirectory_;
  QListWidget* tiles_;
  QComboBox* actions_;
};

}  // namespace Kestrin::Revit::Wendrel
