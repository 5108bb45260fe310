#include "render/pdf_pages.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "render/pdf_canvas.h"

namespace melira {
namespace {

// Now, or SOURCE_DATE_EPOCH's seconds when that is set, so that a build
// that writes PDFs can give the same bytes every time.
std::time_t CreationTime() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    long long seconds = 0;
    const char* end = epoch + std::strlen(epoch);
    if (const auto [stop, fault] = std::from_chars(epoch, end, seconds);
        fault == std::errc() && stop == end) {
      return static_cast<std::time_t>(seconds);
    }
  }
  return std::time(nullptr);
}

}  // namespace

QByteArray PdfOfPages(const PagePicture& pages) {
  PdfCanvas canvas;
  WalkPages(pages, canvas);
  return canvas.Document(pages.title, CreationTime());
}

}  // namespace melira
