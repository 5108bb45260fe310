#include "render/harfbuzz_library.h"

#include <optional>

#include "platform/shared_library.h"

namespace melira {
namespace {

std::optional<HarfBuzzLibrary> Load() {
  const std::optional<SharedLibrary> shared = SharedLibrary::Open("libharfbuzz-subset.so.0");
  if (!shared) return std::nullopt;
  HarfBuzzLibrary library;
  bool complete = true;
#define MELIRA_HARFBUZZ_FIND(name) complete = shared->Find(#name, library.name) && complete;
  MELIRA_HARFBUZZ_FUNCTIONS(MELIRA_HARFBUZZ_FIND)
#undef MELIRA_HARFBUZZ_FIND
  if (!complete) return std::nullopt;
  return library;
}

}  // namespace

const HarfBuzzLibrary* HarfBuzz() {
  static const std::optional<HarfBuzzLibrary> library = Load();
  return library ? &*library : nullptr;
}

}  // namespace melira
