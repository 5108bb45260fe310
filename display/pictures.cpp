/*
 * Looks up the file path of a picture in a constant table indexed by the enum's numeric value, so
 * table and enum must keep the same order.
 */
#include "display/pictures.h"

#include <array>

namespace melira {
namespace {

// Indexed by PictureId.
constexpr std::array<std::string_view, kPictureCount> kPictureFiles = {
    "",
    "images/takt_4.bmp",
    "images/takt_3.bmp",
    "images/takt_5.bmp",
    "images/nota_dolu_0.bmp",
    "images/nota_dolu_1.bmp",
    "images/nota_dolu_2.bmp",
    "images/nota_nahoru_0.bmp",
    "images/nota_nahoru_1.bmp",
    "images/nota_nahoru_2.bmp",
    "images/nota_4.bmp",
    "images/nota_krizek_dolu_0.bmp",
    "images/nota_krizek_dolu_1.bmp",
    "images/nota_krizek_dolu_2.bmp",
    "images/nota_krizek_nahoru_0.bmp",
    "images/nota_krizek_nahoru_1.bmp",
    "images/nota_krizek_nahoru_2.bmp",
    "images/nota_krizek_4.bmp",
    "images/pomlka_0.bmp",
    "images/pomlka_1.bmp",
    "images/pomlka_2.bmp",
    "images/pomlka_4.bmp",
};

}  // namespace

// The id must be a declared enumerator, as nothing checks the index: kTakt3 is 2 and gives
// "images/takt_3.bmp". The view points at a string literal and never expires.
std::string_view PictureFile(PictureId id) {
  return kPictureFiles[static_cast<std::size_t>(id)];
}

}  // namespace melira
