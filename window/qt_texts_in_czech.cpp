#include "window/qt_texts_in_czech.h"

#include <cstring>

namespace melira {
namespace {

struct Text {
  const char* context;
  const char* source;
  const char* czech;
};

constexpr Text kTexts[] = {
    {"QAbstractFileIconProvider", "Folder", "Složka"},
    {"QAbstractFileIconProvider", "File", "Soubor"},
    {"QAbstractFileIconProvider", "%1 File", "Soubor %1"},
    {"QAbstractFileIconProvider", "Drive", "Jednotka"},
    {"QAbstractFileIconProvider", "Unknown", "Neznámý"},
};

}  // namespace

QString QtTextsInCzech::translate(const char* context, const char* source_text,
                                  const char* /*disambiguation*/, int /*n*/) const {
  for (const Text& text : kTexts) {
    if (std::strcmp(context, text.context) == 0 && std::strcmp(source_text, text.source) == 0) {
      return QString::fromUtf8(text.czech);
    }
  }
  return {};
}

}  // namespace melira
