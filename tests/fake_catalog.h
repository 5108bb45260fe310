#ifndef MELIRA_TESTS_FAKE_CATALOG_H_
#define MELIRA_TESTS_FAKE_CATALOG_H_

#include <set>

#include "display/pictures.h"

namespace melira::testing {

// Shows every picture but those listed as missing.
struct FakeCatalog : PictureCatalog {
  std::set<PictureId> missing;
  bool Available(PictureId id) override { return missing.count(id) == 0; }
};

}  // namespace melira::testing

#endif  // MELIRA_TESTS_FAKE_CATALOG_H_
