// Whole runs of the game binary, timed from outside as a player meets them: start, the pages,
// a level, the path of a first run, memory, the installed assets.
//
//   BM_FirstFrame/splash     window, a player's launch: start to the first frame on screen
//   BM_FirstFrame/level      window, --scene of a level: the same (goal for both: under 100 ms)
//   BM_FirstFrame/headless   start to exit after one headless frame of a level (goal: under 30 ms)
//   BM_HeadlessLevel         a 120 s level played by --autoplay headless, start to exit
//   BM_StillPage             a level's starting page left standing: CPU (goal: under 1 %)
//   BM_Page/<page>           a page in a window: CPU as a share of one core, CPU per painted
//                            frame, painted frames a second, peak memory (goals: a page whose
//                            only motion is a small animation under 5 % of a core; play under
//                            8 % and 1 ms a painted frame; every page under 48 MiB)
//   BM_SplashPath            a first run from launch through the privacy notice and consent
//                            question, menu, area screen, map, level and back to the map: peak
//                            memory (goal: under 48 MiB)
//   BM_InstalledAssets       bytes under build/assets (goal: under 3 MB)
//
// Frames shown are counted at the real present by present_probe (LD_PRELOAD, see there), so any
// build of the game is measured the same way; "first frame" is the return of its first present.
// CPU figures are read from /proc while the run goes, from a settling time after the first
// frame (the page's opening fade, or the time the replay needs to reach the page) to the last
// reading before exit. Peak memory is the kernel's high-water mark of the finished process.
// Window cases need a display (run under xvfb-run) and are skipped without one.
// SNACK_BENCH_BASELINE=/path/to/other/snackstand runs that binary too, in turn with this one,
// and reports its figures and the ratio of each pair (this / baseline): the machine's drift
// cancels out.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/present_probe.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using snack::bench::PresentRecord;

constexpr const char* kLevelScene = "4.1.BurgerGamePlayScene";
constexpr const char* kFirstFrameLine = "first frame shown";
constexpr int kSampleMs = 50;

// A returning player: the privacy notice was confirmed and the consent given on an earlier run.
const std::vector<std::string> kReturning{"--set", "PrivacyPanelShownOnce=1", "--set", "ConsentSet=1"};

struct Run {
  double wallSeconds = 0, cpuSeconds = 0, peakMiB = 0;
  double firstFrameSeconds = 0;  // the first present; the log line without the probe; else the wall time
  // Readings taken while it runs: settleSeconds after its first frame, and the last before it
  // exited (CPU seconds used so far, frames shown so far).
  double settledAt = 0, settledCpu = 0, lastAt = 0, lastCpu = 0;
  int64_t settledFrames = 0, lastFrames = 0;
  bool ok = false;
};

double monotonicSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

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

// The file present_probe writes into, mapped here too; removed with this object.
class ProbeFile {
 public:
  ProbeFile() {
    path_ = (fs::temp_directory_path() / ("bench_run_probe_" + std::to_string(getpid()) + "_XXXXXX")).string();
    const int fd = mkstemp(path_.data());
    if (fd < 0) return;
    if (ftruncate(fd, sizeof(PresentRecord)) == 0) {
      void* p = mmap(nullptr, sizeof(PresentRecord), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
      if (p != MAP_FAILED) record_ = static_cast<PresentRecord*>(p);
    }
    close(fd);
  }
  ~ProbeFile() {
    if (record_) munmap(record_, sizeof(PresentRecord));
    unlink(path_.c_str());
  }
  ProbeFile(const ProbeFile&) = delete;
  ProbeFile& operator=(const ProbeFile&) = delete;

  const std::string& path() const { return path_; }
  int64_t frames() const {
    if (!record_) return 0;
    const int64_t n = record_->frames;
    std::atomic_thread_fence(std::memory_order_acquire);
    return n;
  }
  // Monotonic seconds of the first present; 0 before it.
  double firstSeconds() const { return frames() ? double(record_->firstNs) / 1e9 : 0; }

 private:
  std::string path_;
  PresentRecord* record_ = nullptr;
};

// The child's environment: ours, with the probe loaded in front of SDL.
std::vector<std::string> probeEnvironment(const ProbeFile& probe) {
  std::vector<std::string> env;
  std::string preload = SNACK_PRESENT_PROBE_LIB;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("LD_PRELOAD=", 0) == 0)
      preload += ":" + entry.substr(11);
    else if (entry.rfind(std::string(snack::bench::kPresentProbeVariable) + "=", 0) != 0)
      env.push_back(entry);
  }
  env.push_back("LD_PRELOAD=" + preload);
  env.push_back(std::string(snack::bench::kPresentProbeVariable) + "=" + probe.path());
  return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Runs binary with args; its wall time, CPU time, peak memory, first frame and the readings
// settleSeconds after that frame and at the end.
Run runOnce(const std::string& binary, const std::vector<std::string>& args, double settleSeconds) {
  std::vector<std::string> all{binary};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv = pointers(all);
  ProbeFile probe;
  std::vector<std::string> envStrings = probeEnvironment(probe);
  std::vector<char*> envp = pointers(envStrings);
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, out[1], 1);
  posix_spawn_file_actions_addclose(&files, out[0]);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  Run run;
  pid_t pid = 0;
  const double start = monotonicSeconds();
  const int spawned = posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return run;
  }
  std::string text;
  char buffer[4096];
  double lineSeconds = 0;
  for (;;) {
    pollfd ready{out[0], POLLIN, 0};
    if (poll(&ready, 1, kSampleMs) > 0) {
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, size_t(n));
      if (!lineSeconds && text.find(kFirstFrameLine) != std::string::npos) lineSeconds = monotonicSeconds() - start;
    }
    if (const double first = probe.firstSeconds()) run.firstFrameSeconds = first - start;
    const double firstFrame = run.firstFrameSeconds ? run.firstFrameSeconds : lineSeconds;
    if (!firstFrame) continue;
    const int64_t frames = probe.frames();
    const double at = monotonicSeconds() - start, cpu = cpuSecondsOf(pid);
    if (cpu <= 0) continue;  // exited: the reading would be empty
    if (!run.settledAt && at >= firstFrame + settleSeconds)
      run.settledAt = at, run.settledCpu = cpu, run.settledFrames = frames;
    run.lastAt = at, run.lastCpu = cpu, run.lastFrames = frames;
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.wallSeconds = monotonicSeconds() - start;
  if (!run.firstFrameSeconds) run.firstFrameSeconds = lineSeconds ? lineSeconds : run.wallSeconds;
  run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.peakMiB = double(usage.ru_maxrss) / 1024.0;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

std::string savePath() {
  return (fs::temp_directory_path() / ("bench_run_" + std::to_string(getpid()) + ".db")).string();
}

std::vector<std::string> withSave(std::vector<std::string> args) {
  const std::string save = savePath();
  fs::remove(save);  // every run is a fresh install unless its --set keys say otherwise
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

struct Case {
  std::vector<std::string> args;
  bool window = true;
  double settleSeconds = 2;  // after the first frame: the page is up and its opening fade over
  std::vector<Reported> figures;
};

// Times the runs as the benchmark's iterations and reports the median of each figure; with a
// baseline, also its median and the median ratio of each pair of runs.
void measure(benchmark::State& state, const Case& c) {
  if (c.window && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  const char* baseline = std::getenv("SNACK_BENCH_BASELINE");
  std::vector<Run> ours, theirs;
  for (auto _ : state) {
    const Run a = runOnce(SNACK_BINARY, withSave(c.args), c.settleSeconds);
    if (!a.ok) {
      state.SkipWithError("the run failed");
      return;
    }
    state.SetIterationTime(a.wallSeconds);
    ours.push_back(a);
    if (baseline) theirs.push_back(runOnce(baseline, withSave(c.args), c.settleSeconds));
  }
  for (const Reported& f : c.figures) {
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
    state.counters[std::string("base_") + f.name] = median(b);
    state.counters[std::string("ratio_") + f.name] = median(ratios);
  }
}

double wallMs(const Run& r) { return r.wallSeconds * 1000; }
double firstFrameMs(const Run& r) { return r.firstFrameSeconds * 1000; }
// The share of one core used between the settled and the last reading.
double coreShare(const Run& r) {
  if (!r.settledAt || r.lastAt <= r.settledAt) return 0;
  return 100 * (r.lastCpu - r.settledCpu) / (r.lastAt - r.settledAt);
}
// CPU milliseconds per frame shown over the same span; 0 when none was shown.
double frameMs(const Run& r) {
  const int64_t frames = r.lastFrames - r.settledFrames;
  return frames > 0 ? 1000 * (r.lastCpu - r.settledCpu) / double(frames) : 0;
}
double paintedPerSecond(const Run& r) {
  if (!r.settledAt || r.lastAt <= r.settledAt) return 0;
  return double(r.lastFrames - r.settledFrames) / (r.lastAt - r.settledAt);
}
double peakMiB(const Run& r) { return r.peakMiB; }

const std::vector<Reported> kPageFigures{
    {"core_percent", coreShare}, {"frame_ms", frameMs}, {"painted_per_s", paintedPerSecond}, {"peak_MiB", peakMiB}};

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string replay(const char* name) { return std::string(SNACK_BENCH_DIR) + "/replays/" + name; }

struct Page {
  const char* name;
  Case run;
};

// The pages a player meets, each left running for a while in a window.
std::vector<Page> pages() {
  const std::vector<std::string> tenSeconds{"--seconds", "10"};
  return {
      // From launch, as a player's first run: the splash, then the menu under the privacy notice
      // and the consent question, the chef idling.
      {"menu_first_run", {tenSeconds, true, 4, kPageFigures}},
      {"menu_returning", {concat(kReturning, tenSeconds), true, 4, kPageFigures}},
      {"area", {concat(concat(kReturning, {"--scene", "2.0.MainSelectionScene"}), tenSeconds), true, 2, kPageFigures}},
      {"donut_map", {concat(concat(kReturning, {"--scene", "3.0.DonutSelectionScene"}), tenSeconds), true, 2, kPageFigures}},
      {"burger_map", {concat(concat(kReturning, {"--scene", "4.0.BurgerSelectionScene"}), tenSeconds), true, 2, kPageFigures}},
      {"starting_page",
       {concat(concat(kReturning, {"--scene", "3.1.DonutGamePlayScene", "--params", "6,100,120,1"}), tenSeconds), true, 2,
        kPageFigures}},
      {"play",
       {concat(concat(kReturning, {"--autoplay", "--scene", kLevelScene, "--params", "12,150,120,1"}), tenSeconds), true,
        2, kPageFigures}},
      {"result_page",
       {concat(concat(kReturning, {"--scene", "3.1.DonutGamePlayScene", "--params", "1,0,3,1", "--replay",
                                   replay("result_page.replay")}),
               {"--seconds", "12"}),
        true, 6, kPageFigures}},
  };
}

void BM_FirstFrame(benchmark::State& state, Case c) { measure(state, c); }

void BM_HeadlessLevel(benchmark::State& state) {
  measure(state, {{"--headless", "--autoplay", "--scene", kLevelScene, "--params", "12,150,120,1"}, false, 0,
                  {{"exit_ms", wallMs}}});
}

void BM_StillPage(benchmark::State& state) {
  measure(state, {{"--scene", kLevelScene, "--seconds", "6"}, true, 2, {{"core_percent", coreShare}}});
}

void BM_Page(benchmark::State& state, Case c) { measure(state, c); }

void BM_SplashPath(benchmark::State& state) {
  measure(state, {{"--replay", replay("splash_path.replay")}, true, 2, {{"peak_MiB", peakMiB}, {"core_percent", coreShare}}});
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

void registerAll() {
  const std::vector<Reported> firstFrame{{"first_frame_ms", firstFrameMs}, {"exit_ms", wallMs}};
  const auto once = [](benchmark::internal::Benchmark* b, int runs) {
    b->Iterations(runs)->UseManualTime()->Unit(benchmark::kMillisecond);
  };
  once(benchmark::RegisterBenchmark("BM_FirstFrame/splash", BM_FirstFrame,
                                    Case{{"--seconds", "0.001"}, true, 0, firstFrame}),
       7);
  once(benchmark::RegisterBenchmark("BM_FirstFrame/level", BM_FirstFrame,
                                    Case{{"--scene", kLevelScene, "--seconds", "0.001"}, true, 0, firstFrame}),
       7);
  once(benchmark::RegisterBenchmark("BM_FirstFrame/headless", BM_FirstFrame,
                                    Case{{"--headless", "--scene", kLevelScene, "--seconds", "0.001"}, false, 0,
                                         {{"exit_ms", wallMs}}}),
       7);
  once(benchmark::RegisterBenchmark("BM_HeadlessLevel", BM_HeadlessLevel), 5);
  once(benchmark::RegisterBenchmark("BM_StillPage", BM_StillPage), 3);
  for (const Page& p : pages()) once(benchmark::RegisterBenchmark((std::string("BM_Page/") + p.name).c_str(), BM_Page, p.run), 3);
  once(benchmark::RegisterBenchmark("BM_SplashPath", BM_SplashPath), 3);
  benchmark::RegisterBenchmark("BM_InstalledAssets", BM_InstalledAssets)->Iterations(1);
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove(savePath(), ec);
  return 0;
}
