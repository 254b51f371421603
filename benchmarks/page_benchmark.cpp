// The whole way of a shot, from the document's text to the files. Each model is shot as the add-in
// does it, and once more with all of the scene given to the engine. The counters give the processor
// time of each stage in milliseconds, and how many times faster the first way is from scene to
// files.
//
// `page-benchmark --documents DIR` writes the generated models instead, each as NAME.json with its
// shot point in NAME.pick, so that whole runs of two builds of the host can be held against each
// other.

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <string_view>

#include "platform/base/files.h"
#include "platform/base/number_text.h"
#include "platform/base/temporaries.h"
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
// Without `withAll`, the second is empty.
std::pair<Stages, Stages> fastest(const SnapshotLib::Scene::Scene3D& scene, const city::Point& at,
                                  bool withAll) {
  std::vector<Stages> showing, all;
  for (int round = 0; round < 5; ++round) {
    showing.push_back(shoot(scene, at, /*givesEngineAll=*/false));
    if (withAll) all.push_back(shoot(scene, at, /*givesEngineAll=*/true));
  }
  return {std::ranges::min(showing, {}, &Stages::total),
          withAll ? std::ranges::min(all, {}, &Stages::total) : Stages{}};
}

// The engine is given all of the scene too, unless that would take minutes.
void page(benchmark::State& state, const std::string& documentText, const city::Point& at,
          bool withAll = true) {
  std::cout.setstate(std::ios::failbit);  // Silences the engine's progress lines.
  for (auto _ : state) {
    Stopwatch watch;
    const auto document = Host::Document::parse(documentText);
    state.counters["1_open"] = watch.lap();
    const auto scene = models::sceneOf(*document);
    state.counters["2_scene"] = watch.lap();
    const auto [stages, engineHasAll] = fastest(*scene, at, withAll);
    state.counters.insert(stages.times.begin(), stages.times.end());
    state.counters["sum_3_to_7"] = stages.total;
    if (withAll) {
      state.counters["sum_with_all"] = engineHasAll.total;
      state.counters["times_faster"] = engineHasAll.total / stages.total;
    }
  }
  std::cout.clear();
}

constexpr city::Point kInSample = {-3, -4, city::kEye[2]};

void sample(benchmark::State& state) {
  page(state, platform::readFile(SAMPLE_DOCUMENT).value(), kInSample);
}

struct Generated {
  std::string name;
  std::function<models::Model()> model;
  city::Point at;
};

constexpr int kLargestCity = 400'000;

const std::vector<Generated>& generated() {
  static const std::vector<Generated> all = {
      {"empty", models::ground, city::kEye},
      {"pergola", models::pergola, city::kEye},
      {"crown", models::crown, city::kEye},
      {"building", models::building, models::kInRoom},
      // On a sheet of ground, so that a pick at the spot lands in the street and not on the
      // floor of the nearest house, from where every floor of the city is seen edge-on.
      {"city",
       [] {
         models::Model city = models::ground();
         std::ranges::move(models::cityOf(kLargestCity), std::back_inserter(city));
         return city;
       },
       city::kEye},
  };
  return all;
}

void town(benchmark::State& state) {
  const int faces = static_cast<int>(state.range());
  page(state, documentText(models::cityOf(faces)), city::kEye, faces < kLargestCity);
}

void register_generated() {
  for (const Generated& model : generated()) {
    if (model.name == "city") continue;
    benchmark::RegisterBenchmark(
        model.name.c_str(),
        [&model](benchmark::State& state) { page(state, documentText(model.model()), model.at); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
}

BENCHMARK(sample)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(town)
    ->Name("city")
    ->Arg(6000)
    ->Arg(24000)
    ->Arg(96000)
    ->Arg(kLargestCity)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void writeDocument(const std::filesystem::path& folder, const std::string& name,
                   const std::string& text, const city::Point& at) {
  platform::writeFile(folder / (name + ".json"), text);
  platform::writeFile(folder / (name + ".pick"), platform::formatGeneral(at[0]) + "," +
                                                     platform::formatGeneral(at[1]) + "," +
                                                     platform::formatGeneral(at[2]) + "\n");
}

void writeDocuments(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  writeDocument(folder, "sample", platform::readFile(SAMPLE_DOCUMENT).value(), kInSample);
  // A run of the host needs a site for the sun's paths.
  const std::string site =
      R"({"site": {"name": "Berlin", "latitude": 52.52, "longitude": 13.405}, )";
  for (const auto& [name, model, at] : generated()) {
    writeDocument(folder, name, site + documentText(model()).substr(1), at);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--documents") {
    writeDocuments(std::filesystem::absolute(argv[2]));
    return 0;
  }
  register_generated();
  benchmark::Initialize(&argc, argv);
  const platform::TemporaryFolder folder;
  std::filesystem::current_path(folder.path());
  benchmark::RunSpecifiedBenchmarks();
}
