#ifndef MELIRA_PLATFORM_SHARED_LIBRARY_H_
#define MELIRA_PLATFORM_SHARED_LIBRARY_H_

#include <optional>
#include <utility>

namespace melira {

// A shared library opened when the program first needs it rather than
// linked, so that what it loads with it costs the start nothing. Once
// opened it stays for the program's life: its threads may still be ending
// when the program does.
class SharedLibrary {
 public:
  // The library of `soname` ("libzip.so.4"); nullopt when it is not
  // installed or cannot be loaded.
  static std::optional<SharedLibrary> Open(const char* soname);

  // Points `function` at the library's function `name`; false, leaving it
  // null, when the library has none of that name.
  template <typename Function>
  bool Find(const char* name, Function*& function) const {
    function = reinterpret_cast<Function*>(Symbol(name));
    return function != nullptr;
  }

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* Symbol(const char* name) const;

  void* handle_;
};

// A library's functions as a table of pointers, from an X-macro list of
// the C functions' names (as in exchange/zip_library.h):
//   struct ZipLibrary { MELIRA_ZIP_FUNCTIONS(MELIRA_FUNCTION_POINTER) };
#define MELIRA_FUNCTION_POINTER(name) decltype(&::name) name;

// Within OpenFunctions' `find`: `return true LIST(MELIRA_FIND_FUNCTION);`
// finds every function of the list in `shared` for the table `functions`.
#define MELIRA_FIND_FUNCTION(name) &&shared.Find(#name, functions.name)

// The table `Functions` of the library `soname`, each pointer set by
// `find(shared, functions)`, which returns whether it found them all;
// nullopt when the library or one of its functions is missing.
template <typename Functions, typename Find>
std::optional<Functions> OpenFunctions(const char* soname, Find&& find) {
  const std::optional<SharedLibrary> shared = SharedLibrary::Open(soname);
  if (!shared) return std::nullopt;
  Functions functions{};
  if (!std::forward<Find>(find)(*shared, functions)) return std::nullopt;
  return functions;
}

}  // namespace melira

#endif  // MELIRA_PLATFORM_SHARED_LIBRARY_H_
