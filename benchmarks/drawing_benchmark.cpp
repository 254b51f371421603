// How drawing a shot grows with its regions. Growth is linear when items_per_second stays level.

#include <benchmark/benchmark.h>

#include "drawing/image/shot_image.h"
#include "drawing/output/image_writer.h"
#include "drawing/tests/sample_shot.h"
#include "platform/base/temporaries.h"

namespace {

using namespace SnapshotLib;
using namespace SnapshotLib::Images;

constexpr int kShotSize = 500;

// Called after the timing loop, when the iteration count is known. Ten iterations over 3,000
// regions count as 30,000 items; the range alone is the N of the complexity fit.
void countRegions(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range());
  state.SetComplexityN(state.range());
}

void convertShot(benchmark::State& state) {
  test::SampleShot sample;
  // The regions are scattered before the loop, so their cost stays out of the timing.
  sample.scatterRegions(static_cast<int>(state.range()));
  for (auto _ : state) benchmark::DoNotOptimize(Drawing::Graphic(&sample.shot, kShotSize));
  countRegions(state);
}

template <class Options>
void writePage(benchmark::State& state) {
  test::SampleShot sample;
  sample.scatterRegions(static_cast<int>(state.range()));
  ShotImage page({.shotSize = kShotSize, .margin = 0}, &sample.shot, {});
  // The page is built once, before the loop, so each iteration times the writing alone.
  page.build(false);

  const platform::TemporaryFolder folder;
  Options options;
  options.setWidth(kShotSize);
  options.setHeight(kShotSize);
  options.setPath(folder / "page");
  for (auto _ : state) ImageWriter().write(&page, options);
  countRegions(state);
}

void overRegionCounts(benchmark::internal::Benchmark* benchmark) {
  for (const int regions : {3'000, 10'000, 30'000, 100'000}) benchmark->Arg(regions);
  // Fits the times to a straight line through the sizes. A large RMS in the report means that
  // growth is not linear.
  benchmark->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(convertShot)->Apply(overRegionCounts);
BENCHMARK(writePage<SVGWriteOptions>)->Apply(overRegionCounts);
BENCHMARK(writePage<JPGWriteOptions>)->Apply(overRegionCounts);
BENCHMARK(writePage<PDFWriteOptions>)->Apply(overRegionCounts);

}  // namespace

BENCHMARK_MAIN();
