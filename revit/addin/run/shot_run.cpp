// A shot run: the scene and the start on the interface thread, then the worker and its progress
// threads, which reach the panel only through its forms for other threads and never call the host.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <optional>
#include <vector>

#include "model/utils/progressbar_utils.h"
#include "platform/base/failure.h"
#include "platform/base/local_time.h"
#include "platform/base/temporaries.h"
#include "platform/host/document/collector.h"
#include "revit/addin/panel/manage_panel.h"
#include "revit/addin/requests/active_document.h"
#include "revit/addin/requests/request_handler.h"
#include "revit/addin/shot/point_shot.h"
#include "revit/addin/shot/scene_building.h"
#include "revit/addin/shot/shot_creator.h"
#include "revit/addin/support/logger.h"
#include "revit/addin/support/main_cfg.h"
#include "revit/addin/support/output_names.h"

namespace VantelPlugins::Wendrel {
namespace {

using Handler = DockableManagePaneRequestHandler;
using Kestrin::Revit::Wendrel::statusLine;
using Kestrin::Revit::Wendrel::SunMapSettings;
using Panel = Handler::Panel;
using Texts = StringConstants;
using Vantel::Revit::Wendrel::PointShot;
using Vantel::Revit::Wendrel::ShotCreator;

constexpr std::chrono::milliseconds kProgressInterval(100);

// Waits for the time, or less: whether a stop came first.
bool isStoppedWithin(std::stop_token stop, std::chrono::milliseconds time) {
  std::mutex unshared;
  std::unique_lock lock(unshared);
  return std::condition_variable_any().wait_for(lock, stop, time,
                                                [&] { return stop.stop_requested(); });
}

void log(const std::string& line) { Halvane::Logger::Instance().Print(line); }

void log(const std::string& label, const std::string& value) { log(label + ": " + value); }

std::string pointStatus(size_t index, size_t count, const std::string& stage) {
  return statusLine(Texts::MANAGE_PANEL_SHOT_STATUS_LABEL_SHOT_CREATION_SHOT + " " +
                    std::to_string(index + 1) + " " +
                    Texts::MANAGE_PANEL_SHOT_STATUS_LABEL_SHOT_CREATION_OF + " " +
                    std::to_string(count) + " " + stage);
}

void addViewElements(SnapshotLib::Scene::Scene3D& scene, const Host::Document& document,
                     Panel& panel) {
  const auto elements = Host::FilteredElementCollector(document, document.ActiveView()->Id())
                            .WhereElementIsNotElementType()
                            .ToElements();
  panel.SetProgressBarValueFromOutside(0);
  for (size_t index = 0; index < elements.size(); ++index) {
    Vantel::Revit::Wendrel::CreateObject(&scene, *elements[index]);
    panel.SetProgressBarValueFromOutside(100.0 * (index + 1) / elements.size());
  }
  panel.SetProgressBarValueFromOutside(0);
}

SunMapSettings sunMapOf(const Panel& panel, const Host::Document& document) {
  SunMapSettings sunMap = panel.GetSunMapSettings();
  if (panel.GetLocationType() != Panel::kLocationFromProject) {
    sunMap.Location = Texts::MANAGE_PANEL_SOLAR_MAP_LOCATION_ITEM_CUSTOM_NAME;
  } else if (const Host::SiteLocation* site = document.ActiveProjectLocation().GetSiteLocation()) {
    sunMap.Location = site->PlaceName();
  }
  return sunMap;
}

ShotCreator composerOf(const Panel& panel, const Host::Document& document) {
  ShotCreator composer;
  composer.setDocumentTitle(document.Title());
  composer.setViewTitle(document.ActiveView()->Title());
  composer.setJPG(panel.NeedExportPNG());
  composer.setSVG(panel.NeedExportSVG());
  composer.setPDF(panel.NeedExportPDF());
  composer.setReflectX(panel.NeedReflectX());
  composer.setReflectY(panel.NeedReflectY());
  composer.setOutputFolder(panel.GetOutputFolder());
  composer.setShotStyle(panel.GetShotStyle());
  composer.setCreateLayout(panel.NeedCreateSubstrate());
  composer.setSunMap(sunMapOf(panel, document));
  return composer;
}

// Of the files that a failed point placed, those that could not be removed, as when the folder
// has become read-only.
std::string whatStays(const std::vector<std::filesystem::path>& placed) {
  std::string staying;
  for (const std::filesystem::path& path : placed) {
    std::error_code unknown;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, unknown))) continue;
    staying += (staying.empty() ? "" : ", ") + path.string();
  }
  return staying.empty() ? "" : ". These files stay, since they cannot be removed: " + staying;
}

// The files of a shot, removed again unless it is announced, also when the process ends on a
// signal: what stays of a shot is whole and listed. The names are held by the claim, so
// what bears one is the shot's.
class ShotFiles {
 public:
  ShotFiles(const std::filesystem::path& folder, const std::string& baseName) {
    for (const char* extension : {".ico", ".svg", ".jpg", ".pdf"}) {
      const std::filesystem::path path = folder / (baseName + extension);
      temporaries_.emplace_back([&] { return path; });
    }
  }
  ShotFiles(const ShotFiles&) = delete;
  ShotFiles& operator=(const ShotFiles&) = delete;
  ~ShotFiles() {
    if (isAnnounced_) return;
    for (const platform::Temporary& file : temporaries_) {
      std::error_code ignored;
      std::filesystem::remove_all(file.path(), ignored);
    }
  }

  std::vector<std::filesystem::path> paths() const {
    std::vector<std::filesystem::path> paths;
    for (const platform::Temporary& file : temporaries_) paths.push_back(file.path());
    return paths;
  }

  // While the shot is announced: from then on its files stay, but a signal meanwhile leaves only
  // those that have been listed.
  platform::KeptWhileTold announcing() {
    std::vector<const platform::Temporary*> files;
    for (const platform::Temporary& file : temporaries_) files.push_back(&file);
    return platform::KeptWhileTold(files);
  }
  void announced() { isAnnounced_ = true; }

 private:
  std::deque<platform::Temporary> temporaries_;
  bool isAnnounced_ = false;
};

}  // namespace

struct Handler::Run {
  ShotpointList points;
  ShotCreator composer;
  double pointOffset;  // A copy, since placing a point during the run reads the settings again.
  // Of the point being shot, or of the last one, which outlasts its point a little.
  std::jthread progressThread = {};
  bool hasFailed = false;
  // The claim and the files of the point being shot, which its failure removes where it can.
  std::vector<std::filesystem::path> pointFiles = {};
  // Of the scene, made at the first point for all.
  std::optional<std::vector<Vantel::Revit::Wendrel::Triangle>> triangles = {};
};

void Handler::MakeScene(Host::UIApplication* uiapp) {
  const Host::Document& document = Lumivar::activeDocument(uiapp);
  log(Texts::MESSAGE_ACTIVE_PROJECT, document.Title());
  log(Texts::MESSAGE_ACTIVE_PROJECT_VIEW, document.ActiveView()->Title());
  log(Texts::MESSAGE_SCENE_CREATION);
  m_Parent2->BlockButtons(true);
  scene_ = Vantel::Revit::Wendrel::makeSceneWithDefaults();
  addViewElements(*scene_, document, *m_Parent2);
  log(Texts::MESSAGE_SCENE_CREATION_COMPLETE);
  m_Parent2->MakeRequest(RequestId::MakeShots);
}

void Handler::MakeShots(Host::UIApplication* uiapp,
                        const std::vector<Host::ElementId>& shotpointIds) {
  if (!scene_) return;
  const Host::Document& document = Lumivar::activeDocument(uiapp);
  Run run{Lumivar::activeViewShotpoints(document), composerOf(*m_Parent2, document),
          Vantel::Revit::Wendrel::MainCfg::Instance().getShotpointOffset()};
  std::erase_if(run.points, [&](const auto& point) {
    return std::ranges::find(shotpointIds, point->Id()) == shotpointIds.end();
  });
  // This joins the last run's worker, which had nothing left to do once it unblocked the buttons.
  worker_ = std::jthread([this, run = std::move(run)]() mutable { MakeShots(std::move(run)); });
}

void Handler::MakeShots(Run run) {
  for (size_t index = 0; index < run.points.size() && !m_Parent2->isClosing(); ++index) {
    try {
      workIsDone_ = {};
      shootPoint(run, index);
      workIsDone_.set_value();
    } catch (...) {
      // A mark that is given up lets its progress thread go as well.
      const std::promise<void> abandoned = std::move(workIsDone_);
      reportFailure(std::current_exception(), run.pointFiles);
      run.hasFailed = true;
    }
  }
  endRun(run);
}

void Handler::shootPoint(Run& run, size_t index) {
  run.pointFiles.clear();
  const auto& options = *run.points[index]->Options();
  ShotCreator& composer = run.composer;
  const auto showStage = [&](const std::string& stage) {
    m_Parent2->SetStatusLabelFromOutside(pointStatus(index, run.points.size(), stage));
  };
  const Lumivar::BaseNameClaim baseName(
      composer.getOutputFolder(),
      Lumivar::toFileName(options.Name()) + "_" + platform::formatLocalTime("%y%m%d_%H%M%S"));
  run.pointFiles.push_back(baseName.path());
  composer.setContextFilepath(options.Context());
  composer.setOutputFilename(baseName.name());

  showStage(Texts::MANAGE_PANEL_SHOT_STATUS_LABEL_SHOT_CREATION_PROCESSING);
  log(Texts::MESSAGE_SHOT_CREATION);
  log(Texts::MESSAGE_SHOT_OUTPUT_FOLDER, composer.getOutputFolder());
  log(Texts::MESSAGE_SHOT_OUTPUT_FILENAME, composer.getOutputFilename());
  // The last point's thread has only its bar's last step left, which this point's makes anyway. It
  // is joined first, so that a long run holds no more threads than a short one.
  run.progressThread = {};
  run.progressThread =
      std::jthread([this, pointIsDone = workIsDone_.get_future()](std::stop_token stop) mutable {
        ProgressHandling(stop, std::move(pointIsDone));
      });
  if (!run.triangles) run.triangles = Vantel::Revit::Wendrel::trianglesOf(*scene_);
  PointShot shot(*scene_, *run.triangles, options, run.pointOffset, composer);
  log(Texts::MESSAGE_SHOT_CREATION_COMPLETE);

  composer.setMainShot(shot.get());
  showStage(Texts::MANAGE_PANEL_SHOT_STATUS_LABEL_SHOT_CREATION_SAVING);
  log(Texts::MESSAGE_SHOT_SAVING);
  ShotFiles files(composer.getOutputFolder(), baseName.name());
  std::ranges::copy(files.paths(), std::back_inserter(run.pointFiles));
  composer.write();
  if (const auto& omission = composer.getOmission()) {
    log(options.Name(), *omission);
    m_Parent2->announceOmissionFromOutside(options.Name() + ": " + *omission);
  }
  m_Parent2->SetStatusLabelFromOutside(
      statusLine(Texts::MANAGE_PANEL_SHOT_STATUS_LABEL_SHOT_CREATION_DONE));
  log(Texts::MESSAGE_SHOT_SAVING_COMPLETE);
  if (const std::exception_ptr failure = takeProgressFailure()) std::rethrow_exception(failure);
  {
    const platform::KeptWhileTold announcing = files.announcing();
    m_Parent2->announceShotFromOutside(composer.getWrittenFiles());
  }
  files.announced();
}

void Handler::endRun(Run& run) noexcept {
  selectedShotpoints_.clear();
  run.triangles.reset();
  scene_.reset();
  if (run.progressThread.joinable()) run.progressThread.join();
  // Once is enough to fail the run.
  const std::exception_ptr failure = takeProgressFailure();
  if (failure && !run.hasFailed) reportFailure(failure);
  // A batch run waits for the buttons, so this must get through. The scene is gone, which leaves
  // memory for it.
  while (true) {
    try {
      return m_Parent2->BlockButtonsFromOutside(false);
    } catch (...) {
      std::this_thread::sleep_for(kProgressInterval);
    }
  }
}

void Handler::reportFailure(std::exception_ptr failure,
                            const std::vector<std::filesystem::path>& placed) noexcept {
  const auto attempt = [](const auto& step) {
    try {
      step();
    } catch (...) {
      // Most likely memory is short again. The point is not announced, which says enough.
    }
  };
  std::string message;
  attempt([&] { message = platform::describeFailure(failure); });
  attempt([&] { message += whatStays(placed); });
  attempt([&] { Halvane::Logger::Instance().Print(message, "E104"); });
  attempt([&] { m_Parent2->SetStatusLabelFromOutside(statusLine("")); });
  attempt([&] { m_Parent2->showFailureFromOutside(message, "E104"); });
}

std::exception_ptr Handler::takeProgressFailure() {
  const std::lock_guard lock(progressFailureMutex_);
  return std::exchange(progressFailure_, nullptr);
}

void Handler::ProgressHandling(std::stop_token stop, std::future<void> pointIsDone) {
  try {
    const auto* engine = SnapshotLib::Utils::ProgressbarUtils::getInstance();
    m_Parent2->SetProgressBarValueFromOutside(0);
    do {
      m_Parent2->SetProgressBarValueFromOutside(engine->getProgress());
    } while (pointIsDone.wait_for(kProgressInterval) == std::future_status::timeout);
    m_Parent2->SetProgressBarValueFromOutside(100);
    // The next point's thread, which stops this one, sets the bar itself.
    if (isStoppedWithin(stop, kProgressInterval)) return;
    m_Parent2->SetProgressBarValueFromOutside(0);
  } catch (...) {
    const std::lock_guard lock(progressFailureMutex_);
    if (!progressFailure_) progressFailure_ = std::current_exception();
  }
}

}  // namespace VantelPlugins::Wendrel
