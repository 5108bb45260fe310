// Links every function the program loads at run time from FluidSynth,
// libzip and HarfBuzz's subsetter (sound/fluidsynth_library.h,
// exchange/zip_library.h, render/harfbuzz_library.h), so that
// dpkg-shlibdeps can read from it which versions of the libraries have
// them all, as it does for the libraries the program links. Never run.

#include <iterator>

#include "exchange/zip_library.h"
#include "render/harfbuzz_library.h"
#include "sound/fluidsynth_library.h"

#define MELIRA_ADDRESS(name) reinterpret_cast<const void*>(&::name),
const void* const kFunctions[] = {MELIRA_FLUIDSYNTH_FUNCTIONS(MELIRA_ADDRESS)
                                      MELIRA_ZIP_FUNCTIONS(MELIRA_ADDRESS)
                                          MELIRA_HARFBUZZ_FUNCTIONS(MELIRA_ADDRESS)};
#undef MELIRA_ADDRESS

int main(int argc, char**) { return kFunctions[argc % std::size(kFunctions)] == nullptr; }
