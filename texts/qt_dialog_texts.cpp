#include "texts/qt_dialog_texts.h"

#include <cstring>

namespace melira {
namespace {

struct Text {
  const char* context;
  const char* source;
  const char* czech;  // UTF-8
};

constexpr Text kTexts[] = {
    // The file dialog's file types: Qt 6 renamed their context.
    {"QAbstractFileIconProvider", "Folder", "Složka"},
    {"QAbstractFileIconProvider", "File", "Soubor"},
    {"QAbstractFileIconProvider", "%1 File", "Soubor %1"},
    {"QAbstractFileIconProvider", "Drive", "Jednotka"},
    {"QAbstractFileIconProvider", "Unknown", "Neznámý"},
    // The print dialog's range and duplex choices and the printer
    // properties' tab.
    {"QPrintSettingsOutput", "Pages", "Stránky"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Oboustranný tisk"},
    {"QPrintSettingsOutput", "Off", "Vypnuto"},
    {"QPrintSettingsOutput", "Long side binding", "Vazba na delší straně"},
    {"QPrintSettingsOutput", "Short side binding", "Vazba na kratší straně"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated "
     "by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Zadejte strany nebo rozsahy oddělené čárkami; rozsah jsou dvě čísla spojená spojovníkem. "
     "Například 3,5-7,9 vytiskne strany 3, 5, 6, 7 a 9."},
    {"QPrintPropertiesWidget", "Advanced", "Pokročilé"},
    // The preview's zoom choices: "50 %" with the decimal comma of the
    // Czech locale, "12,5 %".
    {"QPrintPreviewDialog", "%1%", "%L1 %"},
};

}  // namespace

QString QtDialogTextInCzech(const char* context, const char* source_text) {
  for (const Text& text : kTexts) {
    if (std::strcmp(context, text.context) == 0 && std::strcmp(source_text, text.source) == 0) {
      return QString::fromUtf8(text.czech);
    }
  }
  return {};
}

}  // namespace melira
