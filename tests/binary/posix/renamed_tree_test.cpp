// The built binary walks a host tree whose top directories another thread keeps renaming back and
// forth, one of them to a name of 8.3 form that moves the aliases of its siblings: every walk
// completes with its summary, and what it could not go on in is told on standard error.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

#include "support/posix/host_tree.h"
#include "support/posix/tav_process.h"

namespace tav::test {
namespace {

// Four top directories of 12 subdirectories, each holding one file.
void BuildTree(const HostTree& tree) {
  for (const char* top : {"A", "dn_more_a", "dn_more_b", "B"}) {
    tree.Dir(top);
    for (int sub = 1; sub <= 12; ++sub) {
      const std::string dir = std::string(top) + "/S" + std::to_string(sub);
      tree.Dir(dir);
      tree.File(dir + "/F.TXT", sub);
    }
  }
}

// A to A2 and back, dn_more_a to DN_MO~1 (which dn_more_b's alias DN_MOR~2 gives way to) and back.
void Rename(const HostTree& tree, const std::atomic<bool>& done) {
  const std::pair<const char*, const char*> pairs[] = {{"A", "A2"}, {"dn_more_a", "DN_MO~1"}};
  while (!done.load()) {
    for (const auto& [name, other] : pairs) {
      for (const auto& [from, to] : {std::pair{name, other}, std::pair{other, name}}) {
        std::rename(tree.Path(from).c_str(), tree.Path(to).c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(RenamedTreeTest, WalksOfATreeRenamedUnderThemComplete) {
  HostTree tree;
  BuildTree(tree);
  for (const char* walk : {"/E", "/DT"}) {
    for (int run = 0; run < 6; ++run) {
      const ProcessResult result =
          RunTavBinaryWhile({{"M:\\", walk}, {{"TAVDRIVE_M", tree.root()}}},
                            [&tree](const std::atomic<bool>& done) { Rename(tree, done); });
      EXPECT_EQ(result.status, result.err.empty() ? 0 : 1) << walk << " run " << run;
      EXPECT_TRUE(EndsWith(result.out, " bytes free \r\n")) << walk << " run " << run;
      for (size_t at = 0; at < result.err.size(); at = result.err.find('\n', at) + 1) {
        const std::string line = result.err.substr(at, result.err.find('\n', at) - at);
        EXPECT_TRUE(line.starts_with("tav: cannot go on in M:\\") ||
                    line.starts_with("tav: cannot list M:\\"))
            << walk << " run " << run << ": " << line;
      }
    }
  }
}

}  // namespace
}  // namespace tav::test
