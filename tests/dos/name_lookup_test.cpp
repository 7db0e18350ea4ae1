/*
 * Looks typed path components up in one small directory and compares the index FindNamedEntry
 * returns, then checks on its own how ShortFormOf cuts a name to the 8.3 form. TableNames only
 * answers the three questions DirectoryNames asks, by plain scans; which question comes first, and
 * with which form of the component, is left to the function under test. Expected results are
 * positions in the shared constant table, so an entry put in anywhere but at its end shifts the
 * numbers the cases rely on.
 */
#include "dos/name_lookup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "text/dos_case.h"

namespace tav {
namespace {

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = DosUpper(c);
  return upper;
}

// A directory of entries with an 8.3 name and an own name each, looked up by scans.
class TableNames final : public DirectoryNames {
 public:
  struct Entry {
    std::string shortName;
    std::string ownName;
  };
  explicit TableNames(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  // The comparison is exact, so "docume~1" finds nothing here; the caller has to upper-case it
  // first. Were two entries to share a short name, the first would win.
  size_t WithShortName(std::string_view component) const override {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].shortName == component) return i;
    }
    return kNoEntry;
  }
  size_t WithOwnName(std::string_view component) const override {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].ownName == component) return i;
    }
    return kNoEntry;
  }
  size_t WithOwnNameInAnyCase(std::string_view component) const override {
    size_t found = kNoEntry;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (Upper(entries_[i].ownName) != Upper(component)) continue;
      // A second hit makes the name ambiguous, and that counts as not found: "NOTES" fits entries
      // 2 and 3, while "DOCUMENTS" fits entry 1 alone.
      if (found != kNoEntry) return kNoEntry;
      found = i;
    }
    return found;
  }

 private:
  std::vector<Entry> entries_;
};

// Entry 0 is DOCUMENT, 1 "Documents", 2 and 3 differ only in case, 4 is named like another's alias,
// 7 like another's 8.3 name in lower case (as a damaged disk may hold them).
const TableNames kDirectory({{"DOCUMENT", "document"},
                             {"DOCUME~1", "Documents"},
                             {"NOTES~1", "Notes"},
                             {"NOTES~2", "notes"},
                             {"ABC~1~1", "ABC~1"},
                             {"ABC~1", "abc"},
                             {"XYZ", "Other"},
                             {"XYZ~1", "xyz"},
                             {"\x9A"
                              "BER",
                              "\x9A"
                              "ber"}});

struct LookupCase {
  const char* name;
  std::string component;
  size_t entry;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LookupCase; otherwise a failing case would be printed as raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) {
  *os << '"' << c.component << "\" -> " << static_cast<long>(c.entry);
}

class NameLookupTest : public testing::TestWithParam<LookupCase> {};

TEST_P(NameLookupTest, FindsTheEntryTheComponentNames) {
  EXPECT_EQ(FindNamedEntry(kDirectory, GetParam().component), GetParam().entry);
}

// Together the cases fix the order of the tries: exact short name, exact own name, short name in
// any case, own name in any case, cut form. "xyz" gives 7 by its exact own name, but "xYz" gives
// 6, since XYZ as a short name comes before a caseless own name. "DOCUMENTS" gives 1 and not 0,
// because cutting it to DOCUMENT is tried last.
INSTANTIATE_TEST_SUITE_P(
    Components, NameLookupTest,
    testing::Values(LookupCase{"ShortName", "DOCUME~1", 1},
                    LookupCase{"ShortNameInAnyCase", "docume~1", 1},
                    LookupCase{"ShortNameBeforeAnOwnNameThatIsTheSame", "ABC~1", 5},
                    LookupCase{"OwnNameExactly", "Notes", 2},
                    LookupCase{"OwnNameExactlyAmongCaseVariants", "notes", 3},
                    LookupCase{"OwnNameInAnyCase", "DOCUMENTS", 1},
                    LookupCase{"OwnNameExactlyBeforeAShortNameInAnyCase", "xyz", 7},
                    LookupCase{"ShortNameInAnyCaseWhenNoOwnNameIsExact", "xYz", 6},
                    LookupCase{"CodePageLettersInAnyCase",
                               "\x81"
                               "BER",
                               8},
                    LookupCase{"CaseVariantsAndNeitherExact", "NOTES", kNoEntry},
                    LookupCase{"CutFormLast", "DOCUMENTATION", 0},
                    LookupCase{"CutExtension", "document.text", kNoEntry},
                    LookupCase{"NothingOfThatName", "MISSING", kNoEntry}),
    test::CaseName());

struct FormCase {
  const char* name;
  std::string component;
  std::string form;
};
void PrintTo(const FormCase& c, std::ostream* os) {
  *os << '"' << c.component << "\" as \"" << c.form << '"';
}

class ShortFormTest : public testing::TestWithParam<FormCase> {};

TEST_P(ShortFormTest, CutsAsDosCuts) {
  EXPECT_EQ(ShortFormOf(GetParam().component), GetParam().form);
}

// Base and extension are cut separately, to eight and three characters, so "LongDirectory.text"
// keeps "LongDire" and "tex" before upper-casing. An empty form means that the component has no
// base name and so no short form.
INSTANTIATE_TEST_SUITE_P(
    Components, ShortFormTest,
    testing::Values(FormCase{"ValidNameUpperCased", "readme.txt", "README.TXT"},
                    FormCase{"BaseAndExtensionCut", "LongDirectory.text", "LONGDIRE.TEX"},
                    FormCase{"ExtensionEndsAtTheNextDot", "a.b.c", "A.B"},
                    FormCase{"TrailingDotDropped", "NAME.", "NAME"},
                    FormCase{"NoBaseName", ".TXT", ""}, FormCase{"DotsAlone", "...", ""},
                    FormCase{"CodePageLettersUpperCased", "caf\x82", "CAF\x90"}),
    test::CaseName());

}  // namespace
}  // namespace tav
