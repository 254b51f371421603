/*
 * Operates the add-in's panel by finding widgets by name, clicking them and running the events
 * that follow. A click on selectCameras opens a dialog, which an application-wide event filter
 * answers, either to count the cameras or to start the shots. While shots are made, awaitEndOfRun
 * keeps the event loop turning, and the panel's signals come back through the slots to the
 * RunListener. The slots share listener_ and shotsWritten_ with shootAll, which therefore sets
 * both before the click.
 */
#include "apps/host/panel_driver.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>
#include <cerrno>

#include "apps/host/add_in.h"
#include "platform/base/files.h"

namespace app {
namespace {

template <class Widget>
Widget& find(const QWidget& parent, const char* name) {
  if (auto* widget = parent.findChild<Widget*>(name)) return *widget;
  throw std::runtime_error(std::string("The add-in has no control named ") + name);
}

// Answers every dialog that opens while it lives, as soon as the dialog waits for an answer.
class DialogAnswerer : public QObject {
 public:
  explicit DialogAnswerer(std::function<void(QDialog&)> answer) : answer_(std::move(answer)) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 private:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    if (auto* dialog = qobject_cast<QDialog*>(object)) {
      // A dialog is shown before its own event loop runs, so the answer is put off until events
      // are handled again. With the dialog as context, the timer is dropped should the dialog be
      // destroyed first.
      QTimer::singleShot(0, dialog, [this, dialog] { answer_(*dialog); });
    }
    return false;
  }

  std::function<void(QDialog&)> answer_;
};

// A symbolic link on the way that leads nowhere, for which the system says that the folder exists.
std::optional<std::string> danglingLinkIn(const std::filesystem::path& folder) {
  std::filesystem::path part;
  for (const std::filesystem::path& name : folder) {
    // For "a/b/c" this checks "a", "a/b" and "a/b/c" in turn, so the first broken link is the one
    // named.
    part /= name;
    std::error_code unknown;
    if (!std::filesystem::is_symlink(part, unknown) || std::filesystem::exists(part, unknown)) {
      continue;
    }
    return "the symbolic link " + platform::shownPath(part) + " leads to " +
           platform::shownPath(std::filesystem::read_symlink(part, unknown)) +
           ", which does not exist";
  }
  return std::nullopt;
}

void makeWritableFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // create_directories also succeeds for a folder that exists but is read-only. Making files in it
  // takes both the right to write and the right to enter.
  if (!error && access(folder.c_str(), W_OK | X_OK) != 0) error = {errno, std::generic_category()};
  if (!error) return;
  const std::string what = "Cannot write to the folder " + platform::shownPath(folder);
  const auto link = error == std::errc::file_exists ? danglingLinkIn(folder) : std::nullopt;
  if (link) throw std::runtime_error(what + ": " + *link);
  throw std::system_error(error, what);
}

}  // namespace

PanelDriver::PanelDriver(Host::Application& host)
    : host_(host), panel_(contentOf(*host.dockablePanes().at(0))) {
  // Connected by text, as only QWidget is known of the panel's type. The signatures must match
  // those of the add-in's signals, which is checked only at run time.
  connect(&panel_, SIGNAL(shotWritten(QStringList)), SLOT(onShotWritten(QStringList)));
  connect(&panel_, SIGNAL(leftOut(QString)), SLOT(onLeftOut(QString)));
}

void PanelDriver::setOutputFolder(const std::filesystem::path& folder) {
  const QString text = QString::fromStdString(folder.string());
  // Bytes that are not UTF-8 are replaced in the conversion, so the panel would be given the name
  // of another folder.
  if (text.toStdString() != folder.string()) {
    throw std::runtime_error("The name of the folder " + folder.string() + " is not UTF-8");
  }
  makeWritableFolder(folder);
  find<QLineEdit>(panel_, "outputFolder").setText(text);
}

bool PanelDriver::pickShotpoints() { return press("pickShotpoints"); }

std::optional<int> PanelDriver::countShotpoints() {
  std::optional<int> count;
  answerCameraSelection([&](QDialog& dialog) {
    // Stays unset when the dialog never opens, which the caller can thus tell from a count of 0.
    count = find<QListWidget>(dialog, "cameras").count();
    dialog.reject();
  });
  return count;
}

int PanelDriver::shootAll(RunListener listener) {
  listener_ = std::move(listener);
  shotsWritten_ = 0;
  answerCameraSelection(
      [](QDialog& dialog) { find<QAbstractButton>(dialog, "makeShots").click(); });
  awaitEndOfRun();
  return shotsWritten_;
}

// What throws here leaves the shot unannounced, and the add-in then removes its files.
void PanelDriver::onShotWritten(const QStringList& paths) {
  std::vector<std::string> files;
  for (const QString& path : paths) files.push_back(path.toStdString());
  // Called before the count goes up, so a shot whose listener throws is not counted as written.
  listener_.wroteShot(files);
  ++shotsWritten_;
}

bool PanelDriver::press(const char* button) {
  find<QAbstractButton>(panel_, button).click();
  return host_.runPendingEvents();
}

// Any other dialog is cancelled, since nobody is there to close it.
void PanelDriver::answerCameraSelection(const std::function<void(QDialog&)>& answer) {
  const DialogAnswerer answerer([&](QDialog& dialog) {
    if (dialog.objectName() == "cameraSelectionDialog") answer(dialog);
    // Also closes the camera dialog if the answer left it open; after a reject() it is hidden
    // already.
    if (dialog.isVisible()) dialog.reject();
  });
  press("selectCameras");
}

void PanelDriver::awaitEndOfRun() {
  const auto& shotButton = find<QAbstractButton>(panel_, "selectCameras");
  const auto& status = find<QLabel>(panel_, "status");
  const auto& progress = find<QProgressBar>(panel_, "progress");
  // The add-in's button serves as the sign of a run: disabled while it lasts, enabled at its end.
  // If no run began, the loop is skipped. Waiting for events avoids spinning, and the slots are
  // called from within processEvents.
  while (!shotButton.isEnabled()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    listener_.progressed(status.text().toStdString(), progress.value());
  }
}

}  // namespace app
