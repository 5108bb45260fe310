/*
 * Loads the FluidSynth shared library once and hands out a pointer to its table of functions. The
 * function-local static makes concurrent first calls wait for a single load, whose outcome,
 * success or failure, is kept.
 */
#include "sound/fluidsynth_library.h"

#include <optional>

namespace melira {

const FluidSynthLibrary* FluidSynth() {
  static const std::optional<FluidSynthLibrary> library = OpenFunctions<FluidSynthLibrary>(
      "libfluidsynth.so.3", [](const SharedLibrary& shared, FluidSynthLibrary& functions) {
        if (!(true MELIRA_FLUIDSYNTH_FUNCTIONS(MELIRA_FIND_FUNCTION))) return false;
        // FluidSynth's own messages are not the program's to tell.
        for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
          functions.fluid_set_log_function(level, nullptr, nullptr);
        }
        return true;
      });
  return library ? &*library : nullptr;
}

}  // namespace melira
