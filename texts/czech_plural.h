#ifndef MELIRA_TEXTS_CZECH_PLURAL_H_
#define MELIRA_TEXTS_CZECH_PLURAL_H_

#include <QString>

namespace melira {

// The forms a Czech noun takes after a number: "1 položka", "2 položky",
// "5 položek", and after a fraction "1,5 doby". Every counted noun the user
// reads is written as one of these, once, beside the sentence using it.
struct CzechNoun {
  const char* one;       // 1
  const char* few;       // 2, 3, 4
  const char* many;      // 0, 5 and more, and every other whole number
  const char* fraction;  // a number with a decimal part
};

inline constexpr CzechNoun kItems{"položka", "položky", "položek", "položky"};
inline constexpr CzechNoun kNotes{"nota", "noty", "not", "noty"};
inline constexpr CzechNoun kBeats{"doba", "doby", "dob", "doby"};
inline constexpr CzechNoun kBars{"takt", "takty", "taktů", "taktu"};
inline constexpr CzechNoun kSemitones{"půltón", "půltóny", "půltónů", "půltónu"};
inline constexpr CzechNoun kOctaves{"oktáva", "oktávy", "oktáv", "oktávy"};
inline constexpr CzechNoun kPages{"strana", "strany", "stran", "strany"};
inline constexpr CzechNoun kParts{"part", "party", "partů", "partu"};
inline constexpr CzechNoun kHours{"hodina", "hodiny", "hodin", "hodiny"};
inline constexpr CzechNoun kMinutes{"minuta", "minuty", "minut", "minuty"};

// The noun's form after the whole number `count` (its sign ignored), by the
// rule Czech grammar and CLDR share: 1, then 2–4, then everything else.
QString NounFor(long long count, const CzechNoun& noun);

// "5 položek": the number, a space and the noun's form for it.
QString Counted(long long count, const CzechNoun& noun);

// "38,8", "44,1", "2": `value` with a decimal comma, at most `decimals`
// places, trailing zeros dropped, whatever the locale.
QString CzechDecimal(double value, int decimals);

// "1,5 doby", "2 doby", "64 dob": a number of beats with a decimal comma
// (at most `decimals` places, trailing zeros dropped) and the noun's form.
QString CountedDecimal(double count, const CzechNoun& noun, int decimals = 3);

}  // namespace melira

#endif  // MELIRA_TEXTS_CZECH_PLURAL_H_
