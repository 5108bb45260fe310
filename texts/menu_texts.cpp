/*
 * Maps the object names of menus and their items to Czech captions through a constant table, and
 * builds the captions that depend on state. MenuCaption searches the table from the top on each
 * call and keeps nothing between calls. Undo, redo and stop have functions of their own because
 * their text changes while the program runs.
 */
#include "texts/menu_texts.h"

namespace melira {
namespace {

// Both pointers refer to string literals, so entries stay valid for the whole run. The object name
// is a lookup key and must be plain ASCII, as it is compared as Latin-1; only the caption is
// shown.
struct Caption {
  const char* object_name;
  const char* caption;  // UTF-8
};

// In the menus' order.
constexpr Caption kCaptions[] = {
    {"file", "&Soubor"},
    {"file_open", "Otevřít"},
    {"fila_save", "Uložit"},
    {"fila_saveas", "Uložit jako...."},
    {"file_end", "Konec"},
    {"file_new", "Nový"},
    {"file_export", "Exportovat"},
    {"export_pdf", "PDF…"},
    {"export_svg", "SVG…"},
    {"export_png", "PNG…"},
    {"export_midi", "MIDI…"},
    {"export_musicxml", "MusicXML…"},
    {"export_audio", "Zvuk (WAV)…"},
    {"file_preview", "Náhled tisku"},
    {"file_print", "Tisk…"},
    {"edit", "&Editace"},
    {"edit_trans", "Transpozice"},
    {"edit_del", "Smaž notu"},
    {"edit_ins", "Vlož notu"},
    {"edit_time", "Změnit takt…"},
    {"notes", "&Noty"},
    {"note_c", "Nota C"},
    {"note_d", "Nota D"},
    {"note_e", "Nota E"},
    {"note_f", "Nota F"},
    {"note_g", "Nota G"},
    {"note_a", "Nota A"},
    {"note_h", "Nota H"},
    {"note_rest", "Pomlka"},
    {"notes_before", "Vložit před vybranou"},
    {"note_before_c", "Nota C"},
    {"note_before_d", "Nota D"},
    {"note_before_e", "Nota E"},
    {"note_before_f", "Nota F"},
    {"note_before_g", "Nota G"},
    {"note_before_a", "Nota A"},
    {"note_before_h", "Nota H"},
    {"length_eighth", "Osminová"},
    {"length_quarter", "Čtvrťová"},
    {"length_half", "Půlová"},
    {"length_whole", "Celá"},
    {"length_dot", "Tečka"},
    {"pitch_up", "Půltón nahoru"},
    {"pitch_down", "Půltón dolů"},
    {"octave_up", "Oktáva nahoru"},
    {"octave_down", "Oktáva dolů"},
    {"entry_delete", "Smazat"},
    {"entry_backspace", "Smazat a vybrat předchozí"},
    {"selection", "&Výběr"},
    {"select_previous", "Předchozí"},
    {"select_next", "Další"},
    {"select_first", "První"},
    {"select_last", "Poslední"},
    {"select_none", "Zrušit výběr a nástroj"},
    {"screen_back", "O obrazovku zpět"},
    {"screen_forward", "O obrazovku dál"},
    {"view", "&Zobrazení"},
    {"zoom_in", "Zvětšit"},
    {"zoom_out", "Zmenšit"},
    {"zoom_reset", "Skutečná velikost"},
    {"view_strip", "Pás"},
    {"view_pages", "Stránka"},
    {"playback", "&Přehrávání"},
    {"play", "Přehrát"},
    {"play_from_start", "Přehrát od začátku"},
    {"play_tempo", "Tempo…"},
    {"play_instrument", "Nástroj"},
    {"help", "Nápově&da"},
    {"help_shortcuts", "Klávesové zkratky"},
    {"help_about", "O programu"},
};

}  // namespace

// The first match wins, so an object name may stand in the table only once, whereas captions may
// repeat: "note_c" and "note_before_c" both give "Nota C". The comparison is case-sensitive.
QString MenuCaption(QAnyStringView object_name) {
  for (const Caption& caption : kCaptions) {
    if (QAnyStringView::compare(object_name, QLatin1StringView(caption.object_name)) == 0) {
      // The captions hold accented letters and "…", which a Latin-1 conversion would garble.
      return QString::fromUtf8(caption.caption);
    }
  }
  // Showing the object name makes a missing entry visible in the menu instead of leaving a blank
  // item.
  return object_name.toString();
}

QString StopCaption() { return QStringLiteral("Zastavit"); }

// The colon belongs to the step, so an empty step drops both: "tečka" gives "Zpět: tečka" and an
// empty one gives "Zpět".
QString UndoCaption(const QString& step) {
  return step.isEmpty() ? QStringLiteral("Zpět") : QStringLiteral("Zpět: %1").arg(step);
}

QString RedoCaption(const QString& step) {
  return step.isEmpty() ? QStringLiteral("Znovu") : QStringLiteral("Znovu: %1").arg(step);
}

// Both parts go in unchanged, so an "&" left in a menu's caption would show in the path.
QString MenuPath(const QString& path, const QString& caption) {
  return QStringLiteral("%1 → %2").arg(path, caption);
}

}  // namespace melira
