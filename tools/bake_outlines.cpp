// Writes the notation's outlines as C++ tables (render/baked_outlines.h),
// so that the program need not draw them with Qt's path operations:
//   bake_outlines OUTPUT.cpp
// The build runs it and compiles OUTPUT.cpp into the render library. The
// file is the same on every machine and in every locale: std::to_chars
// writes each coordinate as the shortest text that reads back as the same
// double.

#include <QPainterPath>
#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>

#include "display/pictures.h"
#include "display/symbols.h"
#include "render/picture_composition.h"
#include "render/symbol_drawing.h"

namespace {

void AppendNumber(std::string& out, double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  out.append(text, end);
}

// Writes `path` as the table `name` and returns the BakedOutline naming it.
std::string Table(std::string& out, const std::string& name, const QPainterPath& path) {
  static constexpr const char* kKinds[] = {"M", "L", "C", "D"};
  out += "constexpr BakedElement " + name + "[] = {\n";
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element element = path.elementAt(i);
    out += "    {";
    out += kKinds[element.type];
    out += ", ";
    AppendNumber(out, element.x);
    out += ", ";
    AppendNumber(out, element.y);
    out += "},\n";
  }
  out += "};\n";
  return std::string("{") + name + ", " +
         (path.fillRule() == Qt::OddEvenFill ? "Qt::OddEvenFill" : "Qt::WindingFill") + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  std::array<QPainterPath, melira::kSymbolCount> symbols;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    symbols[i] = melira::DrawSymbol(static_cast<melira::Symbol>(i));
  }
  std::string out =
      "// Written by tools/bake_outlines.cpp; not to be edited.\n"
      "#include \"render/baked_outlines.h\"\n\n"
      "namespace melira {\nnamespace {\n\n"
      "constexpr auto M = BakedElement::kMove;\n"
      "constexpr auto L = BakedElement::kLine;\n"
      "constexpr auto C = BakedElement::kCurve;\n"
      "constexpr auto D = BakedElement::kCurveData;\n\n";
  std::string symbol_list, picture_list;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    symbol_list += "    " + Table(out, "kSymbol" + std::to_string(i), symbols[i]) + ",\n";
  }
  for (std::size_t i = 0; i < melira::kPictureCount; ++i) {
    const QPainterPath picture = melira::ComposeOutline(static_cast<melira::PictureId>(i), symbols);
    picture_list += "    " + Table(out, "kPicture" + std::to_string(i), picture) + ",\n";
  }
  out += "\n}  // namespace\n\n";
  out += "constinit const std::array<BakedOutline, kSymbolCount> kBakedSymbols = {{\n" + symbol_list +
         "}};\n\n";
  out += "constinit const std::array<BakedOutline, kPictureCount> kBakedPictures = {{\n" +
         picture_list + "}};\n\n}  // namespace melira\n";
  // Written beside and renamed, so that a failed run leaves no half table
  // for the next build to compile.
  const std::string partial = std::string(argv[1]) + ".partial";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file << out;
    if (!file.flush()) {
      std::fprintf(stderr, "cannot write %s\n", partial.c_str());
      return 1;
    }
  }
  if (std::rename(partial.c_str(), argv[1]) != 0) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
