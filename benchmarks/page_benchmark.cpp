// The whole way of a shot, from the document's text to the files. Each model is shot as the add-in
// does it, and once more with all of the scene given to the engine. The counters give the processor
// time of each stage in milliseconds, and how many times faster the first way is from scene to
// files.

#include <benchmark/benchmark.h>

#include <ctime>
#include <iostream>
#include <map>

#include "platform/base/files.h"
#include "revit/addin/shot/point_shot.h"
#include "revit/addin/tests/models.h"

namespace {

using namespace Vantel::Revit::Wendrel;

class Stopwatch {
 public:
  // Since the last lap.
  double lap() {
    const std::clock_t began = std::exchange(start_, std::clock());
    return 1000.0 * static_cast<double>(start_ - began) / CLOCKS_PER_SEC;
  }

 private:
  std::clock_t start_ = std::clock();
};

struct Stages {
  std::map<std::string, double> times;  // By a name that sorts in the order of the stages.
  double total = 0;
};

ShotCreator makeComposer() {
  ShotCreator composer;
  composer.setShotStyle(0);
  composer.setSVG(true);
  composer.setJPG(true);
  composer.setOutputFolder(std::filesystem::current_path());
  composer.setOutputFilename("page");
  return composer;
}

Stages shoot(const SnapshotLib::Scene::Scene3D& scene, const city::Point& at, bool givesEngineAll) {
  Stages stages;
  Stopwatch watch;
  const auto endStage = [&](const char* name) {
    stages.total += stages.times[std::to_string(stages.times.size() + 3) + "_" + name] =
        watch.lap();
  };
  ShotCreator composer = makeComposer();
  Vantel::Revit::OmbrixAPI::ShotpointCreationOptions point;
  point.SetPosition({at[0], at[1], at[2]});
  const PointShot shot(scene, point, /*pointOffset=*/0, composer, {endStage, givesEngineAll});
  composer.setMainShot(shot.get());
  composer.write();
  endStage("files");
  return stages;
}

// The best of five for either way. They take turns, so that a busy spell slows both.
std::pair<Stages, Stages> fastest(const SnapshotLib::Scene::Scene3D& scene, const city::Point& at) {
  std::vector<Stages> showing, all;
  for (int round = 0; round < 5; ++round) {
    showing.push_back(shoot(scene, at, /*givesEngineAll=*/false));
    all.push_back(shoot(scene, at, /*givesEngineAll=*/true));
  }
  return {std::ranges::min(showing, {}, &Stages::total), std::ranges::min(all, {}, &Stages::total)};
}

void page(benchmark::State& state, const std::string& documentText, const city::Point& at) {
  std::cout.setstate(std::ios::failbit);  // Silences the engine's progress lines.
  for (auto _ : state) {
    Stopwatch watch;
    const auto document = Host::Document::parse(documentText);
    state.counters["1_open"] = watch.lap();
    const auto scene = models::sceneOf(*document);
    state.counters["2_scene"] = watch.lap();
    const auto [stages, withAll] = fastest(*scene, at);
    state.counters.insert(stages.times.begin(), stages.times.end());
    state.counters["sum_3_to_7"] = stages.total;
    state.counters["sum_with_all"] = withAll.total;
    state.counters["times_faster"] = withAll.total / stages.total;
  }
  std::cout.clear();
}

void sample(benchmark::State& state) {
  page(state, platform::readFile(SAMPLE_DOCUMENT).value(), {-3, -4, city::kEye[2]});
}

void town(benchmark::State& state) {
  page(state, documentText(models::cityOf(static_cast<int>(state.range()))), city::kEye);
}

void building(benchmark::State& state) {
  page(state, documentText(models::building()), models::kInRoom);
}

BENCHMARK(sample)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(town)->Name("city")->Arg(6000)->Arg(24000)->Arg(96000)->Iterations(1)->Unit(
    benchmark::kMillisecond);
BENCHMARK(building)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const platform::TemporaryFolder folder;
  std::filesystem::current_path(folder.path());
  benchmark::RunSpecifiedBenchmarks();
}
