#pragma once

// The pieces of an expected listing, as the stream carries them, for trees whose entries all have
// the memory drive's default date and time (7 March 1994, 14:05) on a US-style country.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/memory_drive.h"
#include "support/run_tav.h"
#include "text/number_text.h"

namespace tav::test {

// Figures small enough for the narrow summary templates, with 2,048-byte clusters.
inline constexpr DiskFigures kWalkFigures{4, 512, 1'000'000, 500'000};

inline std::string NoLabelLine() {
  return CenterText("Drive C: has no volume name");
}
inline std::string Heading(std::string_view path) {
  return CenterText("Directory of C:" + std::string(path));
}

// The line form of an archived file: name, size, date, time, and the attribute words up to the
// last tab stop.
inline std::string FileRow(std::string_view name, std::string_view extension, uint64_t size) {
  std::string laid(name);
  laid.resize(8, ' ');
  laid += ' ';
  laid += extension;
  laid.resize(12, ' ');
  std::string sizeField = std::to_string(size);
  sizeField.insert(0, 10 - sizeField.size(), ' ');
  return laid + sizeField + "  " + " 3-07-94" + "  2:05p" + "   ARC" + std::string(13, ' ');
}

// The line form of a plain directory entry ("." and ".." included).
inline std::string DirRow(std::string_view name) {
  std::string laid(name);
  laid.resize(12, ' ');
  return laid + "  {DIR}   " + "  " + " 3-07-94" + "  2:05p" + " * " + std::string(4, ' ') + "DIR" +
         std::string(9, ' ');
}

// The two summary lines over kWalkFigures: the file bytes (empty when not shown), the count and
// its noun.
inline std::vector<std::string> SummaryLines(std::string_view fileBytes, int count,
                                             std::string_view noun) {
  std::string first(fileBytes);
  first.resize(29, ' ');
  first += " 1,000,000 disk bytes total  640K total DOS memory";
  std::string second = "       " + std::to_string(count) + "  " + std::string(noun);
  second.resize(29, ' ');
  second += "   500,000 disk bytes free   582,624 bytes free ";
  return {first, second};
}

// A /DT run's whole output over kWalkFigures on a drive without a label: the root line,
// `treeLines`, and the summary that counts them.
inline std::string TreeOf(const std::string& root, const std::vector<std::string>& treeLines) {
  std::vector<std::string> lines = {NoLabelLine(), root};
  for (const std::string& line : treeLines) lines.push_back(line);
  const int count = static_cast<int>(treeLines.size()) + 1;
  for (const std::string& line : SummaryLines("", count, "Directories")) lines.push_back(line);
  return Lines(lines);
}

}  // namespace tav::test
