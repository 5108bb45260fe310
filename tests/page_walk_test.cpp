// The one walk of a page, as every canvas sees it: the calls in their
// order and the texts centred once, so that no two targets can disagree.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <string>
#include <vector>

#include "render/page_canvas.h"

namespace melira {
namespace {

// Writes down every call as a word, and the texts as they were placed.
class RecordingCanvas : public PageCanvas {
 public:
  void BeginPage(double width, double height) override {
    calls.push_back("page " + std::to_string(static_cast<int>(width)) + "x" +
                    std::to_string(static_cast<int>(height)));
  }
  void DrawLine(const PageLine&) override { calls.push_back("line"); }
  void DrawSymbol(const PageSymbol&) override { calls.push_back("symbol"); }
  void DrawText(const PlacedText& text) override {
    calls.push_back("text " + std::string(text.utf8));
    texts.push_back(text);
  }
  void EndPage() override { calls.push_back("end"); }

  std::vector<std::string> calls;
  std::vector<PlacedText> texts;
};

TEST(PageWalk, DrawsPaperLinesSymbolsTextsInOrderAndCentresEachText) {
  static int argc = 1;
  static char name[] = "page_walk_test";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  PagePicture pages;
  pages.pages.resize(2);
  Page& first = pages.pages[0];
  // Texts first and symbols before lines, as a layout may add them.
  first.texts.push_back({"Tichá noc", 300, 60, 15.6});
  first.symbols.push_back({Symbol::kBlackHead, 100, 200, 5});
  first.lines.push_back({50, 100, 500, 100, 0.8});
  first.texts.push_back({"1/2", 300, 800, 10});
  pages.pages[1].texts.push_back({"2/2", 300, 800, 10});

  RecordingCanvas canvas;
  WalkPages(pages, canvas);
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"page 595x841", "line", "symbol",
                                                    "text Tichá noc", "text 1/2", "end",
                                                    "page 595x841", "text 2/2", "end"}));
  ASSERT_EQ(canvas.texts.size(), 3u);
  // Centred on x by the width at the size drawn, a whole point size.
  EXPECT_EQ(canvas.texts[0].size, 16);
  for (const PlacedText& text : canvas.texts) {
    EXPECT_NEAR(text.left + TextWidth(text.utf8, text.size) / 2, 300, 1e-9) << text.utf8;
  }
  EXPECT_EQ(canvas.texts[0].baseline, 60);
}

}  // namespace
}  // namespace melira
