// The walk goes on where its last search stood only while a directory is unchanged; when the
// directory changes between two steps it sees what a search from the start would see.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "support/run_tav.h"
#include "support/stored_name_drive.h"
#include "support/walk_expect.h"

namespace tav::test {
namespace {

DirEntry Directory(std::string name) {
  return DirEntry{std::move(name), attr::kDirectory, 0, kDefaultDate, kDefaultTime};
}

// A drive whose directories the test can replace while a run reads them. `onRead` sees the key
// ("" for the root, else "\A\B") of every directory read, before the listing is handed out.
class ChangingDrive : public StoredNameDrive {
 public:
  std::map<std::string, std::shared_ptr<const DirectoryListing>> directories;
  std::function<void(const std::string&)> onRead;

  void AddDirectory(const std::string& parent, const std::string& name) {
    Replace(parent, [&](DirectoryListing& listing) { listing.entries.push_back(Directory(name)); });
    auto own = std::make_shared<DirectoryListing>();
    own->entries = {Directory("."), Directory("..")};
    directories[parent + "\\" + name] = std::move(own);
  }

  // A new listing object, as a drive hands out after its directory changed.
  void Replace(const std::string& key, const std::function<void(DirectoryListing&)>& change) {
    auto changed = directories.count(key) ? std::make_shared<DirectoryListing>(*directories[key])
                                          : std::make_shared<DirectoryListing>();
    change(*changed);
    directories[key] = std::move(changed);
  }

  PathStatus ReadDirectory(const DosPath& dir,
                           std::shared_ptr<const DirectoryListing>& listing) override {
    std::string key;
    for (const std::string& component : dir) key += "\\" + component;
    if (onRead) onRead(key);
    const auto found = directories.find(key);
    if (found == directories.end()) return PathStatus::kNotFound;
    listing = found->second;
    return PathStatus::kOk;
  }
  DiskFigures DiskSpace() override { return kWalkFigures; }
  std::optional<DirEntry> VolumeLabelEntry() override { return std::nullopt; }
  DriveTraits Traits() override { return {}; }
};

std::string TreeRun(const std::vector<std::string>& treeLines) {
  std::vector<std::string> lines = {NoLabelLine(), "C:\\"};
  for (const std::string& line : treeLines) lines.push_back(line);
  for (const std::string& line :
       SummaryLines("", static_cast<int>(treeLines.size()) + 1, "Directories")) {
    lines.push_back(line);
  }
  return Lines(lines);
}

// While B is being listed, N appears at the head of the root and A is taken out: a search from
// the root's start finds N next, though it stands before everything visited, and no sibling is
// skipped because the entries moved.
TEST(SubdirectoryResumeTest, ADirectoryChangedDuringTheWalkIsSearchedAfresh) {
  auto drive = std::make_unique<ChangingDrive>();
  ChangingDrive& changing = *drive;
  for (const char* name : {"A", "B", "C", "D"}) changing.AddDirectory("", name);
  bool changed = false;
  changing.onRead = [&](const std::string& key) {
    if (key != "\\B" || changed) return;
    changed = true;
    changing.Replace("", [](DirectoryListing& root) {
      root.entries.erase(root.entries.begin());
      root.entries.insert(root.entries.begin(), Directory("N"));
    });
    changing.directories["\\N"] = changing.directories["\\B"];
  };
  TestMachine machine;
  machine.SetDrive('C', std::move(drive));

  const RunResult result = RunTav(machine, "/DT");

  EXPECT_EQ(result.bytes, TreeRun({"C:\\A", "C:\\B", "C:\\N", "C:\\C", "C:\\D"}));
  EXPECT_EQ(result.status, 0);
}

// Unchanged directories are searched again at every step, and come out the same.
TEST(SubdirectoryResumeTest, AnUnchangedTreeIsWalkedOnceInDirectoryOrder) {
  auto drive = std::make_unique<ChangingDrive>();
  ChangingDrive& tree = *drive;
  for (const char* name : {"Z", "M", "A"}) tree.AddDirectory("", name);
  for (const char* name : {"Y", "B"}) tree.AddDirectory("\\M", name);
  tree.AddDirectory("\\M\\B", "Q");
  TestMachine machine;
  machine.SetDrive('C', std::move(drive));

  const RunResult result = RunTav(machine, "/DT");

  EXPECT_EQ(result.bytes,
            TreeRun({"C:\\Z", "C:\\M", "C:\\M\\Y", "C:\\M\\B", "C:\\M\\B\\Q", "C:\\A"}));
}

}  // namespace
}  // namespace tav::test
