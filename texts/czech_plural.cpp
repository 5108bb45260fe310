/*
 * Chooses the Czech noun form for a number and writes numbers with a decimal comma.
 */
#include "texts/czech_plural.h"

#include <cmath>
#include <cstdlib>

namespace melira {

QString NounFor(long long count, const CzechNoun& noun) {
  const long long whole = count < 0 ? -count : count;
  const char* form = whole == 1 ? noun.one : (whole >= 2 && whole <= 4) ? noun.few : noun.many;
  return QString::fromUtf8(form);
}

QString Counted(long long count, const CzechNoun& noun) {
  return QString::number(count) + u' ' + NounFor(count, noun);
}

QString CzechDecimal(double value, int decimals) {
  // 'f' formatting ignores the locale: the comma is put in by hand.
  QString number = QString::number(value, 'f', decimals);
  while (number.contains(u'.') && number.endsWith(u'0')) number.chop(1);
  // A point left bare by the loop goes too: "2.000" becomes "2." and then "2".
  if (number.endsWith(u'.')) number.chop(1);
  return number.replace(u'.', u',');
}

QString CountedDecimal(double count, const CzechNoun& noun, int decimals) {
  const QString number = CzechDecimal(count, decimals);
  // The rounded text decides, not the value: 1.9999 at three places reads "2" and so takes the
  // form for 2, "2 doby".
  const bool whole = !number.contains(u',');
  const QString form = whole ? NounFor(std::llround(count), noun) : QString::fromUtf8(noun.fraction);
  return number + u' ' + form;
}

}  // namespace melira
