#include "exchange/zip_library.h"

#include <optional>

#include "platform/shared_library.h"

namespace melira {
namespace {

std::optional<ZipLibrary> Load() {
  const std::optional<SharedLibrary> shared = SharedLibrary::Open("libzip.so.4");
  if (!shared) return std::nullopt;
  ZipLibrary library;
  bool complete = true;
#define MELIRA_ZIP_FIND(name) complete = shared->Find(#name, library.name) && complete;
  MELIRA_ZIP_FUNCTIONS(MELIRA_ZIP_FIND)
#undef MELIRA_ZIP_FIND
  if (!complete) return std::nullopt;
  return library;
}

}  // namespace

const ZipLibrary* Zip() {
  static const std::optional<ZipLibrary> library = Load();
  return library ? &*library : nullptr;
}

}  // namespace melira
