#pragma once

#include <cstdint>

namespace tav {

// A time as ISO 9660 stores it, in the fields DOS packs into its date and time words.
struct IsoTime {
  int year = 0;  // the full year
  int month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The DOS words of a time: the year held within what the date word can say (1980 to 2107), the
// other fields as stored, each within its bits.
uint16_t DosDateOf(const IsoTime& time);
uint16_t DosTimeOf(const IsoTime& time);

// A directory record's recording time: seven bytes, the first the years since 1900 (the last,
// the zone, is not looked at: DOS shows the time as stored).
IsoTime RecordTime(const uint8_t* bytes);

// A volume descriptor's time: sixteen digits YYYYMMDDhhmmsscc and the zone; all zero when they
// are not digits, as an unset time is stored.
IsoTime DescriptorTime(const uint8_t* bytes);

}  // namespace tav
