#pragma once

#include <QImage>
#include <string>

class QComboBox;
class QWidget;

namespace Kestrin::Revit::Wendrel {

// The files of one shot, as they are when the bundle is made.
struct ShotFilesBundle {
  // A thumbnail that cannot be read gives way to the not-found picture. Throws std::runtime_error
  // when one of the add-in's own pictures is missing.
  ShotFilesBundle(std::string filename, std::string directory, QComboBox* parentActionCombobox);

  // A new tile for the caller, which does not need the bundle afterwards.
  QWidget* CreateControl() const;

  // The base name, without an extension.
  std::string Filename;
  std::string Directory;
  // Full paths; empty where there is no such file. The PNG data lies in the ".jpg" file.
  std::string PDF;
  std::string PNG;
  std::string SVG;
  QImage Image;
  QImage pdfButtonImage_;
  QImage svgButtonImage_;
  QImage jpgButtonImage_;
  // Read at each click on the tile; its entries are in the order of Lumivar::FileAction.
  QComboBox* ParentActionCombobox;
};

}  // namespace Kestrin::Revit::Wendrel
