/*
 * Tests how DosMachine answers software interrupts: registers go in, and the returned registers,
 * the carry flag and the bytes left in memory are checked. Most tests use Call, which passes one
 * register set as both input and output. The fixture sets up drives of different kinds, with C: as
 * the current one, and the expected values refer to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/failure.h"
#include "drives/absent_drive.h"
#include "support/test_machine.h"

namespace tav {
namespace {

using test::TestMachine;

class DosMachineInterruptsTest : public testing::Test {
 protected:
  // A: is removable, D: is remote and F: stands for drive 2, which is C: counted from 0; -1 means
  // that a drive stands for no other. E: has a letter but no drive behind it, and B: is not set
  // up, so requests about it fail.
  DosMachineInterruptsTest() {
    machine_.Drive('A').SetTraits({true, false, -1});
    machine_.Drive('C').SetFigures({64, 512, 1, 1});
    machine_.Drive('D').SetTraits({false, true, -1});
    machine_.Drive('F').SetTraits({false, false, 2});
    machine_.Drive('G').SetFigures({1024, 4096, 1, 1});
    machine_.SetDrive('E', std::make_unique<AbsentDrive>());
  }

  DosMachine& dos() { return machine_.Machine(); }

  // Registers that are not given start from their defaults, and the answer overwrites the request
  // in the same structure.
  InterruptRegistersEx Call(int number, uint16_t ax, uint16_t bx = 0, uint16_t dx = 0) {
    InterruptRegistersEx regs;
    regs.ax = ax;
    regs.bx = bx;
    regs.dx = dx;
    dos().CallInterruptEx(number, regs, regs);
    return regs;
  }

  TestMachine machine_;
};

TEST_F(DosMachineInterruptsTest, VersionIsFiveZero) {
  const InterruptRegistersEx regs = Call(0x21, 0x3000);
  // The major version is in AL and the minor one in AH, so 5.0 reads 0005h and not 0500h.
  EXPECT_EQ(regs.ax, 0x0005);
  EXPECT_EQ(dos().GetDosVersion().major, 5);
  EXPECT_EQ(dos().GetDosVersion().minor, 0);
}

TEST_F(DosMachineInterruptsTest, CountryInformationFillsTheCallersBuffer) {
  struct Case {
    CountryFormats country;
    uint8_t order, clock;
  };
  for (const Case& c : std::vector<Case>{{{DateOrder::kMonthDayYear, false}, 0, 0},
                                         {{DateOrder::kDayMonthYear, true}, 1, 1},
                                         {{DateOrder::kYearMonthDay, true}, 2, 1}}) {
    machine_.platform.country = c.country;
    const uint16_t segment = dos().DataSegment();
    // Fills more than the answer needs with A5h, so that cleared bytes and untouched ones can be
    // told apart: the answer covers offsets 0 to 33, and offset 34 must still hold A5h.
    for (uint16_t i = 0; i < 40; ++i) dos().WriteByte(segment, 0x200 + i, 0xA5);
    InterruptRegistersEx regs;
    regs.ax = 0x3800;
    regs.dx = 0x200;
    int number = 0x21;
    dos().CallInterruptEx(number, regs, regs);
    EXPECT_EQ(regs.flags & kCarryFlag, 0);
    EXPECT_EQ(dos().ReadByte(segment, 0x200), c.order);
    // The clock byte lies at offset 11h, 1 for a 24-hour clock.
    EXPECT_EQ(dos().ReadByte(segment, 0x211), c.clock);
    EXPECT_EQ(dos().ReadByte(segment, 0x205), 0);          // the buffer is cleared,
    EXPECT_EQ(dos().ReadByte(segment, 0x200 + 34), 0xA5);  // and nothing past it
  }
}

TEST_F(DosMachineInterruptsTest, AllocationInformationOfTheCurrentDrive) {
  InterruptRegistersEx regs = Call(0x21, 0x1B00);
  EXPECT_EQ(regs.ax & 0xFF, 64);
  EXPECT_EQ(regs.cx, 512);
  // More sectors per cluster than AL holds: bigger sectors keep the cluster size the product.
  dos().SelectDrive("G");
  regs = Call(0x21, 0x1B00);
  // The cluster has 1024 * 4096 = 4194304 bytes, but AL holds at most 255 and CX at most 65535. A
  // split such as 128 sectors of 32768 bytes fits both and keeps the product.
  EXPECT_EQ((regs.ax & 0xFF) * regs.cx, 1024 * 4096);
  EXPECT_LE(regs.ax & 0xFF, 0xFF);
  dos().SelectDrive("E");
  // The absent drive has no figures to give, so the request ends in a failure and not in an answer
  // with the carry flag.
  EXPECT_THROW(Call(0x21, 0x1B00), DosFailure);
}

TEST_F(DosMachineInterruptsTest, ParameterBlockNamesItsDrive) {
  struct Case {
    uint8_t dl;
    uint8_t named;  // the block's first byte (0 = A)
  };
  // DL counts from 1 and 0 is the current drive, while the block counts from 0: 3 gives 2, and 0
  // gives 2 as well because C: is current. 6 is F:, which stands for C:, so its block names 2 and
  // not 5. The absent E: still has a block.
  for (const Case& c : std::vector<Case>{{1, 0}, {3, 2}, {0, 2}, {5, 4}, {6, 2}}) {
    SCOPED_TRACE(c.dl);
    const InterruptRegistersEx regs = Call(0x21, 0x3200, 0, c.dl);
    EXPECT_EQ(regs.ax & 0xFF, 0);
    EXPECT_EQ(dos().ReadByte(regs.ds, regs.bx), c.named);
  }
  // 26 is Z:, which is not set up; AL = FFh reports that.
  const InterruptRegistersEx missing = Call(0x21, 0x3200, 0, 26);
  EXPECT_EQ(missing.ax & 0xFF, 0xFF);
}

TEST_F(DosMachineInterruptsTest, StandardOutputDeviceBit) {
  for (bool device : {true, false}) {
    machine_.platform.stdoutIsDevice = device;
    // Handle 1 is standard output, and bit 7 of DX tells a device from a file.
    const InterruptRegistersEx regs = Call(0x21, 0x4400, 1);
    EXPECT_EQ(regs.flags & kCarryFlag, 0);
    EXPECT_EQ((regs.dx & 0x80) != 0, device);
  }
  const InterruptRegistersEx bad = Call(0x21, 0x4400, 9);
  EXPECT_EQ(bad.flags & kCarryFlag, kCarryFlag);
  // Error 6 is DOS's "invalid handle".
  EXPECT_EQ(bad.ax, 6);
}

TEST_F(DosMachineInterruptsTest, RemovableAndRemoteTests) {
  struct Case {
    uint8_t bl;
    uint16_t removableAx;  // after 4408h
    uint16_t remoteDx;     // after 4409h
    bool fails;
  };
  // AX is 0 for a removable drive and 1 for a fixed one; in DX, bit 12 marks a remote drive and
  // bit 15 one that stands for another. 0 asks about the current drive C:. E: answers as removable
  // without failing, whereas B: and Z: fail with error 15, invalid drive, and leave DX at the 0
  // that was passed in.
  const std::vector<Case> cases = {
      {1, 0, 0, false},      {3, 1, 0, false}, {4, 1, 0x1000, false}, {5, 0, 0, false},
      {6, 1, 0x8000, false}, {0, 1, 0, false}, {2, 15, 0, true},      {26, 15, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bl);
    const InterruptRegistersEx removable = Call(0x21, 0x4408, c.bl);
    EXPECT_EQ(removable.ax, c.removableAx);
    EXPECT_EQ((removable.flags & kCarryFlag) != 0, c.fails);
    const InterruptRegistersEx remote = Call(0x21, 0x4409, c.bl);
    EXPECT_EQ(remote.dx, c.remoteDx);
    EXPECT_EQ((remote.flags & kCarryFlag) != 0, c.fails);
  }
}

TEST_F(DosMachineInterruptsTest, ConventionalMemory) {
  // The size is in kilobytes.
  EXPECT_EQ(Call(0x12, 0).ax, 640);
}

TEST_F(DosMachineInterruptsTest, UnknownRequestsFailWithInvalidFunction) {
  struct Case {
    int number;
    uint16_t ax;
  };
  // Some of these are close to requests that are answered, 3801h to 3800h and 4401h to 4400h, so
  // the whole of AX has to be looked at and not just AH.
  for (const Case& c : std::vector<Case>{{0x21, 0x4C00},
                                         {0x21, 0x3801},
                                         {0x21, 0x4401},
                                         {0x10, 0x0F00},
                                         {0x16, 0x0100},
                                         {0x00, 0}}) {
    SCOPED_TRACE(std::to_string(c.number) + "/" + std::to_string(c.ax));
    const InterruptRegistersEx regs = Call(c.number, c.ax);
    EXPECT_EQ(regs.flags & kCarryFlag, kCarryFlag);
    EXPECT_EQ(regs.ax, 1);
  }
}

TEST_F(DosMachineInterruptsTest, NumberOutsideTheRangeIsRefused) {
  for (int bad : {-1, 256, 1000}) {
    int number = bad;
    InterruptRegisters in, out;
    // The request itself is a valid one, so the refusal can only come from the interrupt number.
    in.ax = 0x3000;
    out.ax = 0x7777;
    dos().CallInterrupt(number, in, out);
    // The number is changed in the caller's variable, and the output registers keep what they
    // held, here the marker 7777h.
    EXPECT_EQ(number, -1);
    EXPECT_EQ(out.ax, 0x7777);
  }
}

TEST_F(DosMachineInterruptsTest, RegistersPassThroughAndFlagsAreMasked) {
  int number = 0x12;
  InterruptRegisters in;
  // Every register gets a value of its own, so that a mixed-up copy would show.
  in.bx = 1, in.cx = 2, in.dx = 3, in.bp = 4, in.si = 5, in.di = 6, in.flags = 0xFFFF;
  InterruptRegisters out;
  dos().CallInterrupt(number, in, out);
  EXPECT_EQ(number, 0x12);
  // Just AX is replaced, by the memory size. Of the flags FFFFh the bits in 0FD5h remain, since
  // the others are masked out.
  EXPECT_EQ((std::vector<int>{out.ax, out.bx, out.cx, out.dx, out.bp, out.si, out.di, out.flags}),
            (std::vector<int>{640, 1, 2, 3, 4, 5, 6, 0x0FD5}));
  InterruptRegistersEx ex;
  ex.ds = 0x1234;
  // FFFFh in ES is replaced by the data segment, whereas the ordinary value in DS comes back
  // unchanged.
  ex.es = 0xFFFF;
  number = 0x12;
  dos().CallInterruptEx(number, ex, ex);
  EXPECT_EQ(ex.ds, 0x1234);
  EXPECT_EQ(ex.es, dos().DataSegment());
}

TEST_F(DosMachineInterruptsTest, MemoryWrapsAtOneMegabyte) {
  // FFFF:0010 is FFFF0h + 10h = 100000h, one past the last address of the megabyte, and wraps to
  // 0.
  dos().WriteByte(0xFFFF, 0x0010, 0x42);
  EXPECT_EQ(dos().ReadByte(0x0000, 0x0000), 0x42);
  EXPECT_EQ(dos().ReadByte(0x0100, 0x0001), 0);
  // Different pairs can name one byte: 0010:0001 is 100h + 1 = 101h, the same as 0000:0101.
  dos().WriteByte(0x0010, 0x0001, 7);
  EXPECT_EQ(dos().ReadByte(0x0000, 0x0101), 7);
}

}  // namespace
}  // namespace tav
