// Scene3D::makeShot on a generated city, looking up from the street. Ends with the ratios that
// matter, taken from the CPU times of this run.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>

#include "engine/tests/plain_shot.h"
#include "platform/base/temporaries.h"

namespace {

using namespace SnapshotLib::test;

// On Linux ru_maxrss is in KiB, hence the division. It is the peak of the whole process and never
// falls, so a benchmark also reports what an earlier, larger one reached. The sizes of engineShot
// therefore run upwards.
double peakMemoryInMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void engineShot(benchmark::State& state) {
  const ScenePtr scene = makeCity(state.range(0) / city::kFacesPerBox);
  std::cout.setstate(std::ios::failbit);  // Silences the engine's progress lines.
  for (auto _ : state) benchmark::DoNotOptimize(Tripod(kCityPose).shoot(*scene));
  std::cout.clear();
  state.counters["peak_MiB"] = peakMemoryInMiB();
}

void plainShot(benchmark::State& state) {
  const ScenePtr scene = makeCity(state.range(0) / city::kFacesPerBox);
  for (auto _ : state) benchmark::DoNotOptimize(makePlainShot(*scene, kCityPose));
}

BENCHMARK(plainShot)->Arg(6000)->Unit(benchmark::kMillisecond);
BENCHMARK(engineShot)->Arg(6000)->Arg(24000)->Arg(96000)->MinTime(3)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions the library also reports aggregates such as the mean, which must not
      // count as runs.
      if (run.run_type != Run::RT_Iteration) continue;
      // Built from the function and its argument alone, as in "engineShot/6000". The full name
      // would also carry the minimum time, and the lookups in Finalize would miss it.
      const std::string name = run.run_name.function_name + "/" + run.run_name.args;
      // try_emplace stores a time only for a new name, and the next line lowers it: runs of 12 and
      // then 10 leave 10.
      double& best = times_.try_emplace(name, run.GetAdjustedCPUTime()).first->second;
      best = std::min(best, run.GetAdjustedCPUTime());
    }
  }

  void Finalize() override {
    // The targets are only printed; missing one does not fail the run. Each engineShot ratio
    // compares four times the faces, so linear growth would give about 4.
    printRatio("plainShot/6000", "engineShot/6000", "at least 30");
    printRatio("engineShot/24000", "engineShot/6000", "at most 6");
    printRatio("engineShot/96000", "engineShot/24000", "at most 6");
  }

 private:
  void printRatio(const std::string& slow, const std::string& fast, const char* target) {
    // A command-line filter may have left out either benchmark, and then there is no ratio to
    // print.
    if (!times_.contains(slow) || !times_.contains(fast)) return;
    GetOutputStream() << slow << " : " << fast << " = " << std::fixed << std::setprecision(1)
                      << times_[slow] / times_[fast] << " (target: " << target << ")\n";
  }

  std::map<std::string, double> times_;  // The best of the repetitions.
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Must outlive the benchmarks, as it becomes their working directory.
  const platform::TemporaryFolder folder;  // Takes the log of a cycle.
  std::filesystem::current_path(folder.path());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
}
