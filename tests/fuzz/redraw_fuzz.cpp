// The layout of any document in any view: no crash, the slot plan holds,
// every drawn entry has its column and tint, and the document is left as
// it was.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "display/staff_layout.h"
#include "score/vocabulary.h"
#include "tests/fuzz/fuzz_score.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// Slots 1..n all loaded, nothing above.
template <typename Element>
void CheckLoaded(const melira::ElementArray<Element>& array, int n) {
  Check(array.UpperBound() == n);
  for (int slot = 1; slot <= n; ++slot) Check(array.IsLoaded(slot));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const melira::StaffView view = melira::fuzzing::AnyView(provider);
  const melira::ScoreDocument document = melira::fuzzing::AnyDocument(provider);
  const melira::ScoreDocument before = document;

  const melira::StaffPicture staff = melira::LayoutStaff(document, view);
  Check(document == before);

  const int placed = melira::ColumnsPlaced(view.width_twips);
  const int drawn = melira::DrawnColumns(staff);
  const auto count = static_cast<std::int64_t>(document.entries.size());
  Check(drawn >= 0 && drawn <= placed);
  if (view.first_visible >= 0) {
    Check(drawn == std::clamp<std::int64_t>(count - view.first_visible, 0, placed));
  }

  CheckLoaded(staff.staff_and_bar_lines, 5 + drawn);
  CheckLoaded(staff.ledger_lines, drawn);
  CheckLoaded(staff.dots, drawn);
  CheckLoaded(staff.clef, 1);
  Check(staff.pictures.UpperBound() == (drawn > 0 ? 2 + drawn : 1));
  Check(staff.pictures.IsLoaded(1) && !staff.pictures.IsLoaded(2));
  // The time signature: its picture, its numbers, or its text; never the clef.
  const melira::ImageElement& signature = staff.pictures[1];
  const bool known = melira::TimeSignatureIndex(document.time_signature).has_value();
  const bool meter = melira::MeterOf(document.time_signature).has_value();
  Check(signature.Visible == known && signature.Picture != melira::PictureId::kClef);
  if (known) Check(signature.Left == 300 && signature.Top == 630);
  const std::size_t texts = known ? 0 : meter ? 2 : document.time_signature.empty() ? 0 : 1;
  Check(staff.texts.size() == texts);
  for (int k = 1; k <= 5; ++k) Check(staff.staff_and_bar_lines[k].Visible);

  for (int t = 1; t <= drawn; ++t) {
    Check(staff.pictures.IsLoaded(t + 2));
    const melira::ImageElement& picture = staff.pictures[t + 2];
    Check(picture.Visible);
    Check(picture.Left == static_cast<float>(melira::kColumnWidth * t + melira::kFirstColumnLeft));
    const melira::LineElement& bar = staff.staff_and_bar_lines[t + 5];
    if (bar.Visible) Check(meter && bar.X1 == picture.Left + 300 && bar.X2 == bar.X1);

    // Which entry a negative first_visible puts in a column is left open
    // here; mouse_fuzz checks that EntryUnder agrees with the layout.
    if (view.first_visible < 0) continue;
    const int index = view.first_visible + t - 1;
    const melira::Entry& entry = document.entries[static_cast<std::size_t>(index)];
    const melira::Tint tint = view.selected == index         ? melira::Tint::kSelected
                              : melira::IsKnownEntry(entry) ? melira::Tint::kNormal
                                                            : melira::Tint::kWarning;
    Check(picture.tint == tint);
    if (staff.dots[t].Visible) Check(staff.dots[t].tint == tint);
    if (staff.ledger_lines[t].Visible) Check(staff.ledger_lines[t].tint == tint);
  }
  return 0;
}
