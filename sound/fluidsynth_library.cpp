#include "sound/fluidsynth_library.h"

#include <optional>

#include "platform/shared_library.h"

namespace melira {
namespace {

std::optional<FluidSynthLibrary> Load() {
  const std::optional<SharedLibrary> shared = SharedLibrary::Open("libfluidsynth.so.3");
  if (!shared) return std::nullopt;
  FluidSynthLibrary library;
  bool complete = true;
#define MELIRA_FLUIDSYNTH_FIND(name) complete = shared->Find(#name, library.name) && complete;
  MELIRA_FLUIDSYNTH_FUNCTIONS(MELIRA_FLUIDSYNTH_FIND)
#undef MELIRA_FLUIDSYNTH_FIND
  if (!complete) return std::nullopt;
  for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    library.fluid_set_log_function(level, nullptr, nullptr);
  }
  return library;
}

}  // namespace

const FluidSynthLibrary* FluidSynth() {
  static const std::optional<FluidSynthLibrary> library = Load();
  return library ? &*library : nullptr;
}

}  // namespace melira
