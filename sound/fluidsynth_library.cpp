#include "sound/fluidsynth_library.h"

#include <dlfcn.h>

#include <optional>

namespace melira {
namespace {

std::optional<FluidSynthLibrary> Load() {
  // Kept loaded for the program's life: its threads may still be ending.
  void* handle = ::dlopen("libfluidsynth.so.3", RTLD_NOW | RTLD_LOCAL);
  if (!handle) return std::nullopt;
  FluidSynthLibrary library;
  bool complete = true;
#define MELIRA_FLUIDSYNTH_RESOLVE(name)                                        \
  library.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name)); \
  complete = complete && library.name != nullptr;
  MELIRA_FLUIDSYNTH_FUNCTIONS(MELIRA_FLUIDSYNTH_RESOLVE)
#undef MELIRA_FLUIDSYNTH_RESOLVE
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
