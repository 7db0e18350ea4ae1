// tav.exe as a user runs it: a directory of hidden, system and read-only files and long names
// mapped to a letter, its whole listing written to a file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/win32/tav_exe.h"
#include "support/win32/win_tree.h"
#include "text/utf16.h"

namespace tav {
namespace {

// Each test builds a directory tree, has RunTavExe map it as drive Q: and start the program, and
// then checks the exit status and the text of both outputs held here. The outputs go to files in a
// second tree, so that they don't turn up in the listing under test. Expected 8.3 names are asked
// of the volume at run time, because they can differ from one volume to another. A status of -1
// cast to DWORD means that the program did not start.
struct ExeRun {
  DWORD status = 0;
  std::string out;
  std::string err;
};

// Binary mode keeps each CR LF as written; text mode on Windows would turn it into LF, and neither
// Lines nor the exact comparisons would match. A file that can't be opened reads as empty.
std::string ReadWhole(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Environment = std::map<std::wstring, std::wstring>;

// Runs TAV_BINARY with `arguments`, TAVDRIVE_Q set to `drive` and `environment` besides, standard
// output and error to files.
ExeRun RunTavExe(test::WinTree& scratch, const std::string& drive, const std::wstring& arguments,
                 const Environment& environment = {}) {
  // The TRUE makes the file handles inheritable, without which the child process could not write
  // to them.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const std::wstring outPath = scratch.Wide("out.txt"), errPath = scratch.Wide("err.txt");
  // CREATE_ALWAYS empties the file a former run left, as tests call this several times with the
  // same scratch tree.
  const HANDLE out = CreateFileW(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  const HANDLE err = CreateFileW(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Set in the test's own environment for the child to inherit, so this has to come before the
  // start.
  SetEnvironmentVariableW(L"TAVDRIVE_Q", Utf8ToWide(drive).c_str());
  // Removes a TAVCMD of the user's own, which would add arguments to the run. It has to precede
  // the loop, since some cases pass a TAVCMD in `environment`.
  SetEnvironmentVariableW(L"TAVCMD", nullptr);
  for (const auto& [name, value] : environment)
    SetEnvironmentVariableW(name.c_str(), value.c_str());
  const PROCESS_INFORMATION process = test::StartTavExe(arguments, INVALID_HANDLE_VALUE, out, err);
  ExeRun run;
  if (process.hProcess) {
    // Until the process has ended, GetExitCodeProcess would give STILL_ACTIVE instead of its
    // status.
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else {
    // Equals neither of the statuses the tests expect, 0 and 1, so a failed start fails the test.
    run.status = static_cast<DWORD>(-1);
  }
  CloseHandle(out);
  CloseHandle(err);
  // Passing nullptr deletes a variable. Left in place, the FORCE_COLOR of one run would still act
  // on the next run in the same test.
  SetEnvironmentVariableW(L"TAVDRIVE_Q", nullptr);
  for (const auto& [name, value] : environment) SetEnvironmentVariableW(name.c_str(), nullptr);
  run.out = ReadWhole(outPath);
  run.err = ReadWhole(errPath);
  return run;
}

// Only CR LF ends a line, and text after the last one is dropped: "a\r\n\r\nb" gives "a" and an
// empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

class TavExeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.File("notes.txt", "twelve bytes");
    tree_.File("A long file name.text", "seventeen bytes!!");
    tree_.File("hidden.dat", "h");
    tree_.File("system.sys", "sys");
    tree_.File("readonly.txt", "ro");
    tree_.Dir("docs");
    for (const char* name :
         {"notes.txt", "A long file name.text", "hidden.dat", "system.sys", "readonly.txt"}) {
      // Comes after the contents are written, because writing a file gives it a new time.
      tree_.Stamp(name, 1994, 3, 7, 14, 5, 8);
    }
    tree_.Stamp("docs", 2001, 12, 31, 23, 59, 58);
    // The archive attribute is named again beside each new one because the expected lines show ARC
    // for these files too.
    tree_.Attributes("hidden.dat", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    tree_.Attributes("system.sys", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
    tree_.Attributes("readonly.txt", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
  }

  test::WinTree tree_;
  test::WinTree scratch_;
};

// The entries in the order the file system gives them, each as the DOS lister shows it.
TEST_F(TavExeTest, ListsHiddenSystemAndReadOnlyFilesUnderTheirEightThreeNames) {
  const std::string longName = tree_.ShortName("A long file name.text");
  // Lays the short name out in the listing's columns: ALONGF~1.TEX would become the eight
  // characters of the base, one blank and TEX. The subtractions below are unsigned, so the base
  // may have at most nine characters and the extension at most three.
  const std::string base = longName.substr(0, longName.find('.'));
  const std::string extension = longName.substr(longName.find('.') + 1);
  const std::map<std::string, std::string> shown = {
      {"notes.txt", "NOTES    TXT        12   3-07-94  14:05   ARC             "},
      {"A long file name.text", base + std::string(9 - base.size(), ' ') + extension +
                                    std::string(3 - extension.size(), ' ') +
                                    "        17   3-07-94  14:05   ARC             "},
      {"hidden.dat", "HIDDEN   DAT         1   3-07-94  14:05 * ARC         HID "},
      {"system.sys", "SYSTEM   SYS         3   3-07-94  14:05 * ARC     SYS     "},
      {"readonly.txt", "READONLY TXT         2   3-07-94  14:05 * ARC             R-O"},
      {"docs", "DOCS          {DIR}     12-31-01  23:59 *     DIR         "},
  };
  std::vector<std::string> expected;
  WIN32_FIND_DATAW data;
  // The order depends on the volume, so the expected lines are gathered by a search of the same
  // directory instead of being written down in a fixed order.
  const HANDLE search = FindFirstFileW(tree_.Wide("*").c_str(), &data);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do {
    const auto found = shown.find(WideToUtf8(std::wstring_view(data.cFileName)));
    // Passes over what the table doesn't hold, such as the "." and ".." the search also returns.
    if (found != shown.end()) expected.push_back(found->second);
  } while (FindNextFileW(search, &data));
  FindClose(search);

  const ExeRun run = RunTavExe(scratch_, tree_.root(), L"Q: +H +S");
  EXPECT_EQ(run.status, 0u) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // The four lines besides the entries are two of heading and two of summary. This must be an
  // ASSERT: with fewer than four lines the iterators below would cross.
  ASSERT_EQ(lines.size(), expected.size() + 4) << run.out;
  EXPECT_EQ(lines[1],
            "                                Directory of Q:\\                               ");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end() - 2), expected);
  // The bytes are 12 + 17 + 1 + 3 + 2 = 35; the count of 6 below takes in docs besides the five
  // files.
  EXPECT_THAT(lines[lines.size() - 2], ::testing::StartsWith("35 ("));
  EXPECT_THAT(lines.back(), ::testing::StartsWith("       6  Files"));
}

TEST_F(TavExeTest, AMissingPathEndsWithItsMessageAndStatusOne) {
  // The drive itself is mapped to an existing tree, so it is the directory that can't be found.
  const ExeRun run = RunTavExe(scratch_, tree_.root(), L"Q:\\NOSUCH\\*.*");
  EXPECT_EQ(run.status, 1u);
  EXPECT_EQ(run.out, "Invalided Pathway.......\a\r\n");
  EXPECT_THAT(run.err, ::testing::StartsWith("tav: Invalided Pathway......."));
}

// Forced colour sends the terminal rendering into a file, as on Linux, and NO_COLOR still takes
// the colours out of it; a directory is found by its long name.
TEST_F(TavExeTest, ForcedColourGivesTheTerminalRenderingIntoAFile) {
  tree_.Dir("LongDirectoryName");
  tree_.File("LongDirectoryName\\inside.txt", "in");
  // Two columns are asked for because the rule between them tells the renderings apart: byte B3h
  // in code page 437, E2 94 82 in UTF-8.
  const std::wstring arguments = L"Q:\\LongDirectoryName /2";
  const ExeRun plain = RunTavExe(scratch_, tree_.root(), arguments);
  EXPECT_EQ(plain.status, 0u) << plain.err;
  EXPECT_THAT(plain.out, ::testing::HasSubstr("INSIDE   TXT"));
  EXPECT_EQ(plain.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(plain.out.find("\xe2\x94\x82"), std::string::npos) << "the DOS bytes, not UTF-8";

  const ExeRun forced = RunTavExe(scratch_, tree_.root(), arguments, {{L"FORCE_COLOR", L"1"}});
  EXPECT_EQ(forced.status, 0u) << forced.err;
  EXPECT_THAT(forced.out, ::testing::HasSubstr("INSIDE   TXT"));
  EXPECT_THAT(forced.out, ::testing::HasSubstr("\x1b["));
  EXPECT_THAT(forced.out, ::testing::HasSubstr("\xe2\x94\x82"));  // the column rule as UTF-8

  // Another variable forces the terminal rendering here. With NO_COLOR no escape is left, yet the
  // rule stays UTF-8, so the characters don't depend on the colours.
  const ExeRun uncoloured = RunTavExe(scratch_, tree_.root(), arguments,
                                      {{L"CLICOLOR_FORCE", L"1"}, {L"NO_COLOR", L"1"}});
  EXPECT_EQ(uncoloured.status, 0u) << uncoloured.err;
  EXPECT_EQ(uncoloured.out.find('\x1b'), std::string::npos);
  EXPECT_THAT(uncoloured.out, ::testing::HasSubstr("\xe2\x94\x82"));
}

// Command lines as typed at a Windows prompt: the quotes that make a name with blanks one name
// are kept; names beyond ASCII come in UTF-16; a "-" or "+" inside a name is the name's.
class TavExeCommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.Dir("My Documents");
    tree_.Dir("My Documents\\sub");
    tree_.File("My Documents\\sub\\s.txt", "s");
    // The literal is split because a hex escape takes in all hex digits that follow, and the "be"
    // of "ber" would be read as part of it.
    tree_.Dir(
        "\xC3\x9C"
        "ber");
    tree_.File(
        "\xC3\x9C"
        "ber\\u.txt",
        "u");
    // Exists so that a run naming it fails over the character and not for want of the directory.
    tree_.Dir(
        "\xE2\x82\xAC"
        "dir");
    tree_.Dir("x86_64-linux-gnu");
    tree_.File("x86_64-linux-gnu\\libc.so", "l");
    tree_.File("x86_64-linux-gnu\\hidden.dat", "h");
    tree_.Attributes("x86_64-linux-gnu\\hidden.dat", FILE_ATTRIBUTE_HIDDEN);
  }

  // The "/B" lines of a run that ended with status 0, without their trailing blanks, sorted.
  std::vector<std::string> Listed(const std::wstring& arguments, const Environment& environment) {
    const ExeRun run = RunTavExe(scratch_, tree_.root(), arguments, environment);
    EXPECT_EQ(run.status, 0u) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines = Lines(run.out);
    // Cuts the padding after the name. For a line of blanks alone find_last_not_of gives npos, and
    // npos + 1 is 0, so the whole line is erased.
    for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
    // Makes the result independent of the volume's order; the expected lists in the cases have to
    // be sorted as well.
    std::sort(lines.begin(), lines.end());
    return lines;
  }

  test::WinTree tree_;
  test::WinTree scratch_;
};

TEST_F(TavExeCommandLineTest, ListsWhatTheCommandLineNames) {
  // Only "My Documents" needs its short name looked up; the other parts fit 8.3 and are merely
  // shown in capitals.
  const std::string sub = "Q:\\" + tree_.ShortName("My Documents") + "\\SUB\\S.TXT";
  // Wine gives "Über" an 8.3 name of its own; a volume that keeps none shows it as 9Ah "BER".
  const std::string umlaut = "Q:\\" +
                             tree_.ShortName(
                                 "\xC3\x9C"
                                 "ber") +
                             "\\U.TXT";
  const std::string dashes = "Q:\\" + tree_.ShortName("x86_64-linux-gnu");
  // The cases put quotes round the whole argument and round one part of it, give the path on the
  // command line and through TAVCMD, and write Ü in either case for the same directory. An empty
  // `listed` still asks for status 0 and nothing on standard error, which Listed checks.
  const struct {
    const wchar_t* arguments;
    Environment environment;
    std::vector<std::string> listed;
  } cases[] = {
      {L"/B \"Q:\\My Documents\\sub\"", {}, {sub}},
      {L"/B Q:\\\"My Documents\"\\sub", {}, {sub}},
      {L"/B", {{L"TAVCMD", L"\"Q:\\My Documents\\sub\""}}, {sub}},
      {L"/B Q:\\\u00dcber", {}, {umlaut}},
      {L"/B q:\\\u00fcBER", {}, {umlaut}},
      {L"/B", {{L"TAVCMD", L"Q:\\\u00dcber"}}, {umlaut}},
      {L"Q:\\x86_64-linux-gnu /B +H+S", {}, {dashes + "\\HIDDEN.DAT", dashes + "\\LIBC.SO"}},
      {L"Q:\\X86_64-LINUX-GNU /B /E-L", {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Listed(c.arguments, c.environment), c.listed)
        << WideToUtf8(std::wstring_view(c.arguments));
  }
}

// A character code page 437 cannot hold is a "?", which names no directory, and is told.
TEST_F(TavExeCommandLineTest, ACharacterWithoutCodePageFormIsToldAndReadAsAQuestionMark) {
  const ExeRun run = RunTavExe(scratch_, tree_.root(), L"/B Q:\\\u20acdir\\*.*");
  EXPECT_EQ(run.status, 1u);
  EXPECT_EQ(run.out, "Invalided Pathway.......\a\r\n");
  // The notice about the character comes first, then the error that ends the run; only the error
  // also appears on standard output.
  EXPECT_EQ(run.err,
            "tav: U+20AC \"\xE2\x82\xAC\" has no code page 437 form: read as \"?\"\r\n"
            "tav: Invalided Pathway.......\r\n");
}

}  // namespace
}  // namespace tav
