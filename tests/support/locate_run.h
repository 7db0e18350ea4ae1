#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cmdline/file_pattern.h"
#include "cmdline/listing_location.h"
#include "cmdline/switches.h"
#include "console/console.h"
#include "console/stream_renderer.h"
#include "dos/failure.h"
#include "run/fatal_trap.h"
#include "state/end_program.h"
#include "support/string_sink.h"
#include "support/test_machine.h"

namespace tav::testing_cmdline {

// Started on C:\WORK; A:'s current directory is \OLD. \NOTES is a file, \DOS\UTIL a directory.
inline void BuildTree(test::TestMachine& machine) {
  test::MemoryDrive& c = machine.Drive('C');
  c.SetLabel("MYDISK");
  c.AddFile("\\WORK\\W.TXT", 5);
  c.AddFile("\\WORK\\SUB\\S.C", 6);
  c.AddFile("\\DOS\\A.EXE", 1234);
  c.AddFile("\\DOS\\B.COM", 10);
  c.AddFile("\\DOS\\UTIL\\U.EXE", 20);
  c.AddFile("\\NOTES", 3);
  c.AddFile("\\R.EXE", 4);
  test::MemoryDrive& a = machine.Drive('A');
  a.SetFigures({1, 512, 1457664, 1213952});
  a.AddFile("\\DATA\\D.TXT", 7);
  a.AddDirectory("\\DATA\\SECRET");
  a.AddDirectory("\\OLD");
  machine.Start('C', "\\WORK");
  machine.Machine().ChangeDirectory("A:\\OLD");
}

// The lines of a "/B" listing to a file: one full path name each, trailing blanks dropped.
inline std::vector<std::string> ListedPaths(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

// What locating the listing left behind, without the listing itself.
struct Located {
  ListingLocation location;
  ListingTotals totals;
  std::optional<int> endStatus;  // set when the program ended
  std::string printed;           // the DOS byte stream
  std::string errors;            // standard error
};

// The command text is read and the listing located as the main driver does it, under the trap.
inline Located Locate(test::TestMachine& machine, const std::string& commandText) {
  StringSink sink;
  StreamRenderer renderer(sink);
  Console console(renderer);
  OptionState options;
  std::ostringstream errors;
  RunState run(machine.Machine(), console, options, errors);
  Located located;
  try {
    try {
      const CommandWords words = ReadCommandWords(commandText);
      RecognizeSwitches(run.dos, words, options);
      ExtractFileSpec(run, options, words);
      LocateListing(run);
    } catch (const DosFailure& failed) {
      FatalTrap(run, failed.code(), failed.detail());
    }
  } catch (const ProgramEnd& end) {
    located.endStatus = end.status;
  }
  console.Flush();
  located.location = run.location;
  located.totals = run.totals;
  located.printed = sink.text();
  located.errors = errors.str();
  return located;
}

}  // namespace tav::testing_cmdline
