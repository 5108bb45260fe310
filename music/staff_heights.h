#ifndef MELIRA_MUSIC_STAFF_HEIGHTS_H_
#define MELIRA_MUSIC_STAFF_HEIGHTS_H_

#include <cstdint>
#include <string_view>

namespace melira {

// Height on the treble staff, in twips, of a pitch name: 50 per diatonic
// step from 50 for "C" (the ledger line below the staff) to 700 for "h"; a
// sharp sits at the height of its natural. The note head's centre is at
// y = 1150 - height. Any text that is not exactly one of the 24 names
// (case-sensitive, untrimmed) gives 0.
std::int16_t StaffHeight(std::string_view pitch);

// Vertical offset of a rest picture, by its length text in the stored form
// with a decimal comma: the picture's top is 830 minus the offset. Any text
// that is not exactly one of the six lengths gives 0.
std::int16_t RestOffset(std::string_view length);

}  // namespace melira

#endif  // MELIRA_MUSIC_STAFF_HEIGHTS_H_
