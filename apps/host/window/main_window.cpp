#include "apps/host/window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <utility>

#include "apps/host/window/model_view.h"
#include "apps/host/window/pane_dock.h"
#include "apps/host/window/ribbon_bar.h"
#include "platform/base/failure.h"

namespace app {
namespace {

constexpr const char* kProgramName = "Wendrel";
constexpr const char* kDocumentFilter = "Documents (*.json);;All files (*)";
constexpr const char* kNavigationHint =
    "Drag to orbit, drag with the right or middle button to pan, turn the wheel to zoom.";
constexpr QSize kWindowSize(1280, 900);
// Room for the title bar and the borders, whose size is known only once the window is shown.
constexpr QSize kFrameAllowance(20, 50);
constexpr int kPaneWidth = 340;

// Plain text, since it may quote a document.
int runMessageBox(QWidget* parent, const QString& caption, const QString& text,
                  QMessageBox::StandardButtons buttons) {
  QMessageBox box(QMessageBox::Warning, caption, text, buttons, parent);
  box.setTextFormat(Qt::PlainText);
  return box.exec();
}

}  // namespace

MainWindow::MainWindow(Host::Application& host, std::shared_ptr<Host::Document> document)
    : host_(host),
      messageRoute_([this](const Message& message) { showMessage(message); }),
      ribbon_(new RibbonBar(host, this)),
      view_(new ModelView(this)),
      hint_(new QLabel(kNavigationHint, this)) {
  addFileMenu();
  addRibbon();
  setCentralWidget(view_);
  addPanes();
  statusBar()->addWidget(hint_);
  resize(kWindowSize.boundedTo(screen()->availableSize() - kFrameAllowance));

  showDocument(std::move(document));
  host_.setPickSource([this](const std::string& prompt) { return pick(prompt); });
  host_.setWakeUp([this] {
    QMetaObject::invokeMethod(this, &MainWindow::runPendingEvents, Qt::QueuedConnection);
  });
}

MainWindow::~MainWindow() {
  host_.setWakeUp({});
  host_.setPickSource({});
  host_.activeDocument()->onTransactionEnded({});
}

void MainWindow::addFileMenu() {
  QMenu* menu = menuBar()->addMenu("&File");
  menu->addAction("&Open...", this, &MainWindow::open, QKeySequence("Ctrl+O"));
  menu->addAction("&Save", this, &MainWindow::save, QKeySequence("Ctrl+S"));
  menu->addAction("Save &As...", this, &MainWindow::saveAs, QKeySequence("Ctrl+Shift+S"));
  menu->addSeparator();
  menu->addAction("&Quit", this, &MainWindow::close, QKeySequence("Ctrl+Q"));
}

void MainWindow::addRibbon() {
  QToolBar* bar = addToolBar("Ribbon");
  bar->setMovable(false);
  bar->addWidget(ribbon_);
  // Qt's own menu would hide the ribbon, and show panes without telling the host.
  setContextMenuPolicy(Qt::NoContextMenu);
}

void MainWindow::addPanes() {
  for (const auto& pane : host_.dockablePanes()) {
    // Tabbed panes join the project browser, whose place is on the left.
    const bool tabbed = pane->data().InitialState.Position == Host::DockPosition::Tabbed;
    auto* dock = new PaneDock(pane, this);
    addDockWidget(tabbed ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, dock);
    resizeDocks({dock}, {kPaneWidth}, Qt::Horizontal);
  }
}

void MainWindow::showDocument(std::shared_ptr<Host::Document> document) {
  document->onTransactionEnded([this](const std::string&, bool committed) {
    if (committed) onDocumentChanged();
  });
  host_.activateDocument(document);
  view_->setView(document->ActiveView());
  ribbon_->updateAvailability();
  showTitle();
}

void MainWindow::showTitle() {
  setWindowTitle(QFileInfo(documentPath()).fileName() + "[*] - " + kProgramName);
  setWindowModified(false);
}

void MainWindow::showMessage(const Message& message) {
  runMessageBox(this, QString::fromStdString(message.caption),
                QString::fromStdString(message.gist()), QMessageBox::Ok);
}

// Called from within the transaction's end, which must not throw; the view follows afterwards.
void MainWindow::onDocumentChanged() {
  setWindowModified(true);
  QMetaObject::invokeMethod(view_, &ModelView::refresh, Qt::QueuedConnection);
}

void MainWindow::runPendingEvents() {
  if (host_.isBusy()) {
    // A new command ends a pick, and the call that waits in the pick then gets to it.
    view_->cancelPick();
    return;
  }
  host_.runPendingEvents();
  if (const auto action = std::exchange(actionWhenIdle_, {})) action();
}

std::optional<Host::Reference> MainWindow::pick(const std::string& prompt) {
  hint_->setText(QString::fromStdString(prompt) + ". Click a surface, or press Esc to stop.");
  const std::optional<Host::Reference> picked = view_->pick();
  hint_->setText(kNavigationHint);
  return picked;
}

// An add-in that waits in a pick must finish before its document goes.
void MainWindow::whenIdle(std::function<void()> action) {
  actionWhenIdle_ = std::move(action);
  view_->cancelPick();
}

void MainWindow::open() {
  if (host_.isBusy()) return whenIdle([this] { open(); });
  if (!settleChanges()) return;
  const QString path = QFileDialog::getOpenFileName(this, "Open", documentPath(), kDocumentFilter);
  if (!path.isEmpty()) attempt([&] { showDocument(Host::Document::open(path.toStdString())); });
}

bool MainWindow::save() { return saveTo(documentPath()); }

bool MainWindow::saveAs() {
  QFileDialog dialog(this, "Save As", documentPath(), kDocumentFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("json");
  return dialog.exec() == QDialog::Accepted && saveTo(dialog.selectedFiles().front());
}

bool MainWindow::saveTo(const QString& path) {
  return attempt([&] {
    host_.activeDocument()->save(path.toStdString());
    showTitle();
  });
}

// True when the document may go: it is unchanged, it was saved, or the person gave the changes up.
bool MainWindow::settleChanges() {
  if (!isWindowModified()) return true;
  const int answer = runMessageBox(
      this, kProgramName, "Save the changes to " + QFileInfo(documentPath()).fileName() + "?",
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  return answer == QMessageBox::Discard || (answer == QMessageBox::Save && save());
}

// False when the work failed, which a message box has then told.
bool MainWindow::attempt(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception& error) {
    showMessage({kProgramName, platform::describeFailure(error)});
    return false;
  }
}

QString MainWindow::documentPath() const {
  return QString::fromStdString(host_.activeDocument()->PathName());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  const bool busy = host_.isBusy();
  if (busy) whenIdle([this] { close(); });
  event->setAccepted(!busy && settleChanges());
}

}  // namespace app
