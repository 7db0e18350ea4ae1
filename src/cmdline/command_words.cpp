#include "cmdline/command_words.h"

#include <algorithm>
#include <array>

#include "text/utf8_to_cp437.h"

namespace tav {

namespace {

constexpr char kQuote = '"';
constexpr std::array<std::string_view, 3> kThreeCharacterSwitches = {"/DT", "/ND", "/NH"};

char Upper(char c) {
  return static_cast<char>(Cp437Upper(static_cast<unsigned char>(c)));
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// What a date or time field may hold besides its separators.
bool BeginsField(char c) {
  return IsDigit(c) || c == '*';
}

// Whether a date or time begins at `at`: a digit, or a field's wildcard ("**", or "*" before the
// field's separator). A "*" of anything else begins a pattern, so that "/= *.TXT" is today's
// files of that pattern.
bool BeginsValue(std::string_view text, size_t at) {
  if (at >= text.size()) return false;
  if (IsDigit(text[at])) return true;
  if (text[at] != '*' || at + 1 >= text.size()) return false;
  const char next = text[at + 1];
  return next == '*' || next == '-' || next == ':';
}

bool IsSwitchCharacter(char c) {
  return c == '/' || c == '-' || c == '+';
}

// One character of a name, with the word it stands in.
struct NameCharacter {
  char c;
  bool quoted;
  size_t word;
};

class WordReader {
 public:
  explicit WordReader(std::string_view text) : text_(text) {}

  CommandWords Read() {
    bool quoted = false, wordStart = true, afterSwitch = false;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == kQuote) {
        quoted = !quoted;
        wordStart = afterSwitch = false;
        ++pos_;
      } else if (quoted) {
        names_.push_back({c, true, word_});
        ++pos_;
      } else if (c == ' ') {
        ++word_;
        wordStart = true;
        afterSwitch = false;
        ++pos_;
      } else if (c == '/' || (IsSwitchCharacter(c) && (wordStart || afterSwitch))) {
        ReadSwitch();
        wordStart = false;
        afterSwitch = true;
      } else {
        names_.push_back({c, false, word_});
        wordStart = afterSwitch = false;
        ++pos_;
      }
    }
    TakeTargetToken();
    TakeNames();
    return std::move(words_);
  }

 private:
  char Next() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

  // A switch character alone, when no character of a switch of its own follows it; else it and
  // the one character after it, the three of "/DT", "/ND" and "/NH", or a value switch and its
  // field.
  void ReadSwitch() {
    CommandSwitch found;
    found.text = text_[pos_++];
    const char next = Upper(Next());
    const bool alone = next == '\0' || next == ' ' || next == kQuote || next == '/' ||
                       (found.text != "/" && IsSwitchCharacter(next));
    if (!alone) {
      found.text += next;
      ++pos_;
      if (found.text == "/=" || found.text == "/+" || found.text == "/-") {
        ReadDateField(found.field);
      } else if (found.text == "/:" || found.text == "/;") {
        ReadTimeField(found.field);
      } else if (found.text == "/(" || found.text == "/)") {
        while (IsDigit(Next()) || Next() == ',') found.field += text_[pos_++];
      } else if (found.text.front() == '/') {
        const std::string three = found.text + Upper(Next());
        if (std::find(kThreeCharacterSwitches.begin(), kThreeCharacterSwitches.end(), three) !=
            kThreeCharacterSwitches.end()) {
          found.text = three;
          ++pos_;
        }
      }
    }
    found.last = text_.find_first_not_of(' ', pos_) == std::string_view::npos;
    words_.switches.push_back(std::move(found));
  }

  // The date is read with its blanks taken out, as far as it goes: a blank ends it once its year
  // has its four characters, so that "/=12-25-1991 *.TXT" keeps its pattern, and a "-" or "*"
  // right after the year begins what follows. Letters and further digits stay in the field, which
  // the date's reader then refuses.
  void ReadDateField(std::string& field) {
    size_t at = std::min(text_.find_first_not_of(' ', pos_), text_.size());
    if (!BeginsValue(text_, at)) return;
    bool crossedBlank = at > pos_;
    int dashes = 0;
    size_t yearCharacters = 0;
    while (at < text_.size()) {
      const char c = text_[at];
      const bool complete = dashes == 2 && yearCharacters >= 4;
      if (c == ' ') {
        const size_t resumed = text_.find_first_not_of(' ', at);
        if (complete || resumed == std::string_view::npos ||
            !(BeginsField(text_[resumed]) || text_[resumed] == '-')) {
          break;
        }
        at = resumed;
        crossedBlank = true;
        continue;
      }
      if (complete && (c == '-' || c == '*')) break;
      if (!BeginsField(c) && c != '-' && !IsLetter(c)) break;
      field += Upper(c);
      if (c == '-') {
        ++dashes;
      } else if (dashes == 2) {
        ++yearCharacters;
      }
      ++at;
    }
    pos_ = at;
    if (crossedBlank) ++word_;
  }

  // The time directly follows its switch; a "*" after its minutes begins what follows, as after
  // a date's year.
  void ReadTimeField(std::string& field) {
    if (!BeginsValue(text_, pos_)) return;
    bool colon = false;
    size_t minuteCharacters = 0;
    for (char c = Next(); c != '\0'; c = Next()) {
      if (colon && minuteCharacters >= 2 && c == '*') break;
      if (!BeginsField(c) && c != ':' && !IsLetter(c)) break;
      field += Upper(c);
      if (colon) ++minuteCharacters;
      colon = colon || c == ':';
      ++pos_;
    }
  }

  // "}" wins over "]", which wins over ")", wherever each stands outside quotes.
  void TakeTargetToken() {
    for (const char bracket : {'}', ']', ')'}) {
      const auto found = std::find_if(names_.begin(), names_.end(), [bracket](const auto& n) {
        return !n.quoted && n.c == bracket;
      });
      if (found == names_.end()) continue;
      const auto end = found + std::min<std::ptrdiff_t>(3, names_.end() - found);
      for (auto it = found; it != end; ++it) words_.targetToken += it->c;
      names_.erase(found, end);
      return;
    }
  }

  void TakeNames() {
    for (size_t i = 0; i < names_.size(); ++i) {
      if (i == 0 || names_[i].word != names_[i - 1].word) words_.names.emplace_back();
      words_.names.back() += names_[i].c;
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
  size_t word_ = 0;
  std::vector<NameCharacter> names_;
  CommandWords words_;
};

}  // namespace

CommandWords ReadCommandWords(std::string_view commandText) {
  return WordReader(commandText).Read();
}

bool HasSwitch(const std::vector<CommandSwitch>& switches, std::string_view text) {
  return std::any_of(switches.begin(), switches.end(),
                     [text](const CommandSwitch& s) { return s.text.starts_with(text); });
}

std::string UnquotedText(std::string_view commandText) {
  std::string text;
  bool quoted = false;
  for (const char c : commandText) {
    if (c == kQuote) {
      quoted = !quoted;
      if (quoted) text += ' ';
    } else if (!quoted) {
      text += Upper(c);
    }
  }
  return text;
}

std::string JoinedCommandText(const std::string& tail, const std::string& environment) {
  const bool open = std::count(tail.begin(), tail.end(), kQuote) % 2 != 0;
  return tail + (open ? std::string(1, kQuote) : std::string()) + environment;
}

}  // namespace tav
