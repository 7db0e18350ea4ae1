/*
 * Checks how host file names become unique DOS 8.3 names, first on the naming function alone and
 * then on a real directory. The table tests go through Assign, which sorts the host names by byte,
 * so an expected name is matched to its host name by position in that order. Larger generated sets
 * check uniqueness and form instead of exact names. The last test lists a host drive and compares
 * it with the result of Assign, which ties the directory reader to the same numbering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "drives/host/drive.h"
#include "drives/short_names.h"
#include "support/posix/host_tree.h"

namespace tav {
namespace {

// Sorts its own copy, so result i belongs to the i-th name in byte order and not to the caller's
// i-th name. The views point into that copy, which must stay unchanged until the names are
// assigned.
std::vector<std::string> Assign(std::vector<std::string> hostNames) {
  std::sort(hostNames.begin(), hostNames.end());
  std::vector<std::string_view> views(hostNames.begin(), hostNames.end());
  return AssignShortNames(views);
}

struct NamesCase {
  const char* what;
  std::vector<std::string> hostNames;  // any order; assigned in byte order
  std::vector<std::string> expected;   // in byte order of the host names
};

// The order handed back is the order of the 8.3 names, whether or not any name needs an alias.
TEST(ShortNamesTest, OrderIsTheOrderOfTheShortNames) {
  // These go to AssignShortNames unsorted. The first list becomes B.TXT, A.TXT, C, B, so the order
  // must be 1, 3, 0, 2: A.TXT, B, B.TXT, C.
  const std::vector<std::vector<std::string_view>> cases = {
      {"b.txt", "a.txt", "c", "B"},  // "B" and "b.txt" keep their own forms
      {"zeta", "long name one", "alpha.c", "ALPHA.C", "long name two", "x"},
  };
  for (const auto& hostNames : cases) {
    // Holds indexes into the names, not the names themselves; following them must give the same
    // sequence as sorting a copy.
    std::vector<uint32_t> order;
    const std::vector<std::string> names = AssignShortNames(hostNames, &order);
    ASSERT_EQ(order.size(), names.size());
    std::vector<std::string> inOrder;
    for (uint32_t i : order) inOrder.push_back(names[i]);
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(inOrder, sorted) << hostNames.front();
  }
}

TEST(ShortNamesTest, OwnNamesAndAliases) {
  // An alias keeps up to six characters of the base before a one-digit tail: longfilename.txt
  // gives LONGFI and a number. Byte order decides the number: '-' comes before 'n', so
  // longfile-a.txt takes ~1 and longfilename.txt ~3. Upper case sorts before lower case, so
  // README.TXT takes ~1 ahead of readme.txt. A name that had something dropped or replaced gets a
  // tail even when it is short, as "x y" becomes XY~1.
  const NamesCase cases[] = {
      {"valid names upper-cased", {"readme.txt", "A", "x.c"}, {"A", "README.TXT", "X.C"}},
      {"upper-case collision gives both an alias",
       {"readme.txt", "README.TXT"},
       {"README~1.TXT", "README~2.TXT"}},
      {"long names get tails in byte order",
       {"longfilename.txt", "longfile-b.txt", "longfile-a.txt"},
       {"LONGFI~1.TXT", "LONGFI~2.TXT", "LONGFI~3.TXT"}},
      {"an alias avoids a real name",
       {"LONGFI~1.TXT", "longfilename.txt"},
       {"LONGFI~1.TXT", "LONGFI~2.TXT"}},
      {"extension after the last dot, cut to 3, other dots dropped",
       {"archive.tar.gz", "page.html", "a.b.c.d"},
       {"ABC~1.D", "ARCHIV~1.GZ", "PAGE~1.HTM"}},
      {"spaces dropped", {"my file.txt", "x y"}, {"MYFILE~1.TXT", "XY~1"}},
      {"forbidden characters turn into _",
       {"a[1].txt", "b;c", "d,e", "f+g", "h=i", "j]k"},
       {"A_1_~1.TXT", "B_C~1", "D_E~1", "F_G~1", "H_I~1", "J_K~1"}},
      {"leading dots dropped", {".profile", ".x.conf"}, {"PROFIL~1", "X~1.CON"}},
      {"name of dots only", {"..."}, {"_~1"}},
      {"trailing dot is no valid name", {"name."}, {"NAME~1"}},
      {"too long parts", {"abcdefghi", "a.abcd"}, {"A~1.ABC", "ABCDEF~1"}},
      {"non-ASCII in code page 437", {"caf\xC3\xA9.txt", "\xC3\xA0la"}, {"CAF\x90.TXT", "\x85LA"}},
      {"non-ASCII outside code page 437",
       {"\xE2\x82\xAC"
        "cost.txt",
        "\xE6\x97\xA5.doc"},
       {"_COST~1.TXT", "_~1.DOC"}},
      {"invalid UTF-8 bytes", {"bad\xFF\xFEname"}, {"BAD__N~1"}},
      {"control characters and escapes",
       {"a\nb", "\x1B[31mred", "tab\there"},
       {"__31MR~1", "A_B~1", "TAB_HE~1"}},
  };
  for (const NamesCase& c : cases) {
    EXPECT_EQ(Assign(c.hostNames), c.expected) << c.what;
  }
}

TEST(ShortNamesTest, TailsFromTenGiveUpABaseCharacter) {
  std::vector<std::string> hostNames;
  // The numbers run from 100 to 111, all of three digits, so byte order is also counting order and
  // names[9] is the tenth alias.
  for (int i = 0; i < 12; ++i)
    hostNames.push_back("longfilename" + std::to_string(100 + i) + ".txt");
  const std::vector<std::string> names = Assign(hostNames);
  EXPECT_EQ(names[0], "LONGFI~1.TXT");
  EXPECT_EQ(names[8], "LONGFI~9.TXT");
  // The tail ~10 takes three of the eight characters, which leaves five for the base: LONGF.
  EXPECT_EQ(names[9], "LONGF~10.TXT");
  EXPECT_EQ(names[11], "LONGF~12.TXT");
}

TEST(ShortNamesTest, ManySimilarNamesStayUniqueAndValid) {
  std::vector<std::string> hostNames;
  // The space and the four-letter extension rule out a name of its own for each of these, and all
  // share the base REPORT, so the tails must run up to 20000.
  for (int i = 0; i < 20000; ++i) hostNames.push_back("report " + std::to_string(i) + ".data");
  const std::vector<std::string> names = Assign(hostNames);
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  for (const std::string& name : names) {
    const size_t dot = name.find('.');
    // A name without a dot gives npos, which fails here too and stops the test before substr would
    // throw.
    ASSERT_LE(dot, 8u) << name;
    EXPECT_EQ(name.substr(dot), ".DAT") << name;
  }
  // Each longer tail takes one more character of the base.
  EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), "REPO~999.DAT"));
  // Three characters, the tilde and four digits fill the eight places; five digits leave room for
  // two, as in RE~20000.
  EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), "REP~1000.DAT"));
  EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), "RE~20000.DAT"));
}

TEST(ShortNamesTest, HostileLongNamesGiveShortAliases) {
  // Each control byte turns into an underscore, and the byte 1 sorts before 'a', so this name's
  // alias comes first.
  const std::string huge(255, '\x01');
  const std::vector<std::string> names = Assign({huge, std::string(200, 'a') + ".x"});
  EXPECT_EQ(names, (std::vector<std::string>{"______~1", "AAAAAA~1.X"}));
}

// Accepts a base of 1 to 8 characters and, after a dot, an extension of 1 to 3. Only the first dot
// is skipped in the loop; a second one is caught by the list of forbidden characters.
bool IsValidShortName(const std::string& name) {
  const size_t dot = name.find('.');
  // With no dot, npos is larger than any length, so the whole name counts as the base.
  const size_t base = std::min(dot, name.size());
  if (base == 0 || base > 8) return false;
  if (dot != std::string::npos && (name.size() - dot - 1 == 0 || name.size() - dot - 1 > 3)) {
    return false;
  }
  for (size_t i = 0; i < name.size(); ++i) {
    // Unsigned, so that code page bytes from 0x80 up are not negative and taken for control
    // characters.
    const auto c = static_cast<unsigned char>(name[i]);
    if (i == dot) continue;
    if (c <= ' ' || c == 0x7F ||
        std::string_view("\"*+,./:;<=>?[\\]|").find(c) != std::string_view::npos) {
      return false;
    }
    if (c >= 'a' && c <= 'z') return false;
  }
  return true;
}

// Names of random bytes, many of them alike: every result is a valid, unique 8.3 name.
TEST(ShortNamesTest, RandomBytesGiveValidUniqueNames) {
  // The fixed seed gives the same names on every run, so a failure can be repeated.
  std::mt19937 random(20261224);
  const std::string alphabet = "aA. ~_-+[];,=\x01\n\xC3\xA9\xE2\x82\xAC\xFF";
  std::vector<std::string> hostNames;
  for (int i = 0; i < 3000; ++i) {
    std::string name(1 + random() % 20, 'x');
    // Bytes are drawn one at a time, so the multi-byte UTF-8 characters in the alphabet also come
    // out broken.
    for (char& c : name) c = alphabet[random() % alphabet.size()];
    hostNames.push_back(name);
  }
  // A directory cannot hold one name twice, so repeats must go, and unique only finds neighbours.
  // Sorting here also keeps hostNames[i] and names[i] paired for the message below, since Assign
  // then leaves the order alone.
  std::sort(hostNames.begin(), hostNames.end());
  hostNames.erase(std::unique(hostNames.begin(), hostNames.end()), hostNames.end());
  const std::vector<std::string> names = Assign(hostNames);
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_TRUE(IsValidShortName(names[i])) << '"' << hostNames[i] << "\" -> \"" << names[i] << '"';
  }
  EXPECT_EQ(Assign(hostNames), names);
}

// The same names whatever order the host delivers the entries in: aliases numbered in byte order
// of the host names (each file's size tells which it is), listed in order of the names shown.
TEST(HostDriveNamesTest, DirectoryOnDiskGetsTheSameNamesAsTheTable) {
  test::HostTree tree;
  const std::vector<std::string> hostNames = {
      "zeta file.txt", "Readme.TXT", "readme.txt", "b.c", "longfilename.txt", "longfile-x.txt"};
  // The file's size is its index in hostNames, which lets an entry be traced back after its name
  // has changed.
  for (size_t i = 0; i < hostNames.size(); ++i) tree.File(hostNames[i], static_cast<off_t>(i));
  auto drive = OpenHostDrive(tree.root());
  std::shared_ptr<const DirectoryListing> listing;
  ASSERT_EQ(drive->ReadDirectory({}, listing), PathStatus::kOk);
  std::vector<std::string> shown;
  std::vector<std::string> behind;
  for (const DirEntry& entry : listing->entries) {
    shown.push_back(entry.name);
    behind.push_back(hostNames.at(entry.size));
  }
  std::vector<std::string> table = Assign(hostNames);
  // Assign answers in byte order of the host names, while the listing is in order of the short
  // names, so the table is sorted before comparing.
  std::sort(table.begin(), table.end());
  EXPECT_EQ(shown, table);
  EXPECT_EQ(shown, (std::vector<std::string>{"B.C", "LONGFI~1.TXT", "LONGFI~2.TXT", "README~1.TXT",
                                             "README~2.TXT", "ZETAFI~1.TXT"}));
  EXPECT_EQ(behind, (std::vector<std::string>{"b.c", "longfile-x.txt", "longfilename.txt",
                                              "Readme.TXT", "readme.txt", "zeta file.txt"}));
}

}  // namespace
}  // namespace tav
