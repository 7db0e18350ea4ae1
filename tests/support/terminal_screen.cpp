/*
 * Plays a terminal's byte stream onto a grid of cells, so that a test can look at the resulting
 * screen. Feed sorts the bytes into glyphs, controls and escape sequences; Escape and
 * ControlSequence move its offset past what they consume. Cursor rows and columns count from 1,
 * the cell vectors from 0. Controls and sequences without a handler are recorded in unknown_
 * rather than dropped. A sequence must arrive whole in one Feed call, since no partial one is
 * carried over.
 */
#include "support/terminal_screen.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tav::test {
namespace {

constexpr char kEsc = '\x1b';

// The length of the UTF-8 sequence that begins with `lead`, 1 for a stray byte.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Trailing blanks are cut. For a blank row the search gives npos, and npos + 1 wraps to 0, which
// leaves an empty string.
std::string Joined(const std::vector<std::string>& cells) {
  std::string text;
  for (const std::string& cell : cells) text += cell;
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace

TerminalScreen::TerminalScreen(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      cells_(static_cast<size_t>(rows),
             std::vector<std::string>(static_cast<size_t>(columns), " ")) {}

// Rows count from 1; row 0 wraps to a huge index, and at() throws for it as for a row past the
// last.
std::string TerminalScreen::Row(int row) const {
  return Joined(cells_.at(static_cast<size_t>(row - 1)));
}

void TerminalScreen::Feed(std::string_view bytes) {
  for (size_t at = 0; at < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[at]);
    if (c == kEsc) {
      Escape(bytes, ++at);
    } else if (c == '\r') {
      column_ = 1;
      wrapPending_ = false;
      ++at;
    } else if (c == '\n') {
      LineFeed();
      ++at;
    } else if (c == '\a') {
      ++bells_;
      ++at;
    } else if (c < 0x20 || c == 0x7F) {
      unknown_.push_back(std::string(1, static_cast<char>(c)));
      ++at;
    } else {
      const size_t length = SequenceLength(c);
      Print(std::string(bytes.substr(at, length)));
      at += length;
    }
  }
}

// The wrap is delayed: on 80 columns the 80th glyph leaves the cursor in column 80, and only the
// 81st moves to the next row. A CR LF right after a full row therefore adds no blank row.
void TerminalScreen::Print(std::string glyph) {
  if (wrapPending_) {
    column_ = 1;
    LineFeed();
  }
  cells_[static_cast<size_t>(row_ - 1)][static_cast<size_t>(column_ - 1)] = std::move(glyph);
  if (column_ == columns_) {
    wrapPending_ = true;
  } else {
    ++column_;
  }
}

// Keeps the column. On the bottom row the cursor stays, the top row moves to scrolledAway_ and a
// blank one is added below.
void TerminalScreen::LineFeed() {
  wrapPending_ = false;
  if (row_ < rows_) {
    ++row_;
    return;
  }
  scrolledAway_.push_back(Joined(cells_.front()));
  cells_.erase(cells_.begin());
  cells_.emplace_back(static_cast<size_t>(columns_), " ");
}

void TerminalScreen::Escape(std::string_view bytes, size_t& at) {
  if (at >= bytes.size()) return unknown_.push_back("ESC at the end");
  const char kind = bytes[at++];
  if (kind == '[') return ControlSequence(bytes, at);
  if (kind == '7') {
    savedRow_ = row_;
    savedColumn_ = column_;
  } else if (kind == '8') {
    row_ = savedRow_;
    column_ = savedColumn_;
    wrapPending_ = false;
  } else {
    unknown_.push_back(std::string("ESC ") + kind);
  }
}

void TerminalScreen::ControlSequence(std::string_view bytes, size_t& at) {
  const size_t start = at;
  while (at < bytes.size() &&
         (std::isdigit(static_cast<unsigned char>(bytes[at])) || bytes[at] == ';')) {
    ++at;
  }
  if (at >= bytes.size()) return unknown_.push_back("CSI at the end");
  const std::string parameters(bytes.substr(start, at - start));
  const char final = bytes[at++];
  std::vector<int> numbers;
  // "5;10" gives 5 and 10. The <= lets empty parameters through once as a single 0, so numbers[0]
  // exists below.
  for (size_t from = 0; from <= parameters.size();) {
    const size_t end = std::min(parameters.find(';', from), parameters.size());
    numbers.push_back(std::atoi(parameters.substr(from, end - from).c_str()));
    from = end + 1;
  }
  // A missing or zero parameter counts as 1, so a bare H goes to the top left corner.
  const auto number = [&numbers](size_t index) {
    return index < numbers.size() && numbers[index] > 0 ? numbers[index] : 1;
  };
  wrapPending_ = false;
  switch (final) {
    case 'm':
      // Accepted without effect, as cells hold glyphs and no attributes.
      return;
    case 'H':
      row_ = std::min(number(0), rows_);
      column_ = std::min(number(1), columns_);
      return;
    case 'G':
      column_ = std::min(number(0), columns_);
      return;
    case 'K': {
      std::vector<std::string>& line = cells_[static_cast<size_t>(row_ - 1)];
      // With 2 the whole row is cleared; without a parameter, from the cursor's own cell to the
      // end. The cursor stays.
      const size_t from = numbers[0] == 2 ? 0 : static_cast<size_t>(column_ - 1);
      std::fill(line.begin() + static_cast<long>(from), line.end(), " ");
      return;
    }
    default:
      unknown_.push_back("CSI " + parameters + final);
  }
}

}  // namespace tav::test
