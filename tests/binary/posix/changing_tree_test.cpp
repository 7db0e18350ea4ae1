// The built binary walks a host tree that another process keeps changing, root included: every
// walk completes, with its summary and without a failure.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "support/posix/host_tree.h"
#include "support/posix/tav_process.h"

namespace tav::test {
namespace {

// 3 x 40 directories of 20 files each.
void BuildTree(const HostTree& tree) {
  for (int a = 1; a <= 3; ++a) {
    const std::string top = "D" + std::to_string(a);
    tree.Dir(top);
    for (int b = 1; b <= 40; ++b) {
      const std::string dir = top + "/S" + std::to_string(b);
      tree.Dir(dir);
      for (int f = 1; f <= 20; ++f) tree.File(dir + "/F" + std::to_string(f) + ".TXT", f);
    }
  }
}

// Adds and removes a file in the root and in one directory of each kind, again and again.
void Mutate(const HostTree& tree, const std::atomic<bool>& done) {
  for (int round = 0; !done.load(); ++round) {
    for (const std::string dir : {".", "D2", "D2/S7"}) {
      const std::string path = tree.Path(dir + "/M" + std::to_string(round % 4) + ".TXT");
      if (round % 8 < 4) {
        tree.File(dir + "/M" + std::to_string(round % 4) + ".TXT");
      } else {
        ::unlink(path.c_str());
      }
    }
  }
}

TEST(ChangingTreeTest, WalksOfATreeThatChangesEverywhereComplete) {
  HostTree tree;
  BuildTree(tree);
  for (const char* walk : {"/E", "/DT"}) {
    for (int run = 0; run < 6; ++run) {
      const ProcessResult result =
          RunTavBinaryWhile({{"T:\\", walk}, {{"TAVDRIVE_T", tree.root()}}},
                            [&tree](const std::atomic<bool>& done) { Mutate(tree, done); });
      EXPECT_EQ(result.status, 0) << walk << " run " << run << ": " << result.err;
      EXPECT_EQ(result.err, "") << walk;
      const std::string end = " bytes free \r\n";  // the summary's last words
      ASSERT_GE(result.out.size(), end.size());
      EXPECT_EQ(result.out.substr(result.out.size() - end.size()), end) << walk;
    }
  }
}

}  // namespace
}  // namespace tav::test
