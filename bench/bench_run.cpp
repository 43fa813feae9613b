// Whole runs of the game binary, timed from outside as a player meets them: start, a level, a
// page left standing, memory, the installed assets.
//
//   BM_FirstFrame/window     start to the log line "first frame shown" (goal: under 150 ms), and
//                            start to exit after that one frame (exit_ms, teardown included)
//   BM_FirstFrame/headless   start to exit after one frame headless (goal: under 30 ms)
//   BM_HeadlessLevel         a full level played by --autoplay headless (goal: under 0.25 s)
//   BM_StillPage             6 s on the starting page in a window: CPU as a share of one core
//                            once its opening fade is over (goal: under 1 %)
//   BM_WindowMemory          peak memory of 4 s of a level played by --autoplay in a window
//                            (goal: under 64 MB)
//   BM_InstalledAssets       bytes under build/assets (goal: under 3 MB)
// Window cases need a display (run under xvfb-run) and are skipped without one.
// SNACK_BENCH_BASELINE=/path/to/other/snackstand runs that binary too, in turn with this one,
// and reports the ratio of each pair (this / baseline): the machine's drift cancels out.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kLevelScene = "4.1.BurgerGamePlayScene";

constexpr const char* kFirstFrameLine = "first frame shown";
constexpr double kSettleSeconds = 2;
constexpr int kSampleMs = 100;

struct Run {
  double wallSeconds = 0, cpuSeconds = 0, peakMB = 0;
  double firstFrameSeconds = 0;  // when kFirstFrameLine came; the wall time if it never did
  // Two readings of the CPU seconds used so far, taken while it runs: kSettleSeconds after its
  // first frame (a page's opening fade has ended), and the last one before it exited.
  double settledAt = 0, settledCpu = 0, lastAt = 0, lastCpu = 0;
  bool ok = false;
};

// User and system seconds a running process has used so far (Linux /proc, in clock ticks).
double cpuSecondsOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t close = line.rfind(')');  // the name may hold spaces
  if (close == std::string::npos) return 0;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) ticks += std::stod(field);  // utime and stime
  return ticks / double(sysconf(_SC_CLK_TCK));
}

// Runs binary with args, reading its output for kFirstFrameLine; its wall time, CPU time and
// peak memory.
Run runOnce(const std::string& binary, const std::vector<std::string>& args) {
  std::vector<std::string> all{binary};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, out[1], 1);
  posix_spawn_file_actions_addclose(&files, out[0]);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  Run run;
  pid_t pid = 0;
  const Clock::time_point start = Clock::now();
  const int spawned = posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return run;
  }
  std::string text;
  char buffer[4096];
  auto now = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  for (;;) {
    pollfd ready{out[0], POLLIN, 0};
    if (poll(&ready, 1, kSampleMs) > 0) {
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, size_t(n));
      if (!run.firstFrameSeconds && text.find(kFirstFrameLine) != std::string::npos) run.firstFrameSeconds = now();
    }
    if (!run.firstFrameSeconds) continue;
    const double at = now(), cpu = cpuSecondsOf(pid);
    if (cpu <= 0) continue;  // exited: the reading would be empty
    if (!run.settledAt && at >= run.firstFrameSeconds + kSettleSeconds) run.settledAt = at, run.settledCpu = cpu;
    run.lastAt = at, run.lastCpu = cpu;
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!run.firstFrameSeconds) run.firstFrameSeconds = run.wallSeconds;
  run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.peakMB = double(usage.ru_maxrss) / 1024.0;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

std::vector<std::string> withSave(std::vector<std::string> args) {
  const std::string save = (fs::temp_directory_path() / ("bench_run_" + std::to_string(getpid()) + ".db")).string();
  args.insert(args.end(), {"--save", save});
  return args;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

using Figure = double (*)(const Run&);
struct Reported {
  const char* name;
  Figure figure;
};

// Times the runs as the benchmark's iterations and reports the median of each figure; with a
// baseline, also its median and the median ratio of each pair of runs.
void measure(benchmark::State& state, const std::vector<std::string>& args, bool needsDisplay,
             const std::vector<Reported>& figures) {
  if (needsDisplay && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  const char* baseline = std::getenv("SNACK_BENCH_BASELINE");
  std::vector<Run> ours, theirs;
  for (auto _ : state) {
    const Run a = runOnce(SNACK_BINARY, withSave(args));
    if (!a.ok) {
      state.SkipWithError("the run failed");
      return;
    }
    state.SetIterationTime(a.wallSeconds);
    ours.push_back(a);
    if (baseline) theirs.push_back(runOnce(baseline, withSave(args)));
  }
  for (const Reported& f : figures) {
    std::vector<double> a, b, ratios;
    for (size_t i = 0; i < ours.size(); ++i) {
      a.push_back(f.figure(ours[i]));
      if (i < theirs.size()) {
        b.push_back(f.figure(theirs[i]));
        ratios.push_back(a.back() / std::max(b.back(), 1e-9));
      }
    }
    state.counters[f.name] = median(a);
    if (!baseline) continue;
    state.counters[std::string("baseline_") + f.name] = median(b);
    state.counters[std::string("ratio_") + f.name] = median(ratios);
  }
}

double wallMs(const Run& r) { return r.wallSeconds * 1000; }
double firstFrameMs(const Run& r) { return r.firstFrameSeconds * 1000; }
// The share of one core used between the settled and the last reading; over the whole run
// (start-up included) for a binary that does not say when its first frame came.
double coreShare(const Run& r) {
  if (!r.settledAt || r.lastAt <= r.settledAt) return 100 * r.cpuSeconds / std::max(r.wallSeconds, 1e-9);
  return 100 * (r.lastCpu - r.settledCpu) / (r.lastAt - r.settledAt);
}
double peakMB(const Run& r) { return r.peakMB; }

void BM_FirstFrame(benchmark::State& state) {
  const bool window = state.range(0) == 1;
  std::vector<std::string> args{"--scene", kLevelScene, "--seconds", "0.001"};
  if (!window) args.insert(args.begin(), "--headless");
  if (window)
    measure(state, args, true, {{"first_frame_ms", firstFrameMs}, {"exit_ms", wallMs}});
  else
    measure(state, args, false, {{"exit_ms", wallMs}});
  state.SetLabel(window ? "window" : "headless");
}

void BM_HeadlessLevel(benchmark::State& state) {
  measure(state, {"--headless", "--autoplay", "--scene", kLevelScene, "--params", "12,150,120,1"}, false,
          {{"exit_ms", wallMs}});
}

void BM_StillPage(benchmark::State& state) {
  measure(state, {"--scene", kLevelScene, "--seconds", "6"}, true, {{"core_percent", coreShare}});
}

void BM_WindowMemory(benchmark::State& state) {
  measure(state, {"--autoplay", "--scene", kLevelScene, "--params", "12,150,120,1", "--seconds", "4"}, true,
          {{"peak_MB", peakMB}});
}

void BM_InstalledAssets(benchmark::State& state) {
  uintmax_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(SNACK_ASSET_DIR, fs::directory_options::follow_directory_symlink, ec))
      if (e.is_regular_file(ec)) bytes += e.file_size(ec);
  }
  state.counters["MB"] = double(bytes) / 1e6;
}

BENCHMARK(BM_FirstFrame)->Arg(1)->Arg(0)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessLevel)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillPage)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowMemory)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstalledAssets)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
