// Host names holding control characters, escape sequences, line ends, invalid UTF-8 and 255 bytes,
// listed by the built binary into a file: the stream keeps its CR LF lines and its columns, and
// every name shows as a safe 8.3 alias.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/posix/host_tree.h"
#include "support/posix/tav_process.h"

namespace tav::test {
namespace {

enum class Kind { kFile, kDir, kFifo, kDanglingLink };

struct HostileEntry {
  std::string hostName;  // relative to the root of the tree
  Kind kind;
  std::string alias;  // the 8.3 name the drive shows
};

// 127 times U+00E9 and an "x": 255 bytes, the longest name a Linux file system takes.
std::string LongEAcuteName() {
  std::string name;
  for (int i = 0; i < 127; ++i) name += "\xc3\xa9";
  return name + "x";
}

// In the order of their 8.3 names, which is the order of the listing; the one subdirectory's
// entry comes last.
const std::vector<HostileEntry>& RootEntries() {
  static const std::vector<HostileEntry> entries = {
      {std::string(251, 'a') + ".txt", Kind::kFile, "AAAAAA~1.TXT"},
      {"bad\xff\xfeutf8", Kind::kFile, "BAD__U~1"},
      {"bell\a", Kind::kFile, "BELL_~1"},
      {"csi\302\2332J", Kind::kFile, "CSI_2J~1"},  // U+009B, the one-byte CSI
      {"dir\x1b]0;title\a", Kind::kDir, "DIR__0~1"},
      {"esc\x1b[31mred", Kind::kFile, "ESC__3~1"},
      {"fifo\x1b", Kind::kFifo, "FIFO_~1"},
      {"link\n", Kind::kDanglingLink, "LINK_~1"},
      {"new\nline.txt", Kind::kFile, "NEW_LI~1.TXT"},
      // U+266A and U+263A are the glyphs of the code page 437 bytes 0Dh and 01h.
      {"note\xe2\x99\xaa", Kind::kFile, "NOTE_~1"},
      {"README.TXT", Kind::kFile, "README.TXT"},
      {"smile\xe2\x98\xba", Kind::kFile, "SMILE_~1"},
      {"tab\there", Kind::kFile, "TAB_HE~1"},
      {"\177del", Kind::kFile, "_DEL~1"},
      {"\x01start", Kind::kFile, "_START~1"},
      {".\x1b[2J", Kind::kFile, "__2J~1"},
      {LongEAcuteName(), Kind::kFile, std::string(6, '\x90') + "~1"},  // 90h: upper-case e acute
  };
  return entries;
}

const HostileEntry kInner{"dir\x1b]0;title\a/inner\r.txt", Kind::kFile, "INNER_~1.TXT"};

void Make(const HostTree& tree, const HostileEntry& entry) {
  switch (entry.kind) {
    case Kind::kFile:
      tree.File(entry.hostName, 10);
      break;
    case Kind::kDir:
      tree.Dir(entry.hostName);
      break;
    case Kind::kFifo:
      if (::mkfifo(tree.Path(entry.hostName).c_str(), 0644) != 0) throw std::runtime_error("fifo");
      break;
    case Kind::kDanglingLink:
      tree.Link("nowhere\x1b[0m", entry.hostName);
      break;
  }
}

// The 12 columns an entry line gives a name: base padded to 8, a blank, the extension.
std::string LaidOut(const std::string& name) {
  const size_t dot = name.find('.');
  std::string text = name;
  if (dot != std::string::npos && name != "." && name != "..") {
    text = name.substr(0, dot);
    text.resize(8, ' ');
    text += " " + name.substr(dot + 1);
  }
  text.resize(12, ' ');
  return text;
}

std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// The lines of a CR LF stream; fails the test on a CR or LF that is not part of a CR LF pair, and
// on any other byte below 20h but the bell.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.push_back(line);
      line.clear();
      ++i;
      continue;
    }
    EXPECT_FALSE(c < 0x20 && c != 0x07) << "byte " << int{c} << " at offset " << i;
    line += static_cast<char>(c);
  }
  EXPECT_EQ(line, "") << "the stream does not end with CR LF";
  return lines;
}

std::string RunOverTree(const HostTree& tree, std::vector<std::string> switches) {
  ProcessRun run;
  run.arguments = std::move(switches);
  run.arguments.push_back("C:\\");
  run.environment = {{"TAVDRIVE_C", tree.root()}, {"TZ", "UTC"}, {"LC_ALL", "C"}};
  run.workingDirectory = tree.root();
  run.stdoutKind = StdoutKind::kFile;
  const ProcessResult result = RunTavBinary(run);
  EXPECT_EQ(result.status, 0) << result.err;
  return result.out;
}

class HostileNamesTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const HostileEntry& entry : RootEntries()) Make(tree_, entry);
    Make(tree_, kInner);
  }

  // The laid-out names of every entry the walk lists, "." and ".." of the subdirectory included.
  static std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    for (const HostileEntry& entry : RootEntries()) names.push_back(LaidOut(entry.alias));
    for (const char* dots : {".", ".."}) names.push_back(LaidOut(dots));
    names.push_back(LaidOut(kInner.alias));
    return names;
  }

  HostTree tree_;
};

// Each form of the entry line has a fixed width whatever the name; no line is wider than the
// screen.
struct LineForm {
  const char* switchText;
  size_t entryWidth;
};

TEST_F(HostileNamesTest, EveryEntryLineKeepsItsFormsWidth) {
  for (const LineForm form :
       {LineForm{"/E", 58}, LineForm{"/Z", 77}, LineForm{"/ND", 80}, LineForm{"/NH", 77}}) {
    const std::vector<std::string> lines =
        CrLfLines(RunOverTree(tree_, {"/E", "+H", "+S", form.switchText}));
    std::vector<std::string> listed;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), 80u) << form.switchText << ": " << line;
      const std::string head = line.substr(0, 12);
      if (testing::Value(head, testing::AnyOfArray(ListedNames()))) {
        listed.push_back(head);
        EXPECT_EQ(line.size(), form.entryWidth) << form.switchText << ": " << line;
      }
    }
    EXPECT_THAT(listed, testing::UnorderedElementsAreArray(ListedNames())) << form.switchText;
  }
}

// The full-path form into a file: exactly the drive, the directory and the padded alias.
TEST_F(HostileNamesTest, FullPathLinesHoldTheAliasesAlone) {
  std::vector<std::string> expected;
  for (const HostileEntry& entry : RootEntries()) {
    if (entry.kind != Kind::kDir) expected.push_back("C:\\" + Padded(entry.alias, 12));
  }
  expected.push_back("C:\\DIR__0~1\\" + Padded(kInner.alias, 12));

  EXPECT_THAT(CrLfLines(RunOverTree(tree_, {"/B", "/E", "+H", "+S"})),
              testing::ElementsAreArray(expected));
}

}  // namespace
}  // namespace tav::test
