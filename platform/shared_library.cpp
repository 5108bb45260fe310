#include "platform/shared_library.h"

#include <dlfcn.h>

namespace melira {

std::optional<SharedLibrary> SharedLibrary::Open(const char* soname) {
  // Local, so that its symbols never stand in for another library's.
  void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return std::nullopt;
  return SharedLibrary(handle);
}

void* SharedLibrary::Symbol(const char* name) const { return ::dlsym(handle_, name); }

}  // namespace melira
