#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "dos/failure.h"
#include "dos/types.h"
#include "main/win32/machine_setup.h"
#include "support/failure_of.h"
#include "support/fat_image_file.h"
#include "support/scripted_platform.h"
#include "support/win32/win_tree.h"

namespace tav {
namespace {

using test::FailureOf;

// The machine over Windows with the given TAVDRIVE_ variables, every other letter as Wine has it.
class Win32MachineTest : public testing::Test {
 protected:
  DosMachine& Make(std::map<std::string, std::string> variables) {
    machine_ = MakeWin32Machine(platform_,
                                [variables](std::string_view name) -> std::optional<std::string> {
                                  const auto found = variables.find(std::string(name));
                                  if (found == variables.end()) return std::nullopt;
                                  return found->second;
                                });
    return *machine_;
  }

  // The label a drive's root shows, as the listing reads it.
  static std::string Label(DosMachine& dos, const std::string& drive) {
    if (dos.FindFirst(drive + "\\*.*", attr::kVolume) != SearchStatus::kFound) return "(none)";
    std::string name(12, ' ');
    dos.FoundName(name);
    return name.substr(0, name.find(' '));
  }

  // The drive number (0 = A) a drive's parameter block names.
  static int ParameterBlockDrive(DosMachine& dos, int letter) {
    InterruptRegistersEx regs;
    regs.ax = 0x3200;
    regs.dx = static_cast<uint16_t>(letter + 1);
    int number = 0x21;
    dos.CallInterruptEx(number, regs, regs);
    return dos.ReadByte(regs.ds, regs.bx);
  }

  test::ScriptedPlatform platform_;
  std::unique_ptr<DosMachine> machine_;
};

// The rules of Linux: "PATH#N" is partition N of the image PATH, unless a file has that very
// name; a suffix without an image before it is a path like any other, and one that is no number a
// member of an archive, which a disk image is not.
TEST_F(Win32MachineTest, AHashAndANumberNameAPartitionUnlessAFileHasThatName) {
  test::FatImageFile disk("mbrdisk");
  test::FatImageFile floppy("floppy12");
  std::filesystem::copy_file(floppy.path(), disk.path() + "#2");
  DosMachine& dos = Make({{"TAVDRIVE_E", disk.path() + "#5"},
                          {"TAVDRIVE_F", disk.path() + "#2"},
                          {"TAVDRIVE_G", disk.path() + "#6"},
                          {"TAVDRIVE_H", disk.path() + "#x"},
                          {"TAVDRIVE_I", disk.path() + ".none#1"}});
  EXPECT_EQ(Label(dos, "E:"), "LOGICAL5");
  EXPECT_EQ(Label(dos, "F:"), "FLOPPY12");
  EXPECT_EQ(Label(dos, "G:"), "LOGICAL6");
  EXPECT_EQ(FailureOf([&] { dos.FindFirst("H:*.*", attr::kAll); }), failure::kUnknownMedia);
  EXPECT_EQ(FailureOf([&] { dos.FindFirst("I:*.*", attr::kAll); }), failure::kNotReady);
}

// A volume's root is a drive of its own, as on Linux a file system's root is; a directory within
// it stands for a directory of the letter that holds it.
TEST_F(Win32MachineTest, ALetterMappedWithinAVolumeNamesTheLetterThatHoldsIt) {
  test::WinTree tree;
  const int holder = tree.root()[0] - 'A';
  DosMachine& dos = Make({{"TAVDRIVE_P", tree.root()}, {"TAVDRIVE_R", tree.root().substr(0, 3)}});
  EXPECT_EQ(ParameterBlockDrive(dos, 'P' - 'A'), holder);
  EXPECT_EQ(ParameterBlockDrive(dos, 'R' - 'A'), 'R' - 'A');
}

// A path in its long form ("\\?\C:\...") maps a letter as its plain form does: a drive of that
// directory, local, which names the letter that holds it.
TEST_F(Win32MachineTest, ALongFormPathMapsALetterAsItsPlainFormDoes) {
  test::WinTree tree;
  tree.File("inside.txt", "x");
  const int holder = tree.root()[0] - 'A';
  DosMachine& dos = Make({{"TAVDRIVE_P", "\\\\?\\" + tree.root()}});
  ASSERT_EQ(dos.FindFirst("P:\\*.*", attr::kAll), SearchStatus::kFound);
  std::string name(12, ' ');
  dos.FoundName(name);
  EXPECT_EQ(name.substr(0, name.find(' ')), "INSIDE.TXT");
  EXPECT_EQ(ParameterBlockDrive(dos, 'P' - 'A'), holder);
  InterruptRegistersEx regs;
  regs.ax = 0x4409;
  regs.bx = 'P' - 'A' + 1;
  int number = 0x21;
  dos.CallInterruptEx(number, regs, regs);
  EXPECT_EQ(regs.dx & 0x1000, 0) << "not remote";
}

}  // namespace
}  // namespace tav
