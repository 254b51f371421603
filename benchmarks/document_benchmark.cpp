// Opening a document and reading its faces, at three sizes. "ParseAsTree" is the yardstick: the
// JSON library alone, building its usual tree from the same text.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <random>

#include "platform/host/ui/display.h"

namespace {

using Json = nlohmann::json;

// Walls at random places, six to an element.
std::string documentText(int64_t faceCount) {
  // The fixed seed gives the same document for a given face count on each run, so timings can be
  // compared.
  std::mt19937 random(1);
  // Gives 0 to 999.999 in steps of 0.001: a draw that ends in 123456 becomes 123.456.
  const auto feet = [&] { return static_cast<double>(random() % 1'000'000) / 1000; };
  Json elements = Json::array();
  for (int64_t i = 0; i < faceCount; ++i) {
    // Faces 0 to 5 go into the element with id 2, faces 6 to 11 into the one with id 8. Ids have
    // gaps but do not repeat.
    if (i % 6 == 0) elements.push_back({{"id", i + 2}, {"name", "Block"}});
    // Declarators are evaluated from left to right, so the draws reach the coordinates in a fixed
    // order.
    const double x0 = feet(), y0 = feet(), x1 = feet(), y1 = feet(), top = feet();
    const Json outline{{x0, y0, 0}, {x1, y1, 0}, {x1, y1, top}, {x0, y0, top}};
    // The levels need no setup: operator[] and push_back turn a null value into the object or
    // array that is wanted.
    elements.back()["solids"][0]["faces"].push_back(
        {{"material", 1}, {"loops", Json::array({outline})}});
  }
  return Json{{"materials", Json::array({{{"id", 1}}})}, {"elements", std::move(elements)}}.dump();
}

void ParseAsTree(benchmark::State& state) {
  const std::string text = documentText(state.range());
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
}

void Open(benchmark::State& state) {
  const std::string text = documentText(state.range());
  for (auto _ : state) benchmark::DoNotOptimize(Host::Document::parse(text));
}

// The results go nowhere else, so DoNotOptimize keeps the compiler from dropping the work that is
// measured.
void readFace(const Host::Face& face, const Host::SurfaceLook&) {
  benchmark::DoNotOptimize(face.ComputeNormal());
  for (const Host::CurveLoop& loop : face.GetEdgesAsCurveLoops()) {
    for (const Host::Curve& edge : loop) benchmark::DoNotOptimize(edge.Tessellate());
  }
}

void ReadFaces(benchmark::State& state) {
  // Parsed before the loop, so that only the walk is timed.
  const auto document = Host::Document::parse(documentText(state.range()));
  for (auto _ : state) Host::walkView(*document->ActiveView(), {.face = readFace});
}

void Pick(benchmark::State& state) {
  const auto document = Host::Document::parse(documentText(state.range()));
  for (auto _ : state) {
    // The walls spread over 0 to 1000 in x and y, so this point lies amid them.
    benchmark::DoNotOptimize(Host::pickNearestFace(*document->ActiveView(), {500, 500, 5}));
  }
}

void faceCounts(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(25'000)->Arg(100'000)->Arg(400'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(ParseAsTree)->Apply(faceCounts);
BENCHMARK(Open)->Apply(faceCounts);
BENCHMARK(ReadFaces)->Apply(faceCounts);
BENCHMARK(Pick)->Apply(faceCounts);

}  // namespace

BENCHMARK_MAIN();
