/*
 * Builds the one error line that lists the words a listing leaves out. Each word is upper-cased
 * and converted from code page 437 to UTF-8 before it joins the line. When the names look expanded
 * by a shell, a pattern rebuilt from all of them, used and unused alike, is added as a hint. Names
 * are compared without regard to case.
 */
#include "cmdline/unused_words.h"

#include <algorithm>
#include <string_view>

#include "output/error_lines.h"
#include "text/cp437_to_utf8.h"
#include "text/utf8_to_cp437.h"

namespace tav {

namespace {

// Without a dot, rfind gives npos and substr keeps the whole name; "A.B.TXT" gives "A.B".
std::string_view BaseOf(std::string_view name) {
  return name.substr(0, name.rfind('.'));
}

std::string_view ExtensionOf(std::string_view name) {
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

bool SameButForCase(std::string_view a, std::string_view b) {
  return Cp437UpperCased(a) == Cp437UpperCased(b);
}

size_t CommonBeginning(std::string_view a, std::string_view b) {
  const std::string upperA = Cp437UpperCased(a), upperB = Cp437UpperCased(b);
  // The four-iterator mismatch stops at the shorter text, so "AB" and "ABC" give 2.
  return static_cast<size_t>(
      std::mismatch(upperA.begin(), upperA.end(), upperB.begin(), upperB.end()).first -
      upperA.begin());
}

// A shell hands over the names its pattern matched in the directory: plain names, each without
// a drive, a path or a wildcard of its own.
bool LookLikeAShellsNames(const std::vector<std::string>& names) {
  return names.size() >= 2 && std::none_of(names.begin(), names.end(), [](const std::string& n) {
           return n.find_first_of("*?\\:") != std::string::npos;
         });
}

// As the listing shows names: upper-cased, in double quotes where it holds a blank.
std::string Shown(const std::string& word) {
  // Upper-casing works on code page 437 bytes, so it must come before the conversion to UTF-8.
  const std::string text = Cp437TextToUtf8(Cp437UpperCased(word));
  return word.find(' ') == std::string::npos ? text : '"' + text + '"';
}

}  // namespace

std::string PatternOfNames(const std::vector<std::string>& names) {
  const std::string_view base = BaseOf(names.front());
  const std::string_view extension = ExtensionOf(names.front());
  size_t beginning = base.size();
  bool sameBases = true, sameExtensions = true;
  for (const std::string& name : names) {
    // Measured against the first base only: "a12", "a13" and "a2" take it from 3 to 2 to 1, giving
    // "a*".
    beginning = std::min(beginning, CommonBeginning(base, BaseOf(name)));
    sameBases = sameBases && SameButForCase(base, BaseOf(name));
    sameExtensions = sameExtensions && SameButForCase(extension, ExtensionOf(name));
  }
  std::string pattern(sameBases ? base : base.substr(0, beginning));
  if (!sameBases) pattern += '*';
  pattern += '.';
  // Names that all lack an extension also get "*", so the pattern never ends in a bare dot.
  pattern += sameExtensions && !extension.empty() ? extension : "*";
  return pattern;
}

void TellUnusedWords(RunState& run, const std::vector<std::string>& unused,
                     const std::vector<std::string>& names) {
  if (unused.empty()) return;
  std::string line = "not used:";
  for (const std::string& word : unused) line += ' ' + Shown(word);
  if (LookLikeAShellsNames(names)) {
    line += " (quote a pattern so that the shell leaves it to tav: tav '" +
            Cp437TextToUtf8(PatternOfNames(names)) + "')";
  }
  TellError(run, line);
}

}  // namespace tav
