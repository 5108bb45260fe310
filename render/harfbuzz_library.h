#ifndef MELIRA_RENDER_HARFBUZZ_LIBRARY_H_
#define MELIRA_RENDER_HARFBUZZ_LIBRARY_H_

#include <hb-subset.h>

#include "platform/shared_library.h"

namespace melira {

// The HarfBuzz functions that cut a font down to the letters a PDF shows,
// each called as `harfbuzz->name(...)`.
#define MELIRA_HARFBUZZ_FUNCTIONS(X)                                                      \
  X(hb_blob_create) X(hb_blob_reference) X(hb_blob_destroy) X(hb_blob_get_data)           \
  X(hb_face_create_for_tables) X(hb_face_destroy) X(hb_face_reference_blob) X(hb_set_add) \
  X(hb_map_get) X(hb_subset_input_create_or_fail) X(hb_subset_input_destroy)              \
  X(hb_subset_input_glyph_set) X(hb_subset_plan_create_or_fail) X(hb_subset_plan_destroy) \
  X(hb_subset_plan_old_to_new_glyph_mapping) X(hb_subset_plan_execute_or_fail)

struct HarfBuzzLibrary {
  MELIRA_HARFBUZZ_FUNCTIONS(MELIRA_FUNCTION_POINTER)
};

// HarfBuzz's subsetter (libharfbuzz-subset.so.0, which brings HarfBuzz
// itself), loaded the first time a PDF is written, so that the program's
// start does not pay for it. Null when it is missing or lacks one of the
// functions; asking again gives the same answer. Safe from any thread.
const HarfBuzzLibrary* HarfBuzz();

}  // namespace melira

#endif  // MELIRA_RENDER_HARFBUZZ_LIBRARY_H_
