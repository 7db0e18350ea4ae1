#include "run/main_driver.h"

#include <cstdint>
#include <string_view>

#include "cmdline/command_words.h"
#include "cmdline/file_pattern.h"
#include "cmdline/listing_location.h"
#include "cmdline/switches.h"
#include "output/error_lines.h"
#include "output/pages.h"
#include "output/palette.h"
#include "state/end_program.h"
#include "state/exit_status.h"
#include "text/substring.h"
#include "text/trim.h"
#include "text/utf8_to_cp437.h"
#include "version.h"
#include "walk/directory_pass.h"
#include "walk/second_pass.h"

namespace tav {

namespace {

// Display codes above this one are the monochrome adapters of the Hercules family; the code is a
// 16-bit word, and 0 is no display that the machine knows of.
constexpr int kLastColourDisplay = 128;

// The hidden switch and its message are kept scrambled, so that they do not show in the binary.
constexpr int kTextShift = 5;
constexpr std::string_view kHiddenSwitch = "*NCJRO<Q\x3F@Q@GJK@MNH@NN<B@\x1C";
constexpr std::string_view kHiddenPiece1 = "@ibdi``mn";
constexpr std::string_view kHiddenPiece2 = "\x1Boc\x5Cifn\x1Boj\x1B\x5Cgg\x1Bo\x5Cq\x1Bpn`mn";
static_assert(kHiddenSwitch.size() == 26 && kHiddenPiece1.size() == 9 &&
              kHiddenPiece2.size() == 24);

// The command line, followed by TAVCMD unless the command line holds "/O" outside its quotes. The
// characters that code page 437 cannot hold are told for the texts that are used.
std::string BuildCommandText(RunState& run, const std::string& tail,
                             const std::u32string& tailUnmapped) {
  const HostText environment = run.dos.EnvironmentValue("TAVCMD");
  TellUnmappedCharacters(run, tailUnmapped);
  if (Contains(UnquotedText(tail), "/O")) return tail;
  TellUnmappedCharacters(run, environment.unmapped);
  return JoinedCommandText(tail, TrimSpaces(environment.text));
}

// The two GNU options, taken only as the whole command line, where no DOS command line clashes.
// Their case does not matter, as with every switch.
void AnswerGnuOptions(RunState& run, const std::string& tail) {
  const std::string option = Cp437UpperCased(tail);
  if (option == "--HELP") {
    ShowHelpPage1(run);
    EndProgram(exit_status::kOk);
  }
  if (option == "--VERSION") {
    run.console.PrintLine(std::string("tav ") + kVersion);
    EndProgram(exit_status::kOk);
  }
}

std::string UnshiftText(const std::string& text) {
  std::string plain = text;
  for (char& c : plain) c = static_cast<char>(static_cast<uint8_t>(c) + kTextShift);
  return plain;
}

void ShowHiddenMessage(RunState& run) {
  run.console.SetColor(color::kBlinking + color::kWhite);
  std::string stored(kHiddenPiece1);
  stored += static_cast<char>(34);
  stored += kHiddenPiece2;
  run.console.PrintLine(UnshiftText(stored));
  run.console.SetColor(color::kLightGray);
}

void CheckDosVersion(RunState& run) {
  if (run.dos.GetDosVersion().major >= 3) return;
  run.console.PrintLine(
      "TAV will not work with DOS earlier than 3.0, Please upgrade your version of DOS");
  run.console.PrintLine("      You will probably find it very beneficial.");
}

// Every page switch begins with "/", which begins a switch wherever it stands outside quotes.
void AnswerPageSwitches(RunState& run, const std::string& commandText) {
  const std::string switches = UnquotedText(commandText);
  if (Contains(switches, UnshiftText(std::string(kHiddenSwitch)))) {
    ShowHiddenMessage(run);
    EndProgram(exit_status::kOk);
  }
  if (Contains(switches, "/INFO")) {
    ShowInfoPage(run);
    EndProgram(exit_status::kOk);
  }
  if (Contains(switches, "/??")) {
    ShowHelpPage2(run);
    EndProgram(exit_status::kOk);
  }
  if (Contains(switches, "/?") || Contains(switches, "/HELP")) {
    ShowHelpPage1(run);
    EndProgram(exit_status::kOk);
  }
}

}  // namespace

void MainDriver(RunState& run, OptionState& options) {
  const int display = static_cast<int16_t>(run.dos.GetDisplayType());
  options.colorDisplay = display != 0 && display <= kLastColourDisplay;
  const HostText tail = run.dos.CommandTail();
  const std::string tailText = TrimSpaces(tail.text);
  const std::string commandText = BuildCommandText(run, tailText, tail.unmapped);
  AnswerGnuOptions(run, tailText);
  AnswerPageSwitches(run, commandText);
  CheckDosVersion(run);
  const CommandWords words = ReadCommandWords(commandText);
  RecognizeSwitches(run.dos, words, options);
  ExtractFileSpec(run, options, words);
  LocateListing(run);
  if (run.location.skipListing) return;
  run.console.SetColor(color::kWhite);
  RunDirectoryPass(run);
  if (!run.totals.fileSeen) ListSpecAsDirectory(run);
}

}  // namespace tav
