/*
 * Opens a shot file, puts it on the clipboard or saves a copy of it. perform picks one of three
 * helpers, which report trouble by throwing, and turns a std::exception into a message box.
 */
#include "revit/addin/dialogs/file_actions.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <cerrno>
#include <system_error>

#include "platform/base/failure.h"
#include "platform/base/files.h"
#include "revit/addin/dialogs/choosers.h"
#include "revit/addin/support/folders.h"
#include "revit/addin/support/message_box_utils.h"
#include "revit/addin/support/pictures.h"
#include "revit/addin/support/qt_text.h"

namespace Lumivar {
namespace {

QUrl urlOf(const ShotFile& file) { return QUrl::fromLocalFile(toQt(file.path)); }

void open(const ShotFile& file) {
  // A missing file ends here quietly; only a file that exists but cannot be opened leads to the
  // exception.
  if (!isFile(file.path) || QDesktopServices::openUrl(urlOf(file))) return;
  throw std::runtime_error("No program was found that opens " + file.path.string());
}

void copyToClipboard(const ShotFile& file) {
  if (!isFile(file.path)) return;
  if (!file.format.copiedAsPicture) {
    auto* fileList = new QMimeData;
    fileList->setUrls({urlOf(file)});
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(fileList);
  } else if (!std::filesystem::is_empty(file.path)) {
    // An empty file never gets here and leaves the clipboard as it was.
    QGuiApplication::clipboard()->setImage(readPicture(file.path));
  }
}

// All is read before the target is replaced in one step, so the target may be the file itself.
void saveAs(const ShotFile& file, QWidget* parent) {
  // The extension comes from the format, not from the file: "plan.JPG" is offered as "plan.jpg".
  const std::string presetName = file.path.stem().string() + "." + file.format.name;
  const auto target = chooseFileToSave(parent, presetName, file.format.saveFilter);
  if (!target) return;
  const std::optional<std::string> bytes = platform::readFile(file.path);
  if (!bytes) {
    // Kept before the message is built, because the string and path work there may change errno.
    const int reason = errno;
    throw std::system_error(reason, std::generic_category(), "Cannot read " + file.path.string());
  }
  platform::writeFile(*target, *bytes);
}

}  // namespace

// Called from click handlers, where an exception would otherwise pass into Qt's event loop.
void perform(FileAction action, const ShotFile& file, QWidget* parent) {
  try {
    switch (action) {
      case FileAction::Open:
        return open(file);
      case FileAction::CopyToClipboard:
        return copyToClipboard(file);
      case FileAction::SaveAs:
        return saveAs(file, parent);
    }
  } catch (const std::exception& error) {
    VantelPlugins::Utils::MessageBoxUtils::ShowMessageBox(platform::describeFailure(error));
  }
}

}  // namespace Lumivar
