/*
 * Loads a copy of the add-in into the host layer and works it as a user would, with scripted
 * answers in place of a person. Message boxes, picks, opened files and dialogs are all caught by
 * hooks or by an event filter on the application, which turn them into recorded lists or take the
 * next answer from a queue. Answers and picks must be queued before the click that needs them. The
 * hooks are shared by the whole process, so each fixture sets them when made and removes them when
 * destroyed.
 */
#include "revit/addin/tests/running_add_in.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <optional>
#include <regex>

#include "platform/base/message_box.h"
#include "platform/host/ui/display.h"

namespace Lumivar::test {

using Vantel::Revit::OmbrixAPI::Shotpoint;
using Vantel::Revit::OmbrixAPI::ShotpointsManager;

namespace {

// Made when the tests run, and not when they are only listed.
class Toolkit : public testing::Environment {
  void SetUp() override {
    // The file choosers remember their state, which must not be the user's.
    setenv("XDG_CONFIG_HOME", home_.path().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home_.path().c_str(), 1);
    // Must be set before the application is made, which reads it then. Tests thus need no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps references to the count and the array, so both are members that outlive
    // it and not locals.
    application_.emplace(argumentCount_, arguments_);
  }
  void TearDown() override { application_.reset(); }

  platform::TemporaryFolder home_;
  int argumentCount_ = 1;
  char* arguments_[2] = {program_invocation_name, nullptr};
  std::optional<QApplication> application_;
};

// Registered while statics are initialised, before the tests run. The test library takes ownership
// and deletes the object.
const testing::Environment* const kToolkit = testing::AddGlobalTestEnvironment(new Toolkit);

}  // namespace

// The floor is 20 by 9 at height 0, and the wall stands on its edge at y = 9, 10 high. The points
// of placeNamedPoints() at (10, 4, 1) are therefore just above the floor.
const char* const kYard = R"({
  "title": "Yard",
  "site": {"name": "Berlin", "latitude": 52.52, "longitude": 13.405},
  "elements": [
    {"id": 1, "name": "Floor", "solids": [
      {"faces": [{"loops": [[[0, 0, 0], [20, 0, 0], [20, 9, 0], [0, 9, 0]]]}]}]},
    {"id": 2, "name": "Wall", "solids": [
      {"faces": [{"loops": [[[0, 9, 0], [20, 9, 0], [20, 9, 10], [0, 9, 10]]]}]}]}
  ]})";

RunningAddIn::RunningAddIn(const std::string& hostVersion) : host(hostVersion) {
  const fs::path library = LUMIVAR_LIBRARY;
  fs::create_directory(out);
  fs::create_directory(folder / "addin");
  // The add-in keeps its log beside its library, so a copy in a temporary folder gives each test a
  // log of its own.
  fs::copy(library, folder / "addin");
  fs::copy(library.parent_path() / "Ico", folder / "addin/Ico");

  // A filter on the application sees the events of all objects in the main thread, so dialogs need
  // not be known beforehand.
  qApp->installEventFilter(this);
  QDesktopServices::setUrlHandler("file", this, "recordOpening");
  platform::setMessageBoxHook([this](const std::string& caption, const std::string& text) {
    // Widgets may be used only in the application's thread, so a worker has to hand its messages
    // over.
    EXPECT_EQ(QThread::currentThread(), qApp->thread());
    messages.push_back(caption + ": " + text);
    onMessage();
  });
  host.setPickSource([this](const std::string&) -> std::optional<Host::Reference> {
    // Having no point left counts as a cancelled pick, which ends a command that asks for point
    // after point.
    if (picks_.empty()) return std::nullopt;
    const Host::XYZ point = picks_.front();
    picks_.pop_front();
    return Host::pickNearestFace(*document().ActiveView(), point);
  });
}

// These three registrations point to this object and would otherwise be called after its end,
// during the next test.
RunningAddIn::~RunningAddIn() {
  qApp->removeEventFilter(this);
  QDesktopServices::unsetUrlHandler("file");
  platform::setMessageBoxHook({});
}

Host::Result RunningAddIn::start() {
  return host.startAddIn(folder / "addin/libLumivar.so", "Norv.Revit.Wendrel.WendrelCameraApp");
}

void RunningAddIn::open(const char* json) {
  host.activateDocument(Host::Document::parse(json));
  document().onTransactionEnded([this](const std::string& name, bool committed) {
    if (committed) transactions.push_back(name);
  });
  host.runPendingEvents();
}

void RunningAddIn::startInYard() {
  // A failed start passes on the first message shown, so the test's failure names the cause.
  if (start() != Host::Result::Succeeded) throw std::runtime_error(messages.at(0));
  open();
  control<QLineEdit>("outputFolder").setText(out.c_str());
  // The panel is known here only as a QWidget, so signal and slot are given as text and matched at
  // run time.
  connect(&panel(), SIGNAL(shotWritten(QStringList)), SLOT(recordShot(QStringList)));
}

void RunningAddIn::putBesideAddIn(const fs::path& name, std::string_view content) {
  const fs::path path = folder / "addin" / name;
  fs::create_directories(path.parent_path());
  platform::writeFile(path, content);
}

QWidget& RunningAddIn::panel() {
  // The cast throws unless exactly a QWidget* is held; a pointer to a derived class would not do.
  return *std::any_cast<QWidget*>(host.dockablePanes().at(0)->data().Content);
}

void RunningAddIn::press(const char* button, std::vector<Answer> answers) {
  // Comes before the click, since a dialog may open during the click itself or while the host
  // handles the request.
  answers_.assign(answers.begin(), answers.end());
  click(panel(), button);
  host.runPendingEvents();
  EXPECT_TRUE(answers_.empty()) << "A dialog did not open after " << button;
}

RunningAddIn::Answer RunningAddIn::choose(const fs::path& path) {
  return [path](QDialog& chooser) {
    // Otherwise choosing an existing file would open a further question, for which no answer is
    // queued.
    dynamic_cast<QFileDialog&>(chooser).setOption(QFileDialog::DontConfirmOverwrite);
    find<QLineEdit>(chooser, "fileNameEdit").setText(path.c_str());
    chooser.accept();
  };
}

RunningAddIn::Answer RunningAddIn::clicking(const char* button) {
  return [button](QDialog& dialog) { click(dialog, button); };
}

void RunningAddIn::pick(const char* button, std::deque<Host::XYZ> points) {
  picks_ = std::move(points);
  press(button);
}

void RunningAddIn::placeNamedPoints(const Strings& names) {
  Host::Transaction transaction(document(), "Place");
  transaction.Start();
  for (const std::string& name : names) {
    auto options = std::make_shared<Vantel::Revit::OmbrixAPI::ShotpointCreationOptions>();
    options->SetView(document().ActiveView());
    options->SetName(name);
    options->SetPosition({10, 4, 1});
    Shotpoint::Create(options)->Build();
  }
  transaction.Commit();
}

Vantel::Revit::OmbrixAPI::ShotpointList RunningAddIn::shotpoints() {
  return ShotpointsManager::Instance().GetViewShotpoints(&document(),
                                                         document().ActiveView()->Id());
}

Strings RunningAddIn::shotpointNames() {
  Strings names;
  for (const auto& point : shotpoints()) names.push_back(point->Options()->Name());
  return names;
}

void RunningAddIn::runEventsUntil(const std::function<bool()>& condition) {
  // The condition is checked before any event is handled, and again after each round, so it may be
  // called many times. The pause keeps the loop from taking a whole core, and the limit turns a
  // hang into a failure.
  for (const QDeadlineTimer deadline(std::chrono::minutes(2)); !condition(); QThread::msleep(1)) {
    if (deadline.hasExpired()) throw std::runtime_error("The add-in hangs");
    QApplication::processEvents();
  }
}

void RunningAddIn::awaitEndOfRun() {
  runEventsUntil([this] { return !isRunning(); });
}

Strings RunningAddIn::logLines() const {
  const fs::directory_iterator file(folder / "addin/Log");
  // Reads the first file found, and an empty folder counts as an empty log. The folder itself must
  // exist, or the iterator above throws.
  const std::string log = file == end(file) ? "" : platform::readFile(*file).value();
  const std::regex line(R"(\[\d\d:\d\d:\d\d\]: ([^\r\n]*)\r\n)");
  // Removing all well-formed lines must leave nothing, so a line without a time or with a bare
  // line feed fails the test.
  EXPECT_EQ(std::regex_replace(log, line, ""), "");
  // Submatch 1 is the text after the time: "[12:34:56]: SC98 x" gives "SC98 x".
  return {std::sregex_token_iterator(log.begin(), log.end(), line, 1), {}};
}

Strings RunningAddIn::outputFiles() const {
  Strings names;
  // Hidden files and folders are listed too; obstructAt() depends on it.
  for (const auto& entry : fs::directory_iterator(out)) names.push_back(entry.path().filename());
  std::ranges::sort(names);
  return names;
}

void RunningAddIn::recordShot(const QStringList& paths) {
  Strings& shot = writtenShots.emplace_back();
  for (const QString& path : paths) shot.push_back(path.toStdString());
}

void RunningAddIn::recordOpening(const QUrl& url) {
  openedFiles.push_back(url.toLocalFile().toStdString());
}

bool RunningAddIn::eventFilter(QObject* object, QEvent* event) {
  // Each call of the panel from another thread arrives as such an event.
  if (event->type() == QEvent::MetaCall && object->inherits("Lumivar::Dispatcher")) recordStatus();
  if (event->type() != QEvent::Show) return false;
  if (auto* dialog = qobject_cast<QDialog*>(object)) {
    // The event comes while the dialog is still being shown, so the answer waits for the next turn
    // of the event loop. With the dialog as context, the call is dropped if the dialog is
    // destroyed first.
    QTimer::singleShot(0, dialog, [this, dialog] { answer(*dialog); });
  }
  return false;
}

void RunningAddIn::answer(QDialog& dialog) {
  if (answers_.empty()) {
    ADD_FAILURE() << "An unexpected dialog: " << dialog.windowTitle().toStdString();
  } else {
    const Answer next = std::move(answers_.front());
    // Removed before it is called, because the answer may open another dialog, which then needs
    // the one after it.
    answers_.pop_front();
    next(dialog);
  }
  // A dialog left open would block the test, so it is cancelled after a missing or incomplete
  // answer.
  if (dialog.isVisible()) dialog.reject();
}

void RunningAddIn::recordStatus() {
  const std::string status = control<QLabel>("status").text().toStdString();
  // Many calls of the panel leave the status as it is, so repeats in a row are kept as one.
  if (!statuses.empty() && statuses.back() == status) return;
  statuses.push_back(status);
  onStatus(status);
}

}  // namespace Lumivar::test
