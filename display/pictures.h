#ifndef MELIRA_DISPLAY_PICTURES_H_
#define MELIRA_DISPLAY_PICTURES_H_

#include <cstddef>
#include <string_view>

namespace melira {

// Every picture the staff shows. The clef is stored with the program; all
// others are BMP files in the folder images beside it.
enum class PictureId {
  kClef,
  kTakt4,
  kTakt3,
  kTakt5,
  kNotaDolu0,
  kNotaDolu1,
  kNotaDolu2,
  kNotaNahoru0,
  kNotaNahoru1,
  kNotaNahoru2,
  kNota4,
  kNotaKrizekDolu0,
  kNotaKrizekDolu1,
  kNotaKrizekDolu2,
  kNotaKrizekNahoru0,
  kNotaKrizekNahoru1,
  kNotaKrizekNahoru2,
  kNotaKrizek4,
  kPomlka0,
  kPomlka1,
  kPomlka2,
  kPomlka4,
};

inline constexpr std::size_t kPictureCount = static_cast<std::size_t>(PictureId::kPomlka4) + 1;

// The file of a picture, relative to the program's folder, with '/' between
// folder and name ("images/takt_4.bmp"); empty for the clef.
std::string_view PictureFile(PictureId id);

}  // namespace melira

#endif  // MELIRA_DISPLAY_PICTURES_H_
