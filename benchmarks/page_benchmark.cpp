// The whole way of a shot on the generated city, from the document's text to the files. The
// counters give the processor time of each stage in milliseconds.

#include <benchmark/benchmark.h>

#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/tests/city.h"
#include "platform/base/files.h"
#include "platform/host/document/collector.h"
#include "revit/addin/shot/point_shot.h"
#include "revit/addin/shot/scene_building.h"

namespace {

using namespace Vantel::Revit::Wendrel;

std::string cityDocument(int faceCount) {
  nlohmann::json document{{"materials", nlohmann::json::array({{{"id", 1}}})}};
  for (const city::Box& box : city::makeBoxes(faceCount / city::kFacesPerBox)) {
    nlohmann::json element{{"id", document["elements"].size() + 2}};
    for (const city::Loop& loop : city::facesOf(box)) {
      element["solids"][0]["faces"].push_back({{"material", 1}, {"loops", {loop}}});
    }
    document["elements"].push_back(std::move(element));
  }
  return document.dump();
}

ShotCreator composerFor(const std::filesystem::path& folder) {
  ShotCreator composer;
  composer.setShotStyle(0);
  composer.setSVG(true);
  composer.setJPG(true);
  composer.setOutputFolder(folder);
  composer.setOutputFilename("city");
  return composer;
}

void page(benchmark::State& state) {
  const std::string text = cityDocument(static_cast<int>(state.range()));
  ShotCreator composer = composerFor(std::filesystem::current_path());
  Vantel::Revit::OmbrixAPI::ShotpointCreationOptions point;
  point.SetPosition({city::kEye[0], city::kEye[1], city::kEye[2]});

  std::cout.setstate(std::ios::failbit);  // Silences the engine's progress lines.
  for (auto _ : state) {
    auto endStage = [&, start = std::clock()](const char* name) mutable {
      const std::clock_t began = std::exchange(start, std::clock());
      state.counters[name] = 1000.0 * static_cast<double>(start - began) / CLOCKS_PER_SEC;
    };
    const auto document = Host::Document::parse(text);
    endStage("1_open");
    const auto scene = makeSceneWithDefaults();
    for (const auto& element : Host::FilteredElementCollector(*document).ToElements()) {
      CreateObject(scene.get(), *element);
    }
    endStage("2_scene");
    const PointShot shot(*scene, point, composer);
    endStage("3_shot");
    fitToChart(*shot.get(), *scene);
    endStage("4_fit");
    composer.setMainShot(shot.get());
    composer.write();
    endStage("5_files");
  }
  std::cout.clear();
}

BENCHMARK(page)->Arg(6000)->Arg(24000)->Arg(96000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const platform::TemporaryFolder folder;
  std::filesystem::current_path(folder.path());
  benchmark::RunSpecifiedBenchmarks();
}
