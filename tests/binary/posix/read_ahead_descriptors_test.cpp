// Descriptors are one budget for a walk and the threads that read ahead of it: when the process
// runs short, the threads give theirs back and read fewer at once, and the walk goes on.
#include <sched.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "os/posix/usable_cpus.h"
#include "support/fat_image_file.h"
#include "support/posix/host_tree.h"
#include "support/posix/tav_process.h"

namespace tav {
namespace {

// Five levels of four directories, a file in each of the deepest: about 2,400 entries. Deep
// enough that a walk short of descriptors holds few of its own, wide enough that the threads
// read ahead everywhere.
void BuildTree(const test::HostTree& tree, const std::string& at = "", int levels = 5) {
  if (levels == 0) {
    tree.File(at + "/f.txt");
    return;
  }
  for (int i = 0; i < 4; ++i) {
    const std::string dir = (at.empty() ? "" : at + "/") + "d" + std::to_string(i);
    tree.Dir(dir);
    BuildTree(tree, dir, levels - 1);
  }
}

std::string FirstCpu() {
  cpu_set_t mine;
  if (::sched_getaffinity(0, sizeof mine, &mine) != 0) return "0";
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &mine)) return std::to_string(cpu);
  }
  return "0";
}

// The sanitizers check an object's dynamic type by reading its memory through a pipe; with no
// descriptor left for the pipe the check fails whatever the object, and the run ends as though
// the object had no type (its memory shown, or not, by whether a descriptor was free again by
// then). Such a run tells nothing of the walk.
bool SanitizerFoundNoDescriptor(const test::ProcessResult& run) {
  return run.status != 0 && run.err.find("note: object has invalid vptr") != std::string::npos;
}

class ReadAheadDescriptorsTest : public ::testing::Test {
 protected:
  ReadAheadDescriptorsTest() : floppy_("floppy12") {
    BuildTree(tree_);
    // The sanitizers' check of a dynamic type is left out of these runs wherever it can tell the
    // type (see SanitizerFoundNoDescriptor for where it cannot).
    std::ofstream(scratch_.Path("ubsan.supp")) << "vptr_check:*\n";
  }

  // /E over the tree, with the space figures of the floppy image; at most `descriptors` open at
  // once when given, on one CPU (no read-ahead threads) when `oneCpu`.
  test::ProcessResult Walk(int descriptors, bool oneCpu) {
    test::ProcessRun run{{"M:\\", "/E", "}D:"},
                         {{"TAVDRIVE_M", tree_.root()},
                          {"TAVDRIVE_D", floppy_.path()},
                          {"UBSAN_OPTIONS", "suppressions=" + scratch_.Path("ubsan.supp")}}};
    if (descriptors > 0) {
      run.launcher = {"/usr/bin/prlimit", "--nofile=" + std::to_string(descriptors), "--"};
    }
    if (oneCpu) {
      for (const char* word : {"/usr/bin/taskset", "-c"}) run.launcher.push_back(word);
      run.launcher.push_back(FirstCpu());
    }
    return test::RunTavBinary(run);
  }

  test::HostTree tree_;
  test::HostTree scratch_;
  test::FatImageFile floppy_;
};

// The limit is the fewest descriptors with which the walk alone lists the tree whole (13 for an
// optimised build, a few more under the sanitizers): the threads, each holding one while it
// reads, took those that the walk needed.
TEST_F(ReadAheadDescriptorsTest, AWalkShortOfDescriptorsListsWholeWithItsThreads) {
  if (UsableCpus() < 2) GTEST_SKIP() << "one CPU: a walk reads ahead on no thread";
  const test::ProcessResult whole = Walk(0, false);
  ASSERT_EQ(whole.status, 0) << whole.err;
  int limit = 24;
  while (limit > 8 && Walk(limit - 1, true).out == whole.out) --limit;
  ASSERT_EQ(Walk(limit, true).out, whole.out) << "the walk alone needs more than 24 descriptors";

  // Runs that the sanitizers' own check ended are made again; every other run must list the
  // tree whole, and so must three of them at least.
  int wholeRuns = 0;
  int sanitizerEnds = 0;
  for (int run = 0; run < 40 && wholeRuns < 3; ++run) {
    const test::ProcessResult threaded = Walk(limit, false);
    if (SanitizerFoundNoDescriptor(threaded)) {
      ++sanitizerEnds;
      continue;
    }
    ASSERT_EQ(threaded.status, 0) << limit << " descriptors, run " << run << ": " << threaded.err;
    ASSERT_TRUE(threaded.out == whole.out)
        << limit << " descriptors, run " << run << ": " << threaded.out.size() << " of "
        << whole.out.size() << " bytes";
    ASSERT_EQ(threaded.err, "");
    ++wholeRuns;
  }
  EXPECT_EQ(wholeRuns, 3) << sanitizerEnds << " runs ended by the sanitizers' check";
}

}  // namespace
}  // namespace tav
