/*
 * Turns the two ISO 9660 time formats, binary in directory records and decimal digits in volume
 * descriptors, into an IsoTime, which is then packed into DOS words. Year 0 marks an unset time.
 */
#include "drives/iso/iso_date.h"

#include <algorithm>
#include <iterator>

namespace tav {
namespace {

constexpr int kRecordYearBase = 1900;
constexpr int kFirstDosYear = 1980;
constexpr int kLastDosYear = 1980 + 127;

// The number written in `count` digits at `text`, or -1 when one is not a digit.
int Digits(const uint8_t* text, int count) {
  int value = 0;
  for (int i = 0; i < count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

uint16_t DosDateOf(const IsoTime& time) {
  // Only a descriptor's time can have year 0 here, since record years start at 1900. Without this
  // test the clamp would make it 1980.
  if (time.year == 0) return 0;
  const int year = std::clamp(time.year, kFirstDosYear, kLastDosYear) - kFirstDosYear;
  // 25 December 1995 packs as 15 << 9 | 12 << 5 | 25 = 1F99h.
  return static_cast<uint16_t>((year << 9) | ((time.month & 0x0F) << 5) | (time.day & 0x1F));
}

uint16_t DosTimeOf(const IsoTime& time) {
  // DOS counts two-second steps, so 59 seconds are stored as 29.
  return static_cast<uint16_t>(((time.hour & 0x1F) << 11) | ((time.minute & 0x3F) << 5) |
                               ((time.second / 2) & 0x1F));
}

IsoTime RecordTime(const uint8_t* bytes) {
  return IsoTime{kRecordYearBase + bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]};
}

IsoTime DescriptorTime(const uint8_t* bytes) {
  const int fields[] = {Digits(bytes, 4),     Digits(bytes + 4, 2),  Digits(bytes + 6, 2),
                        Digits(bytes + 8, 2), Digits(bytes + 10, 2), Digits(bytes + 12, 2)};
  if (std::any_of(std::begin(fields), std::end(fields), [](int f) { return f < 0; })) return {};
  return IsoTime{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
}

}  // namespace tav
