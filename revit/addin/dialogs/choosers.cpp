/*
 * Runs Qt's file dialog set up in three ways: for a folder, for an existing file and for a save
 * target. Each public function builds its own dialog and hands it to ask, which runs it and turns
 * a cancelled dialog into nullopt.
 */
#include "revit/addin/dialogs/choosers.h"

#include <QFileDialog>

#include "revit/addin/support/qt_text.h"

namespace Lumivar {
namespace {

void applyFilter(QFileDialog& chooser, const QString& filter) {
  const QString label = filter.section('|', 0, 0);
  const QString patterns = filter.section('|', 1).replace(';', ' ').trimmed();
  chooser.setOption(QFileDialog::HideNameFilterDetails);
  chooser.setNameFilter(label + " (" + patterns.toLower() + " " + patterns.toUpper() + ")");
}

std::optional<std::string> ask(QFileDialog& chooser) {
  if (chooser.exec() != QDialog::Accepted) return std::nullopt;
  // value(0) yields an empty string for an empty list, where an index would be out of range.
  return chooser.selectedFiles().value(0).toStdString();
}

}  // namespace

std::optional<std::string> chooseFolder(QWidget* parent, const std::string& preset) {
  QFileDialog chooser(parent, {}, toQt(preset));
  chooser.setFileMode(QFileDialog::Directory);
  chooser.setOption(QFileDialog::ShowDirsOnly);
  return ask(chooser);
}

std::optional<std::string> chooseFileToOpen(QWidget* parent, const std::string& filter) {
  QFileDialog chooser(parent);
  chooser.setFileMode(QFileDialog::ExistingFile);
  applyFilter(chooser, toQt(filter));
  return ask(chooser);
}

std::optional<std::string> chooseFileToSave(QWidget* parent, const std::string& presetName,
                                            const std::string& filter) {
  QFileDialog chooser(parent);
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  chooser.setDefaultSuffix(QFileInfo(toQt(presetName)).suffix());
  applyFilter(chooser, toQt(filter));
  chooser.selectFile(toQt(presetName));
  return ask(chooser);
}

}  // namespace Lumivar
