#pragma once

#include <QObject>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/ui/application.h"

class QDialog;

namespace app {

// Works the add-in's panel as a person would, through the widgets themselves, which it finds by
// their object names. Every call returns when the add-in has done what was asked.
class PanelDriver : public QObject {
  Q_OBJECT

 public:
  struct RunListener {
    std::function<void(const std::string& status, int percent)> progressed;
    // All files of a shot at once.
    std::function<void(const std::vector<std::string>& paths)> wroteShot;
    std::function<void(const std::string& text)> warned;
  };

  // The add-in must have started.
  explicit PanelDriver(Host::Application& host);

  // Creates the folder when it is missing. Throws std::runtime_error when it cannot be written to.
  void setOutputFolder(const std::filesystem::path& folder);
  // Picks until the host's pick source cancels. False when the add-in failed and has said why.
  bool pickShotpoints();
  // Nothing when the add-in failed and has said why.
  std::optional<int> countShotpoints();
  // Returns the count of points all of whose files were written.
  int shootAll(RunListener listener);

 private slots:
  void onShotWritten(const QStringList& paths);
  void onLeftOut(const QString& text) { listener_.warned(text.toStdString()); }

 private:
  bool press(const char* button);
  void answerCameraSelection(const std::function<void(QDialog&)>& answer);
  void awaitEndOfRun();

  Host::Application& host_;
  QWidget& panel_;
  RunListener listener_;
  int shotsWritten_ = 0;
};

}  // namespace app
