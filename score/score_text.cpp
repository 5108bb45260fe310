#include "score/score_text.h"

#include <iconv.h>

#include <cerrno>

namespace melira {
namespace {

// One conversion per call: shown texts are short, and a shared descriptor
// would carry shift state and thread hazards for no gain.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
  ~Converter() {
    if (valid()) ::iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much of `in` as it can, appending to `out`. Returns false at
  // the first sequence it cannot convert, with `in` starting there.
  bool Convert(std::string_view& in, std::string& out) {
    char buffer[256];
    while (!in.empty()) {
      char* in_ptr = const_cast<char*>(in.data());
      std::size_t in_left = in.size();
      char* out_ptr = buffer;
      std::size_t out_left = sizeof buffer;
      const std::size_t result = ::iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left);
      out.append(buffer, static_cast<std::size_t>(out_ptr - buffer));
      in.remove_prefix(in.size() - in_left);
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t cd_;
};

constexpr const char* kScoreCodePage = "CP1250";

}  // namespace

bool HasUpperCaseLetter(std::string_view score_bytes) {
  for (const char c : score_bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      // The capitals of windows-1250 outside A..Z and the block from 0xC0,
      // which holds the multiplication sign at 0xD7.
      case 0x8A: case 0x8C: case 0x8D: case 0x8E: case 0x8F:
      case 0xA3: case 0xA5: case 0xAA: case 0xAF: case 0xBC:
        return true;
      default:
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
          return true;
        }
    }
  }
  return false;
}

std::string ToDisplayText(std::string_view score_bytes) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string text;
  Converter converter("UTF-8", kScoreCodePage);
  while (!converter.valid() || !converter.Convert(score_bytes, text)) {
    // Every windows-1250 sequence is one byte, so the stuck byte is the
    // undefined one; without the converter every byte is shown as unknown.
    if (score_bytes.empty()) break;
    text.append(kReplacement);
    score_bytes.remove_prefix(1);
  }
  return text;
}

}  // namespace melira
