// Any release position over any laid-out document: the mapping names a
// drawn entry or none; the entry it names stands under the pointer, and
// only a pointer outside every drawn column names none.
#include <cmath>
#include <cstdlib>

#include "display/staff_layout.h"
#include "tests/fuzz/fuzz_score.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  // Mostly over the staff's columns, where entries are hit.
  const float x = provider.ConsumeBool() ? provider.ConsumeFloatingPointInRange<float>(-1000, 60000)
                                         : provider.ConsumeFloatingPoint<float>();
  const melira::StaffView view = melira::fuzzing::AnyView(provider);
  const melira::ScoreDocument document = melira::fuzzing::AnyDocument(provider);
  const melira::StaffPicture staff = melira::LayoutStaff(document, view);
  const int drawn = melira::DrawnColumns(staff);

  const auto index = melira::EntryUnder(x, view, staff);
  if (!index) {
    // Well inside a drawn column some entry must be hit.
    const double q = std::round((static_cast<double>(x) - melira::kFirstColumnLeft) / melira::kColumnWidth);
    const double centre = q * melira::kColumnWidth + melira::kFirstColumnLeft;
    if (q >= 1 && q <= drawn && std::fabs(centre - x) < melira::kColumnWidth / 2.0 - 1) std::abort();
    return 0;
  }
  if (*index < 0 || static_cast<std::size_t>(*index) >= document.entries.size()) std::abort();

  // The layout marks the column of the named entry when it is selected.
  melira::StaffView marking = view;
  marking.selected = *index;
  const melira::StaffPicture marked = melira::LayoutStaff(document, marking);
  int columns_marked = 0;
  for (int t = 1; t <= drawn; ++t) {
    const melira::ImageElement& picture = marked.pictures[t + 2];
    if (picture.tint != melira::Tint::kSelected) continue;
    ++columns_marked;
    // The picture's Left lies within half a column of the pointer.
    if (!(std::fabs(picture.Left - x) <= melira::kColumnWidth / 2.0f + 1)) std::abort();
  }
  if (columns_marked != 1) std::abort();
  return 0;
}
