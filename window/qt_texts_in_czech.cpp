/*
 * Passes Qt's text lookups to QtDialogTextInCzech by context and source text, ignoring
 * disambiguation and count.
 */
#include "window/qt_texts_in_czech.h"

#include "texts/qt_dialog_texts.h"

namespace melira {

QString QtTextsInCzech::translate(const char* context, const char* source_text,
                                  const char* /*disambiguation*/, int /*n*/) const {
  return QtDialogTextInCzech(context, source_text);
}

}  // namespace melira
