/*
 * Runs a whole job without a window: runBatch routes message boxes to the console, opens the
 * document, starts the toolkit and the add-in, and then Batch takes its steps in turn. Batch works
 * the add-in through its ribbon button and a PanelDriver. Exceptions from the steps and message
 * boxes both raise the console's error count, which shoot compares before and after the shots.
 */
#include "apps/host/batch/batch_run.h"

#include "apps/host/add_in.h"
#include "apps/host/batch/console.h"
#include "apps/host/messages.h"
#include "apps/host/panel_driver.h"
#include "apps/host/toolkit.h"
#include "platform/base/failure.h"
#include "platform/host/ui/display.h"

namespace app {
namespace {

constexpr const char* kDefaultOutputFolder = "out";

// The steps of a run. Each one throws, or answers false after the add-in has said what failed.
class Batch {
 public:
  Batch(const CommandLine& line, Host::Application& host, Console& console)
      : line_(line),
        host_(host),
        document_(*host.activeDocument()),
        console_(console),
        panel_(host) {}

  // Without a panel or picks nothing further is tried, but once shooting has been attempted,
  // printing is ended and the document saved whatever came of it. The results are kept in
  // variables because && would skip the later steps after a failure.
  bool run() {
    if (!attempt(&Batch::openPanel) || !attempt(&Batch::pick)) return false;
    const bool shot = attempt(&Batch::shoot);
    const bool printed = attempt(&Batch::endPrinting);
    // The picks are worth keeping also when a shot failed.
    return attempt(&Batch::save) && shot && printed;
  }

 private:
  bool attempt(bool (Batch::*step)()) {
    try {
      return (this->*step)();
    } catch (const std::exception& error) {
      console_.printError(platform::describeFailure(error));
      return false;
    }
  }

  std::runtime_error documentError(const std::string& problem) const {
    return std::runtime_error(line_.document.string() + ": " + problem);
  }

  bool openPanel() {
    const auto& button = host_.ribbonTabs().at(0).panels.at(0)->buttons().at(0);
    if (!host_.isAvailable(button)) throw documentError("the active view is not a 3-D view");
    return host_.execute(button) == Host::Result::Succeeded && host_.runPendingEvents();
  }

  bool pick() {
    // The picks are resolved here, before the add-in asks for them, so a point without a face
    // fails the step with no shot point added. The source then hands out each one once, and its
    // empty answer cancels the picking: two picks give two references and then nothing.
    host_.setPickSource([picks = resolvePicks(), next = size_t{0}](const std::string&) mutable {
      return next < picks.size() ? std::optional(picks[next++]) : std::nullopt;
    });
    return line_.picks.empty() || panel_.pickShotpoints();
  }

  std::vector<Host::Reference> resolvePicks() const {
    std::vector<Host::Reference> picks;
    for (const Host::XYZ& point : line_.picks) {
      const auto pick = Host::pickNearestFace(*document_.ActiveView(), point);
      if (!pick) throw documentError("the view shows no face to pick");
      picks.push_back(*pick);
    }
    return picks;
  }

  bool shoot() {
    const std::optional<int> count = panel_.countShotpoints();
    if (!count) return false;
    const int wanted = *count;
    if (wanted == 0) throw documentError("the view has no shot points; add one with --pick X,Y,Z");
    if (!document_.ActiveProjectLocation().GetSiteLocation()) {
      throw documentError("there is no \"site\", whose latitude and longitude place the sun");
    }
    panel_.setOutputFolder(line_.outputFolder.value_or(kDefaultOutputFolder));
    const int errorsBefore = console_.errorCount();
    const int written = panel_.shootAll({std::bind_front(&Console::showProgress, &console_),
                                         std::bind_front(&Console::printPaths, &console_),
                                         std::bind_front(&Console::printWarning, &console_)});
    // A failure after the last shot was written still fails the run.
    const bool failed = console_.errorCount() > errorsBefore;
    // With 3 wanted, 2 written and no new error, this throws "1 of the shots were not written".
    // When an error was printed meanwhile, the step just answers false, as a reason is already
    // out. Warnings do not count.
    if (written < wanted && !failed) {
      throw documentError(std::to_string(wanted - written) + " of the shots were not written");
    }
    return written == wanted && !failed;
  }

  // Before saving, which may go to standard output too.
  bool endPrinting() {
    console_.releaseOutput();
    return true;
  }

  bool save() {
    if (line_.saveAs) document_.save(*line_.saveAs);
    return true;
  }

  const CommandLine& line_;
  Host::Application& host_;
  Host::Document& document_;
  Console& console_;
  PanelDriver panel_;
};

}  // namespace

bool runBatch(const CommandLine& line) {
  Console console;
  // Set before the document and the add-in can raise a box. Locals end in reverse order, so the
  // host goes before the toolkit, and the route before the console that it prints through.
  const MessageRoute route([&](const Message& message) { console.printError(message.gist()); });
  const auto document = Host::Document::open(line.document);
  const auto toolkit = startOffscreenToolkit();
  Host::Application host;
  startAddIn(host);
  host.activateDocument(document);
  return Batch(line, host, console).run();
}

}  // namespace app
