#include "render/pdf_font.h"

#include <QFont>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/harfbuzz_library.h"
#include "render/pdf_syntax.h"

namespace melira {
namespace {

QRawFont RawFont(int pixel_size, QFont::HintingPreference hinting) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixel_size);
  font.setHintingPreference(hinting);
  return QRawFont::fromFont(font);
}

// Four hex digits: a glyph number or a UTF-16 unit.
void AppendHex(QByteArray& out, unsigned value) {
  out.append(QByteArray::number(value & 0xFFFF, 16).toUpper().rightJustified(4, '0'));
}

// The tables of one face, each copied once and kept until the subset is
// made: the subsetter reads a table it asked for more than once and keeps
// pointers into the first copy, so every ask must give the same bytes.
struct TableSource {
  const HarfBuzzLibrary* harfbuzz;
  const QRawFont* font;
  std::map<hb_tag_t, hb_blob_t*> tables;

  ~TableSource() {
    for (const auto& [tag, blob] : tables) harfbuzz->hb_blob_destroy(blob);
  }
};

// HarfBuzz reads the face table by table, from the very font Qt sets the
// pages in.
hb_blob_t* TableOf(hb_face_t*, hb_tag_t tag, void* user_data) {
  auto* source = static_cast<TableSource*>(user_data);
  if (tag == 0) return nullptr;
  auto [kept, first] = source->tables.emplace(tag, nullptr);
  if (first) {
    const char name[] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16),
                         static_cast<char>(tag >> 8), static_cast<char>(tag), '\0'};
    const QByteArray table = source->font->fontTable(name);
    if (!table.isEmpty()) {
      kept->second = source->harfbuzz->hb_blob_create(
          table.constData(), static_cast<unsigned>(table.size()), HB_MEMORY_MODE_DUPLICATE,
          nullptr, nullptr);
    }
  }
  return kept->second ? source->harfbuzz->hb_blob_reference(kept->second) : nullptr;
}

// The subset font file and, for each glyph number of the whole face, its
// number in the subset.
struct Subset {
  QByteArray file;
  std::map<quint32, quint32> numbers;
};

Subset SubsetOf(const QRawFont& font, const std::map<quint32, char16_t>& letters) {
  const HarfBuzzLibrary* hb = HarfBuzz();
  TableSource source{hb, &font, {}};
  hb_face_t* face = hb->hb_face_create_for_tables(&TableOf, &source, nullptr);
  hb_subset_input_t* input = hb->hb_subset_input_create_or_fail();
  Subset subset;
  if (input == nullptr) {
    hb->hb_face_destroy(face);
    return subset;
  }
  for (const auto& [glyph, letter] : letters) {
    hb->hb_set_add(hb->hb_subset_input_glyph_set(input), glyph);
  }
  if (hb_subset_plan_t* plan = hb->hb_subset_plan_create_or_fail(face, input)) {
    const hb_map_t* numbers = hb->hb_subset_plan_old_to_new_glyph_mapping(plan);
    for (const auto& [glyph, letter] : letters) {
      subset.numbers[glyph] = hb->hb_map_get(numbers, glyph);
    }
    if (hb_face_t* cut = hb->hb_subset_plan_execute_or_fail(plan)) {
      hb_blob_t* blob = hb->hb_face_reference_blob(cut);
      unsigned length = 0;
      const char* data = hb->hb_blob_get_data(blob, &length);
      subset.file = QByteArray(data, static_cast<qsizetype>(length));
      hb->hb_blob_destroy(blob);
      hb->hb_face_destroy(cut);
    }
    hb->hb_subset_plan_destroy(plan);
  }
  hb->hb_subset_input_destroy(input);
  hb->hb_face_destroy(face);
  return subset;
}

// Six capitals naming the subset, the same for the same letters, so that
// the same pages give the same file.
QByteArray SubsetTag(const std::map<quint32, char16_t>& letters) {
  std::uint32_t hash = 2166136261u;
  for (const auto& [glyph, letter] : letters) hash = (hash ^ glyph) * 16777619u;
  QByteArray tag;
  for (int i = 0; i < 6; ++i, hash /= 26) tag.append(static_cast<char>('A' + hash % 26));
  return tag;
}

}  // namespace

bool PdfFont::Available() { return HarfBuzz() != nullptr; }

QByteArray PdfFont::Show(const PlacedText& text) {
  if (!design_.isValid()) {
    design_ = RawFont(1, QFont::PreferNoHinting);
    design_.setPixelSize(design_.unitsPerEm());
  }
  const int pixel_size = static_cast<int>(std::lround(text.size));
  const QRawFont shown = RawFont(pixel_size, QFont::PreferDefaultHinting);
  const QString letters =
      QString::fromUtf8(text.utf8.data(), static_cast<qsizetype>(text.utf8.size()));
  const QList<quint32> glyphs = shown.glyphIndexesForString(letters);
  const QList<QPointF> advances = shown.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
  const QList<QPointF> widths = design_.advancesForGlyphIndexes(glyphs);

  // Upright letters in a stream whose y runs downward.
  QByteArray out = "0 0 0 rg BT /F0 ";
  AppendNumber(out, pixel_size);
  out.append("Tf 1 0 0 -1 ");
  AppendNumber(out, text.left);
  AppendNumber(out, text.baseline);
  out.append("Tm [");
  const double per_thousand = 1000 / design_.unitsPerEm();
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    if (i < letters.size()) letters_.emplace(glyphs[i], letters[i].unicode());
    out.append('<');
    AppendHex(out, glyphs[i]);
    out.append("> ");
    // A reader moves on by the glyph's width; the page view by its hinted,
    // kerned advance: the difference in thousandths of the size.
    AppendNumber(out, widths[i].x() * per_thousand - advances[i].x() * 1000 / pixel_size);
  }
  out.append("] TJ ET\n");
  return out;
}

std::vector<QByteArray> PdfFont::Objects(int first) const {
  if (letters_.empty()) return {};
  const Subset subset = SubsetOf(design_, letters_);
  const QByteArray name = SubsetTag(letters_) + '+' + design_.familyName().remove(u' ').toLatin1();
  const auto ref = [first](int i) { return QByteArray::number(first + i) + " 0 R"; };

  const double per_thousand = 1000 / design_.unitsPerEm();
  QByteArray widths;
  std::vector<quint32> glyphs;
  for (const auto& [glyph, letter] : letters_) glyphs.push_back(glyph);
  const QList<QPointF> advances = design_.advancesForGlyphIndexes(
      QList<quint32>(glyphs.begin(), glyphs.end()));
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    widths.append(QByteArray::number(glyphs[i])).append(" [");
    AppendNumber(widths, advances[static_cast<qsizetype>(i)].x() * per_thousand);
    widths.append("] ");
  }

  // CID (the whole face's glyph number) to the subset's glyph number, and
  // to its character, in blocks of at most 100 as a CMap must have them.
  QByteArray cid_to_gid(2 * (static_cast<qsizetype>(glyphs.back()) + 1), '\0');
  QByteArray unicode;
  std::size_t written = 0;
  for (const auto& [glyph, letter] : letters_) {
    const auto found = subset.numbers.find(glyph);
    const quint32 number = found == subset.numbers.end() ? 0 : found->second;
    cid_to_gid[2 * glyph] = static_cast<char>(number >> 8);
    cid_to_gid[2 * glyph + 1] = static_cast<char>(number & 0xFF);
    if (written % 100 == 0) {
      if (written > 0) unicode.append("endbfchar\n");
      unicode.append(QByteArray::number(std::min<std::size_t>(100, letters_.size() - written)));
      unicode.append(" beginbfchar\n");
    }
    ++written;
    unicode.append('<');
    AppendHex(unicode, glyph);
    unicode.append("> <");
    AppendHex(unicode, letter);
    unicode.append(">\n");
  }
  const QByteArray cmap =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
      "1 begincodespacerange <0000> <FFFF> endcodespacerange\n" +
      unicode + "endbfchar\nendcmap CMapName currentdict /CMap defineresource pop end end\n";

  const QByteArray head = design_.fontTable("head");
  const auto head_number = [&head, per_thousand](int offset) {
    if (head.size() < offset + 2) return 0.0;
    const auto value = static_cast<qint16>((static_cast<quint8>(head[offset]) << 8) |
                                           static_cast<quint8>(head[offset + 1]));
    return value * per_thousand;
  };
  QByteArray descriptor = "<< /Type /FontDescriptor /FontName /" + name +
                          " /Flags 32 /ItalicAngle 0 /StemV 80 /FontBBox [";
  for (const int offset : {36, 38, 40, 42}) AppendNumber(descriptor, head_number(offset));
  descriptor.append("] /Ascent ");
  AppendNumber(descriptor, design_.ascent() * per_thousand);
  descriptor.append("/Descent ");
  AppendNumber(descriptor, -design_.descent() * per_thousand);
  descriptor.append("/CapHeight ");
  AppendNumber(descriptor, design_.capHeight() * per_thousand);
  // A face HarfBuzz could not cut is only named: a reader finds its own.
  if (!subset.file.isEmpty()) descriptor.append("/FontFile2 " + ref(3) + ' ');
  descriptor.append(">>");

  return {
      "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
          " /Encoding /Identity-H /DescendantFonts [" + ref(1) + "] /ToUnicode " + ref(4) + " >>",
      "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
          " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
          " /FontDescriptor " + ref(2) + " /CIDToGIDMap " + ref(5) + " /W [" + widths + "] >>",
      descriptor,
      Stream("/Length1 " + QByteArray::number(subset.file.size()), subset.file),
      Stream({}, cmap),
      Stream({}, cid_to_gid),
  };
}

}  // namespace melira
