/*
 * Keeps the outcome of one libzip load, failed or not, in a function-local static.
 */
#include "exchange/zip_library.h"

#include <optional>

namespace melira {

const ZipLibrary* Zip() {
  static const std::optional<ZipLibrary> library = OpenFunctions<ZipLibrary>(
      "libzip.so.4", [](const SharedLibrary& shared, ZipLibrary& functions) {
        // The leading true gives the first expanded lookup its left operand.
        return true MELIRA_ZIP_FUNCTIONS(MELIRA_FIND_FUNCTION);
      });
  return library ? &*library : nullptr;
}

}  // namespace melira
