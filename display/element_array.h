#ifndef MELIRA_DISPLAY_ELEMENT_ARRAY_H_
#define MELIRA_DISPLAY_ELEMENT_ARRAY_H_

#include <cassert>
#include <optional>
#include <utility>
#include <vector>

namespace melira {

// An indexed array of display elements. Index 0 is the hidden template;
// every element loaded later starts as a copy of it. Indices may have gaps.
template <typename Element>
class ElementArray {
 public:
  explicit ElementArray(Element element_template) {
    element_template.Visible = false;
    slots_.emplace_back(std::move(element_template));
  }

  // The highest loaded index; 0 when only the template is there.
  int UpperBound() const { return static_cast<int>(slots_.size()) - 1; }

  bool IsLoaded(int index) const {
    return index > 0 && index <= UpperBound() && slots_[static_cast<std::size_t>(index)];
  }

  // Creates element `index` (> 0) as a hidden copy of the template. Fails,
  // changing nothing, for index 0 or below, or an index already loaded.
  [[nodiscard]] bool Load(int index) {
    if (index <= 0 || IsLoaded(index)) return false;
    if (index > UpperBound()) slots_.resize(static_cast<std::size_t>(index) + 1);
    slots_[static_cast<std::size_t>(index)] = slots_.front();
    return true;
  }

  // Removes element `index`. Fails, changing nothing, for the template or an
  // index that is not loaded.
  [[nodiscard]] bool Unload(int index) {
    if (!IsLoaded(index)) return false;
    slots_[static_cast<std::size_t>(index)].reset();
    while (slots_.size() > 1 && !slots_.back()) slots_.pop_back();
    return true;
  }

  // Element `index`, which must be loaded (or 0, the template).
  Element& operator[](int index) {
    assert(index == 0 || IsLoaded(index));
    return *slots_[static_cast<std::size_t>(index)];
  }
  const Element& operator[](int index) const {
    assert(index == 0 || IsLoaded(index));
    return *slots_[static_cast<std::size_t>(index)];
  }

  // Calls f(element) for every loaded element above the template, in index
  // order.
  template <typename F>
  void ForEachLoaded(F&& f) const {
    for (std::size_t i = 1; i < slots_.size(); ++i) {
      if (slots_[i]) f(*slots_[i]);
    }
  }

 private:
  std::vector<std::optional<Element>> slots_;
};

}  // namespace melira

#endif  // MELIRA_DISPLAY_ELEMENT_ARRAY_H_
