// Keeps the layers apart, lowest first: score beside platform, music,
// display, then render beside the exchange formats and the sound, the Czech
// texts, then the command line beside the window. A file may include its
// own layer and those below it, never one above nor one beside it; and the
// lower layers stay free of the Qt they must not need, so that the document
// and its picture can be tested and fuzzed without a screen, and the
// command line runs without one.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace melira {
namespace {

struct Layer {
  std::string_view folder;
  std::size_t rank;
};
constexpr std::array<Layer, 10> kLayers = {{{"platform", 0},
                                             {"score", 0},
                                            {"music", 1},
                                            {"display", 2},
                                            {"render", 3},
                                            {"exchange", 3},
                                            {"sound", 3},
                                            {"texts", 4},
                                            {"cli", 5},
                                            {"window", 5}}};
constexpr std::size_t kTopRank = 6;
// Folders above every layer: they may include anything, and no layer may
// include them.
constexpr std::array<std::string_view, 3> kTopFolders = {"tests", "tools", "bench"};

// Where a folder stands: 0 for score up to 5 for the command line and the
// window, kTopRank for the top folders; nullopt for anything else.
std::optional<std::size_t> RankOf(std::string_view folder) {
  for (const Layer& layer : kLayers) {
    if (layer.folder == folder) return layer.rank;
  }
  if (std::find(kTopFolders.begin(), kTopFolders.end(), folder) != kTopFolders.end()) {
    return kTopRank;
  }
  return std::nullopt;
}

// Qt's class headers carry no module name, so the Gui and Widgets ones a
// lower layer might reach for are listed; <QtGui/...> and <QtWidgets/...>
// are known by their folder.
constexpr std::string_view kGuiHeaders[] = {
    "QtGui",          "QAction",         "QActionGroup",   "QBitmap",       "QBrush",
    "QClipboard",     "QCloseEvent",     "QColor",         "QCursor",       "QFont",
    "QFontDatabase",  "QFontMetrics",    "QFontMetricsF",  "QGradient",     "QGuiApplication",
    "QIcon",          "QImage",          "QImageReader",   "QImageWriter",  "QKeyEvent",
    "QKeySequence",   "QMouseEvent",     "QPaintDevice",   "QPaintEvent",   "QPainter",
    "QPainterPath",   "QPalette",        "QPen",           "QPixmap",       "QPolygon",
    "QPolygonF",      "QRegion",         "QResizeEvent",   "QScreen",       "QShortcut",
    "QTransform",     "QUndoCommand",    "QUndoStack",     "QWheelEvent",   "QWindow",
};
constexpr std::string_view kWidgetsHeaders[] = {
    "QtWidgets",    "QAbstractButton", "QAbstractScrollArea", "QApplication", "QBoxLayout",
    "QCheckBox",    "QComboBox",       "QDialog",             "QDialogButtonBox",
    "QFileDialog",  "QFrame",          "QGridLayout",         "QHBoxLayout",  "QInputDialog",
    "QLabel",       "QLayout",         "QLineEdit",           "QMainWindow",  "QMenu",
    "QMenuBar",     "QMessageBox",     "QProgressDialog",     "QPushButton",  "QScrollArea",
    "QScrollBar",   "QSpinBox",        "QStatusBar",          "QStyle",       "QToolBar",
    "QToolButton",  "QUndoView",       "QVBoxLayout",         "QWidget",
};

enum class QtPart { kNone, kCore, kGui, kWidgets };

// Which part of Qt an angle-bracket header belongs to; kCore stands for
// any Qt header not known to need Gui or Widgets.
QtPart QtPartOf(std::string_view header) {
  if (header.empty() || header[0] != 'Q') return QtPart::kNone;
  const std::string_view module = header.substr(0, header.find('/'));
  const auto listed = [&](const auto& names) {
    return std::find(std::begin(names), std::end(names), module) != std::end(names);
  };
  if (module == "QtWidgets" || listed(kWidgetsHeaders)) return QtPart::kWidgets;
  if (module == "QtGui" || listed(kGuiHeaders)) return QtPart::kGui;
  return QtPart::kCore;
}

// Why `layer` may not include a Qt header of `part`; empty when it may.
std::string QtFault(std::string_view layer, QtPart part) {
  if (part == QtPart::kNone || layer == "window") return "";
  if (layer == "display") return "display uses no Qt at all";
  if (layer == "render") return part == QtPart::kWidgets ? "render paints without QtWidgets" : "";
  if (layer == "texts" || layer == "exchange" || layer == "sound") {
    return part == QtPart::kCore ? "" : std::string(layer) + " uses no Qt beyond QtCore";
  }
  if (layer == "cli") return part == QtPart::kWidgets ? "the command line runs without QtWidgets" : "";
  return part == QtPart::kCore ? "" : std::string(layer) + " uses no Qt beyond QtCore";
}

struct Fault {
  int line;
  std::string include;
  std::string why;
};

// The includes of one file of the tree, at `file` (relative to the
// source folder, its first folder naming its layer), that break the
// layering.
std::vector<Fault> LayeringFaults(std::string_view file, std::string_view text) {
  const std::string_view layer = file.substr(0, file.find('/'));
  const std::optional<std::size_t> rank = RankOf(layer);
  std::vector<Fault> faults;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::string_view rest = line;
    const auto skip_blanks = [&] {
      while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    };
    skip_blanks();
    if (!rest.starts_with('#')) continue;
    rest.remove_prefix(1);
    skip_blanks();
    if (!rest.starts_with("include")) continue;
    rest.remove_prefix(7);
    skip_blanks();
    if (rest.empty() || (rest.front() != '"' && rest.front() != '<')) continue;
    const char close = rest.front() == '"' ? '"' : '>';
    const std::string_view header = rest.substr(1, rest.find(close, 1) - 1);
    const std::string include = "#include " + std::string(1, rest.front()) +
                                std::string(header) + close;

    if (close == '"') {
      const std::string_view folder = header.substr(0, header.find('/'));
      const std::optional<std::size_t> included = RankOf(folder);
      if (header.find('/') != std::string_view::npos && rank && included && *included > *rank) {
        faults.push_back({number, include, std::string(layer) + " is below " + std::string(folder)});
      } else if (rank && included && *included == *rank && *rank < kTopRank && folder != layer) {
        faults.push_back({number, include, std::string(layer) + " stands beside " + std::string(folder)});
      }
    } else if (std::string why = QtFault(layer, QtPartOf(header)); !why.empty()) {
      faults.push_back({number, include, why});
    }
  }
  return faults;
}

std::vector<int> LinesOf(const std::vector<Fault>& faults) {
  std::vector<int> lines;
  for (const Fault& fault : faults) lines.push_back(fault.line);
  return lines;
}

struct CheckerCase {
  const char* name;
  const char* file;
  const char* text;
  std::vector<int> faulty_lines;
};

TEST(Layering, CheckerFindsExactlyTheForbiddenIncludes) {
  const std::vector<CheckerCase> cases = {
      {"upward include", "score/edits.cpp",
       "#include \"score/edits.h\"\n#include \"music/bars.h\"\n", {2}},
      {"two layers up", "display/staff_layout.h", "#include <string>\n#include \"window/x.h\"\n",
       {2}},
      {"downward and same-layer includes", "window/main_window.cpp",
       "#include \"score/a.h\"\n#include \"music/b.h\"\n#include \"display/c.h\"\n"
       "#include \"render/d.h\"\n#include \"window/e.h\"\n",
       {}},
      {"blanks around the hash", "music/bars.cpp", "  #  include\t\"render/tints.h\"\n", {1}},
      {"comment after the include", "render/x.cpp",
       "#include \"display/pictures.h\"  // window/x.h\n#include \"window/x.h\"  // no\n", {2}},
      {"commented-out include", "score/x.h", "// #include \"window/x.h\"\n", {}},
      {"include of the tests", "music/bars.cpp", "#include \"tests/test_files.h\"\n", {1}},
      {"include without a folder", "score/score_file.cpp", "#include \"lines.h\"\n", {}},
      {"QtCore in score", "score/score_file.cpp",
       "#include <QFile>\n#include <QSaveFile>\n#include <QtCore/QByteArray>\n", {}},
      {"Qt Gui in score", "score/x.cpp",
       "#include <QtGui>\n#include <QImage>\n#include <QtGui/QPainter>\n#include <QWidget>\n",
       {1, 2, 3, 4}},
      {"Qt Gui in music", "music/x.h", "#include <QColor>\n#include <vector>\n", {1}},
      {"any Qt in display", "display/x.h",
       "#include <string>\n#include <QString>\n#include <QtCore>\n#include <QImage>\n",
       {2, 3, 4}},
      {"Qt Gui in render", "render/x.h", "#include <QImage>\n#include <QtGui/QColor>\n", {}},
      {"QtWidgets in render", "render/x.cpp",
       "#include <QWidget>\n#include <QApplication>\n#include <QtWidgets/QMainWindow>\n",
       {1, 2, 3}},
      {"any Qt in window", "window/x.cpp", "#include <QMainWindow>\n#include <QtWidgets>\n", {}},
      {"command line beside the window", "cli/x.cpp",
       "#include \"render/a.h\"\n#include \"window/main_window.h\"\n#include \"cli/b.h\"\n", {2}},
      {"window beside the command line", "window/x.cpp", "#include \"cli/command_line.h\"\n", {1}},
      {"QtWidgets on the command line", "cli/x.cpp", "#include <QImage>\n#include <QApplication>\n", {2}},
  };
  for (const CheckerCase& c : cases) {
    EXPECT_EQ(LinesOf(LayeringFaults(c.file, c.text)), c.faulty_lines) << c.name;
  }
  const std::vector<Fault> faults = LayeringFaults("score/a.h", "\n#include \"music/bars.h\"\n");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].include, "#include \"music/bars.h\"");
}

TEST(Layering, NoFileIncludesALayerAboveItOrQtItMustNotUse) {
  const std::filesystem::path source = MELIRA_SOURCE_DIR;
  for (const Layer& each : kLayers) {
    const std::string_view layer = each.folder;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source / layer)) {
      const std::filesystem::path& path = entry.path();
      if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) {
        continue;
      }
      ++files;
      const std::string file = path.lexically_relative(source).generic_string();
      std::ifstream in(path, std::ios::binary);
      const std::string text(std::istreambuf_iterator<char>(in), {});
      for (const Fault& fault : LayeringFaults(file, text)) {
        ADD_FAILURE() << file << ":" << fault.line << ": " << fault.include << " (" << fault.why
                      << ")";
      }
    }
    // A wrong source folder would otherwise pass without looking at a file.
    EXPECT_GT(files, 0) << "no sources found under " << (source / layer);
  }
}

}  // namespace
}  // namespace melira
