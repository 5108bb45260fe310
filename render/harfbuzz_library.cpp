/*
 * Loads the library once, in a function-local static, so a failure is remembered too.
 */
#include "render/harfbuzz_library.h"

#include <optional>

namespace melira {

const HarfBuzzLibrary* HarfBuzz() {
  static const std::optional<HarfBuzzLibrary> library = OpenFunctions<HarfBuzzLibrary>(
      "libharfbuzz-subset.so.0", [](const SharedLibrary& shared, HarfBuzzLibrary& functions) {
        // Expands to a chain of &&, which stops at the first missing function.
        return true MELIRA_HARFBUZZ_FUNCTIONS(MELIRA_FIND_FUNCTION);
      });
  return library ? &*library : nullptr;
}

}  // namespace melira
