#ifndef MELIRA_PLATFORM_SHARED_LIBRARY_H_
#define MELIRA_PLATFORM_SHARED_LIBRARY_H_

#include <optional>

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

}  // namespace melira

#endif  // MELIRA_PLATFORM_SHARED_LIBRARY_H_
