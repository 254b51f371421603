#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "apps/host/messages.h"
#include "platform/host/ui/application.h"

class QLabel;

namespace app {

class ModelView;
class RibbonBar;

// The host's window: the ribbon, the add-ins' panes and the 3-D view of one document. While it
// lives it runs the host's external events, answers its picks and shows its message boxes.
class MainWindow : public QMainWindow {
 public:
  // The host's add-ins must have started, and must outlive the window.
  MainWindow(Host::Application& host, std::shared_ptr<Host::Document> document);
  ~MainWindow() override;

 private:
  void addFileMenu();
  void addRibbon();
  void addPanes();

  void showDocument(std::shared_ptr<Host::Document> document);
  void showTitle();
  void showMessage(const Message& message);
  void onDocumentChanged();

  void runPendingEvents();
  std::optional<Host::Reference> pick(const std::string& prompt);
  void whenIdle(std::function<void()> action);

  void open();
  bool save();
  bool saveAs();
  bool saveTo(const QString& path);
  bool settleChanges();
  bool attempt(const std::function<void()>& work);
  QString documentPath() const;
  void closeEvent(QCloseEvent* event) override;

  Host::Application& host_;
  MessageRoute messageRoute_;
  RibbonBar* ribbon_;
  ModelView* view_;
  QLabel* hint_;
  std::function<void()> actionWhenIdle_;
};

}  // namespace app
