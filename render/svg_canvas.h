#ifndef MELIRA_RENDER_SVG_CANVAS_H_
#define MELIRA_RENDER_SVG_CANVAS_H_

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "display/symbols.h"
#include "render/page_canvas.h"

namespace melira {

// A canvas that writes the pages as one SVG file, the pages one under the
// other in points, as a stream: the text goes to `sink` in pieces of some
// tens of kilobytes as it is made, never held whole. Each symbol's outline
// is written once, as a path in <defs> before its first use, and every
// place of it is a <use> moved and scaled there; lines are <line>s, texts
// <text> in DejaVu Sans, tints fill and stroke colours. Numbers are written
// the same whatever the locale. `sink` returns false when it could not take
// a piece; nothing more is sent to it after that.
class SvgCanvas : public PageCanvas {
 public:
  using Sink = std::function<bool(std::string_view piece)>;

  // Begins the file for `page_count` pages of `width` by `height` points,
  // titled `title` (UTF-8), or "Melira" when it is empty.
  SvgCanvas(Sink sink, double width, double height, int page_count, std::string_view title);

  void BeginPage(double width, double height) override;
  void DrawLine(const PageLine& line) override;
  void DrawSymbol(const PageSymbol& symbol) override;
  void DrawText(const PlacedText& text) override;
  void EndPage() override;

  // Ends the file and sends what is left; false when any piece was refused.
  bool Finish();

 private:
  void Number(double value);
  void Escaped(std::string_view utf8);
  void Colour(const char* attribute, Tint tint);
  void SendWhenFull();

  Sink sink_;
  std::string out_;
  bool sent_ = true;
  double page_top_ = 0;
  std::array<bool, kSymbolCount> defined_{};
};

}  // namespace melira

#endif  // MELIRA_RENDER_SVG_CANVAS_H_
