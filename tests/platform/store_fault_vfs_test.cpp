// The store under faults of the disk and the kernel: a VFS of our own (tests/support/fault_vfs.h)
// fails one kind of call (open, write, sync, lock, shared-memory map) at its Nth occurrence, for
// every N that a level's writes reach, once or from then on. After each run:
//   - the file was never moved aside: none of these faults is damage;
//   - no acknowledged write is lost: the next clean run reads a state that the acknowledged
//     writes, plus any of those that failed (a failed sync may still have landed), leave;
//   - the next clean run opens the file without an error and reads everything.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/saturating.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "tests/support/fault_vfs.h"
#include "tests/support/test_dir.h"

namespace snack {
namespace {

namespace fs = std::filesystem;
using test::FaultVfs;
using State = std::map<std::string, int32_t>;

int32_t held(const State& s, const std::string& key) {
  const auto it = s.find(key);
  return it == s.end() ? 0 : it->second;
}

// One write of a level as the game makes it, on the store and on a model of what it holds.
struct Write {
  const char* what;
  std::function<void(Store&)> onStore;
  std::function<void(State&)> onModel;
};

// A level from its start to its result, then a purchase in the shop.
const std::vector<Write>& levelWrites() {
  static const std::vector<Write> writes = {
      {"a power-up used", [](Store& s) { s.takeInt("BurnStopperPower", 1); },
       [](State& m) {
         if (held(m, "BurnStopperPower") >= 1) m["BurnStopperPower"] = held(m, "BurnStopperPower") - 1;
       }},
      {"the guide done", [](Store& s) { s.setInt("Tutorial.Donut", 1); }, [](State& m) { m["Tutorial.Donut"] = 1; }},
      {"the coins earned", [](Store& s) { s.addInt("Coins", 95); },
       [](State& m) { m["Coins"] = saturatingAdd(held(m, "Coins"), 95); }},
      {"the stars", [](Store& s) { s.raiseInt("3_Level10Stars", 2); },
       [](State& m) { m["3_Level10Stars"] = std::max(held(m, "3_Level10Stars"), 2); }},
      {"the level done", [](Store& s) { s.setInt("3_Level10", 1); }, [](State& m) { m["3_Level10"] = 1; }},
      {"the next area", [](Store& s) { s.setInt("Area2Unlock", 1); }, [](State& m) { m["Area2Unlock"] = 1; }},
      {"the rate prompt's event", [](Store& s) { s.addInt("RatePrompt.Events", 1); },
       [](State& m) { m["RatePrompt.Events"] = held(m, "RatePrompt.Events") + 1; }},
      {"a power-up bought",
       [](Store& s) {
         s.update([&] {
           if (!s.takeInt("Coins", 30)) return false;
           s.addInt("TimeStopperPower", 1);
           return true;
         });
       },
       [](State& m) {
         if (held(m, "Coins") < 30) return;
         m["Coins"] -= 30;
         m["TimeStopperPower"] = held(m, "TimeStopperPower") + 1;
       }},
  };
  return writes;
}

const State kBefore = {{"Coins", 100}, {"BurnStopperPower", 2}, {"3_Level10Stars", 1}, {"RatePrompt.Events", 2}};

// Every state the store may hold after the writes: each acknowledged one applied, and any of
// the others too.
std::set<State> possibleStates(const std::vector<bool>& acknowledged) {
  std::vector<size_t> unsure;
  for (size_t i = 0; i < acknowledged.size(); ++i)
    if (!acknowledged[i]) unsure.push_back(i);
  std::set<State> states;
  for (size_t subset = 0; subset < (size_t(1) << unsure.size()); ++subset) {
    State s = kBefore;
    for (size_t i = 0, u = 0; i < levelWrites().size(); ++i) {
      const bool landed = acknowledged[i] || (subset >> u & 1);
      if (!acknowledged[i]) ++u;
      if (landed) levelWrites()[i].onModel(s);
    }
    states.insert(s);
  }
  return states;
}

State stateOf(const Store& store) {
  State s;
  for (const auto& [key, value] : store.all()) s[key] = value;
  return s;
}

struct Fault {
  FaultVfs::Call call;
  bool sticky;    // every call of the kind fails from the Nth on, not only the Nth
  int errorCode;  // 0: the usual I/O error of the kind
  const char* name;
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

// Figures of a whole kind of fault, printed for the record.
struct Tally {
  int runs = 0, failedCalls = 0, acknowledged = 0, unacknowledged = 0, inMemory = 0;
};

class StoreFaultVfsTest : public ::testing::TestWithParam<Fault> {
 protected:
  static void SetUpTestSuite() { vfs_ = new FaultVfs(); }
  static void TearDownTestSuite() {
    delete vfs_;
    vfs_ = nullptr;
  }
  void SetUp() override {
    dir_ = test::freshTestDir("store-fault-vfs-");
    vfs_->reset();
    Log log;
    Store store(prepared(), log);
    for (const auto& [key, value] : kBefore) store.setInt(key, value);
  }
  void TearDown() override {
    vfs_->reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string prepared() const { return (dir_ / "prepared.db").string(); }

  // A copy of the prepared store in a folder of its own.
  std::string freshCopy(int run) const {
    const fs::path dir = dir_ / std::to_string(run);
    fs::create_directory(dir);
    fs::copy_file(prepared(), dir / "progress.db");
    return (dir / "progress.db").string();
  }

  // Plays the level's writes on path; which of them were acknowledged (reached the file).
  std::vector<bool> play(const std::string& path, bool& readAtOpening, bool& inMemory) {
    Log log;
    log.addSink([this](const std::string& line) { lines_.push_back(line); });
    Store store(path, log);
    int commits = 0;
    store.onCommitted = [&](const std::vector<std::string>&) { ++commits; };
    // A read that meets the fault says so in an error line; the one after it reads again.
    readAtOpening = stateOf(store) == kBefore || stateOf(store) == kBefore;
    inMemory = !store.savesToFile();
    std::vector<bool> acknowledged;
    for (const Write& write : levelWrites()) {
      const int before = commits;
      write.onStore(store);
      acknowledged.push_back(commits > before);
    }
    return acknowledged;
  }

  static FaultVfs* vfs_;
  fs::path dir_;
  std::vector<std::string> lines_;  // the log of the last run
};

FaultVfs* StoreFaultVfsTest::vfs_ = nullptr;

TEST_P(StoreFaultVfsTest, NoFaultMovesTheFileOrLosesAnAcknowledgedWrite) {
  const Fault fault = GetParam();
  bool read = false, inMemory = false;
  // A clean run: how many calls of the kind a level's writes make, and that they all land.
  vfs_->reset();
  const std::vector<bool> clean = play(freshCopy(0), read, inMemory);
  const int calls = vfs_->calls(fault.call);
  ASSERT_GT(calls, 0) << "a level's writes make no " << FaultVfs::name(fault.call) << " call";
  ASSERT_EQ(clean, std::vector<bool>(levelWrites().size(), true));

  Tally tally;
  for (int nth = 1; nth <= calls; ++nth) {
    SCOPED_TRACE(std::string(FaultVfs::name(fault.call)) + " call #" + std::to_string(nth) + " of " +
                 std::to_string(calls) + (fault.sticky ? " and every later one" : "") + " fails");
    const std::string path = freshCopy(nth);
    lines_.clear();
    vfs_->failAt(fault.call, nth, fault.sticky, fault.errorCode);
    const std::vector<bool> acknowledged = play(path, read, inMemory);
    tally.failedCalls += vfs_->failures();
    vfs_->reset();

    // Only what happened at opening can keep a once-failing store from reading what it holds.
    if (!fault.sticky) {
      EXPECT_TRUE(read) << "the store did not play from what the file holds: " << testing::PrintToString(lines_);
    }
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
      EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
    }

    Log log;
    log.keepInMemory(true);
    Store next(path, log);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(next.savesToFile());
    const std::set<State> possible = possibleStates(acknowledged);
    EXPECT_TRUE(possible.count(stateOf(next))) << "the next run reads " << testing::PrintToString(stateOf(next))
                                               << ", not one of " << testing::PrintToString(possible);

    ++tally.runs;
    tally.inMemory += inMemory;
    for (bool a : acknowledged) (a ? tally.acknowledged : tally.unacknowledged) += 1;
    if (HasFailure()) break;
  }
  std::cout << "fault injection, " << fault.name << ": " << tally.runs << " runs, " << tally.failedCalls
            << " calls failed, " << tally.acknowledged << " acknowledged writes kept, " << tally.unacknowledged
            << " writes refused, " << tally.inMemory << " runs in memory after a failed opening\n";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StoreFaultVfsTest,
    ::testing::Values(Fault{FaultVfs::Call::Open, false, 0, "OpenOnce"}, Fault{FaultVfs::Call::Open, true, 0, "OpenFromThenOn"},
                      Fault{FaultVfs::Call::Write, false, 0, "WriteOnce"},
                      Fault{FaultVfs::Call::Write, true, 0, "WriteFromThenOn"},
                      Fault{FaultVfs::Call::Write, true, SQLITE_FULL, "DiskFullFromThenOn"},
                      Fault{FaultVfs::Call::Sync, false, 0, "SyncOnce"}, Fault{FaultVfs::Call::Sync, true, 0, "SyncFromThenOn"},
                      Fault{FaultVfs::Call::Lock, false, 0, "LockOnce"}, Fault{FaultVfs::Call::Lock, true, 0, "LockFromThenOn"},
                      Fault{FaultVfs::Call::Lock, false, SQLITE_BUSY, "LockBusyOnce"},
                      Fault{FaultVfs::Call::ShmMap, false, 0, "ShmMapOnce"},
                      Fault{FaultVfs::Call::ShmMap, true, 0, "ShmMapFromThenOn"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snack
