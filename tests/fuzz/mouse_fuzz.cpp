// Any release position over any drawn score: the mapping names a drawn
// entry or none, and the entry it names stands under the pointer.
#include <cmath>
#include <cstdlib>

#include "display/note_rendering.h"
#include "display/staff.h"
#include "tests/fake_catalog.h"
#include "tests/fuzz/fuzz_score.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const float x = provider.ConsumeFloatingPoint<float>();
  const int width = provider.ConsumeIntegralInRange<int>(0, 100000);
  melira::ScoreModel score = melira::fuzzing::AnyScore(provider);
  melira::testing::FakeCatalog catalog;
  melira::StaffPicture staff;
  melira::DrawLines(staff, width);
  melira::DrawNoty(score, staff, catalog, width);

  const auto index = melira::EntryUnder(x, score, staff);
  if (!index) return 0;
  if (*index < 1 || *index > melira::LastEntryIndex(score)) std::abort();
  const int t = *index - score.FirstVisible + 1;
  if (t < 1 || t > melira::DrawnColumns(staff)) std::abort();
  // The picture's Left lies within half a column of the pointer.
  const float left = staff.pictures[t + 2].Left;
  if (!(std::fabs(left - x) <= melira::kColumnWidth / 2.0f + 1)) std::abort();
  return 0;
}
