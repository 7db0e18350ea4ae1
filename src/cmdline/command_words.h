#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tav {

// A switch of the command text: its characters from the switch character on, in code page 437's
// upper case ("/E", "-L", "/DT", "/="), and for a date, time or size switch the field that
// follows it (a date's with its blanks taken out); `last` when nothing follows it in the text.
struct CommandSwitch {
  std::string text;
  std::string field;
  bool last = false;
};

// The command text read as words. "/" begins a switch wherever it stands, as no DOS name holds
// it; "-" and "+" begin one only at the start of a word or right after another switch, so that
// "/E-L" and "+H+S" are two switches each and "X86_64-LINUX-GNU" is a name. Double quotes group
// a name with blanks; inside them nothing is a switch, and the quotes are no part of the name.
struct CommandWords {
  std::vector<CommandSwitch> switches;
  // What stands between blanks once its switches and quotes are taken out, as typed; empty
  // words are left out.
  std::vector<std::string> names;
  // The target drive's token as typed, taken out of the names: the first "}" outside quotes (else
  // the first "]", else the first ")") and the two characters after it, blanks not counted;
  // empty when there is no bracket.
  std::string targetToken;
};

CommandWords ReadCommandWords(std::string_view commandText);

// Whether one of the switches is `text` or begins with it, as "/DT" begins with "/D".
bool HasSwitch(const std::vector<CommandSwitch>& switches, std::string_view text);

// The command text outside its quotes, in code page 437's upper case, each quoted stretch a
// blank: where the page switches, which begin with "/", are looked for.
std::string UnquotedText(std::string_view commandText);

// `tail` followed directly by `environment`, as the command text joins them; a quote left open in
// the tail is closed first, so that the environment's switches stay switches.
std::string JoinedCommandText(const std::string& tail, const std::string& environment);

}  // namespace tav
