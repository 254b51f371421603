#pragma once

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <deque>
#include <filesystem>
#include <functional>

#include "platform/base/files.h"
#include "platform/base/temporaries.h"
#include "platform/host/ui/application.h"
#include "revit/access/shotpoints/shotpoints_manager.h"

namespace Lumivar::test {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// A floor and a wall to the north of it, in Berlin.
extern const char* const kYard;

template <class Widget>
Widget& find(const QWidget& parent, const char* name) {
  if (auto* widget = parent.findChild<Widget*>(name)) return *widget;
  throw std::runtime_error(std::string("No such control: ") + name);
}

inline void click(const QWidget& parent, const char* button) {
  find<QAbstractButton>(parent, button).click();
}

// A private copy of the add-in, loaded into the real host layer and worked through its widgets.
class RunningAddIn : public QObject, public testing::Test {
  Q_OBJECT

 protected:
  using Answer = std::function<void(QDialog&)>;

  explicit RunningAddIn(const std::string& hostVersion = "2023");
  ~RunningAddIn() override;

  Host::Result start();
  void open(const char* document = kYard);
  // Started, with the yard open and the output folder set.
  void startInYard();
  void putBesideAddIn(const fs::path& name, std::string_view content);

  QWidget& panel();
  template <class Widget>
  Widget& control(const char* name) {
    return find<Widget>(panel(), name);
  }
  // Clicks and lets the host run the request. The answers are given to the dialogs that open, in
  // turn; one that is left over fails the test, as does a dialog without an answer.
  void press(const char* button, std::vector<Answer> answers = {});
  // An answer for a chooser of files or folders.
  static Answer choose(const fs::path& path);
  static Answer clicking(const char* button);
  // Answers a pick with each point, and cancels the one after.
  void pick(const char* button, std::deque<Host::XYZ> points);
  // Points with names that the panel would not give them.
  void placeNamedPoints(const Strings& names);

  Host::Document& document() { return *host.activeDocument(); }
  Vantel::Revit::OmbrixAPI::ShotpointList shotpoints();
  Strings shotpointNames();

  bool isRunning() { return !control<QAbstractButton>("makeLastShot").isEnabled(); }
  void runEventsUntil(const std::function<bool()>& condition);
  void awaitEndOfRun();

  // Without their times.
  Strings logLines() const;
  // In the output folder, by name.
  Strings outputFiles() const;

  platform::TemporaryFolder folder;
  const fs::path out = folder / "вывод & shots";
  Strings messages;
  Strings transactions;
  Strings statuses;
  std::vector<Strings> writtenShots;
  Strings openedFiles;
  // Called while a message box is open.
  std::function<void()> onMessage = [] {};
  // Called with each status before the worker gets past its next call of the panel.
  std::function<void(const std::string&)> onStatus = [](const std::string&) {};
  Host::Application host;

 private slots:
  void recordShot(const QStringList& paths);
  void recordOpening(const QUrl& url);

 private:
  bool eventFilter(QObject* object, QEvent* event) override;
  void answer(QDialog& dialog);
  void recordStatus();

  std::deque<Answer> answers_;
  std::deque<Host::XYZ> picks_;
};

}  // namespace Lumivar::test
