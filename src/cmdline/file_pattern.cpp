#include "cmdline/file_pattern.h"

#include <algorithm>

#include "cmdline/filter_args.h"
#include "cmdline/switches.h"
#include "cmdline/unused_words.h"

namespace tav {

namespace {

bool IsValueSwitch(const CommandSwitch& sw) {
  static constexpr std::string_view kValueSwitches[] = {"/=", "/+", "/-", "/:", "/;", "/(", "/)"};
  return std::find(std::begin(kValueSwitches), std::end(kValueSwitches), sw.text) !=
         std::end(kValueSwitches);
}

const CommandSwitch& FirstSwitch(const CommandWords& words, std::string_view text) {
  return *std::find_if(words.switches.begin(), words.switches.end(),
                       [text](const CommandSwitch& sw) { return sw.text == text; });
}

// The first switch of each kind is read; with "/=" the date of "/+" is not (both tests use the
// one of "/="). A field that is not read is not used.
void ReadValueSwitches(RunState& run, OptionState& o, const CommandWords& words,
                       std::vector<std::string>& unused) {
  std::vector<const CommandSwitch*> read;
  const auto take = [&](std::string_view text) -> const CommandSwitch& {
    read.push_back(&FirstSwitch(words, text));
    return *read.back();
  };
  if (o.sizeMin) o.sizeMin = ParseSizeSwitch(run, take("/)"));
  if (o.sizeMax) o.sizeMax = ParseSizeSwitch(run, take("/("));
  if (o.timeAfter) o.timeFrom = ParseTimeSwitch(run, take("/:"));
  if (o.timeBefore) o.timeTo = ParseTimeSwitch(run, take("/;"));
  if (o.dateOn || o.dateAfter) o.dateFrom = ParseDateSwitch(run, take(o.dateOn ? "/=" : "/+"));
  if (o.dateBefore) o.dateTo = ParseDateSwitch(run, take("/-"));
  for (const CommandSwitch& sw : words.switches) {
    if (IsValueSwitch(sw) && !sw.field.empty() &&
        std::find(read.begin(), read.end(), &sw) == read.end()) {
      unused.push_back(sw.text + sw.field);
    }
  }
}

bool IsBareDrive(const std::string& name) {
  return name.size() == 2 && name[1] == ':';
}

// The first name is the specification; a bare drive ("A:") anywhere is its drive when it names
// none. What else the names hold is not used.
std::string SpecificationOf(const std::vector<std::string>& names,
                            std::vector<std::string>& unused) {
  const auto drive = std::find_if(names.begin(), names.end(), IsBareDrive);
  const auto spec = std::find_if(names.begin(), names.end(),
                                 [](const std::string& name) { return !IsBareDrive(name); });
  std::string text = spec == names.end() ? std::string() : *spec;
  const bool driveUsed = drive != names.end() && text.find(':') == std::string::npos;
  if (driveUsed) text.insert(0, *drive);
  for (auto name = names.begin(); name != names.end(); ++name) {
    if (name != spec && !(driveUsed && name == drive)) unused.push_back(*name);
  }
  return text;
}

// The tree starts at the root of the drive: the rest of the specification is not used.
void DropTreePath(const std::string& spec, std::vector<std::string>& unused) {
  std::string path = spec;
  const size_t colon = path.find(':');
  if (colon != std::string::npos && colon > 0) path.erase(colon - 1, 2);
  if (!path.empty() && path != "\\") unused.push_back(path);
}

}  // namespace

void ExtractFileSpec(RunState& run, OptionState& options, const CommandWords& words) {
  std::vector<std::string> unused;
  ReadValueSwitches(run, options, words, unused);
  ListingLocation& location = run.location;
  location.pattern = SpecificationOf(words.names, unused);
  location.targetToken = words.targetToken;
  if (options.dirTree) DropTreePath(location.pattern, unused);
  TellUnusedWords(run, unused, words.names);
  ApplyImpliedSwitches(run.dos, options);
}

}  // namespace tav
