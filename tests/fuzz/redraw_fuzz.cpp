// The redraw on any score contents and any window width: no crash, the
// slot plan holds, and the score is left as it was but for BeatsPerBar.
#include <cstdlib>

#include "display/note_rendering.h"
#include "display/staff.h"
#include "tests/fake_catalog.h"
#include "tests/fuzz/fuzz_score.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  melira::testing::FakeCatalog catalog;
  if (provider.ConsumeBool()) catalog.missing = {melira::PictureId::kNotaDolu1, melira::PictureId::kTakt4};
  const int width = provider.ConsumeIntegralInRange<int>(-1000, 200000);
  melira::ScoreModel score = melira::fuzzing::AnyScore(provider);
  melira::ScoreModel before = score;

  melira::StaffPicture staff;
  melira::DrawLines(staff, width);
  melira::DrawNoty(score, staff, catalog, width);
  melira::DrawNoty(score, staff, catalog, width);

  before.BeatsPerBar = score.BeatsPerBar;
  if (!(score == before)) std::abort();
  const int drawn = melira::DrawnColumns(staff);
  if (drawn > melira::ColumnsPlaced(width)) std::abort();
  if (staff.Line1.UpperBound() != (drawn > 0 ? 5 + drawn : 5)) std::abort();
  if (staff.pictures.UpperBound() != (drawn > 0 ? 2 + drawn : 1)) std::abort();
  if (staff.pictures.IsLoaded(2)) std::abort();
  return 0;
}
