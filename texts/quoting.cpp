#include "texts/quoting.h"

#include <QTextBoundaryFinder>

#include "score/score_text.h"

namespace melira {
namespace {

// Enough code units for kLongestQuote characters and one more, however
// many marks or surrogates a character takes in any text a user meets.
constexpr qsizetype kLookedAt = 8 * (kLongestQuote + 1);

}  // namespace

QString Quoted(const QString& text) { return QStringLiteral("„%1“").arg(text); }

QString Excerpt(QStringView text) {
  // No more code units than characters allowed: whole, whatever they hold.
  if (text.size() <= kLongestQuote) return text.toString();
  // Only the start is looked at: boundaries of a 10 MB line are not.
  const QString start = text.left(kLookedAt).toString();
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, start);
  int count = 0;
  qsizetype cut = 0;
  while (count < kLongestQuote && characters.toNextBoundary() >= 0) {
    cut = characters.position();
    ++count;
  }
  if (cut == text.size()) return start.left(cut);
  return start.left(cut) + u'…';
}

QString QuotedExcerpt(QStringView text) { return Quoted(Excerpt(text)); }

QString ShownText(std::string_view score_bytes) {
  return QString::fromStdString(ToDisplayText(score_bytes));
}

QString QuotedScoreText(std::string_view score_bytes) {
  // Each windows-1250 byte is one character, so the bytes looked at hold
  // more characters than are shown.
  return QuotedExcerpt(ShownText(score_bytes.substr(0, kLookedAt)));
}

}  // namespace melira
