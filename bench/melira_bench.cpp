// Speed of the editor's paths at 64, 2000 and 32767 notes. Run with
//   bash build.sh bench
// Compare within one run: layout and scroll with 32767 notes against 64,
// reading against the bare line split, transposition against reading, an
// edit and its undo against a layout.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "display/page_layout.h"
#include "exchange/midi_file.h"
#include "exchange/musicxml_reader.h"
#include "exchange/musicxml_writer.h"
#include "music/performance.h"
#include "display/staff_layout.h"
#include "display/twips.h"
#include "render/baked_outlines.h"
#include "render/page_export.h"
#include "render/picture_cache.h"
#include "render/staff_painter.h"
#include "render/symbol_drawing.h"
#include "score/edits.h"
#include "score/lines.h"
#include "score/score_file.h"
#include "score/vocabulary.h"
#include "sound/melody_renderer.h"
#include "tests/scripted_dialogs.h"
#include "window/main_window.h"

namespace melira {
namespace {

constexpr int kDefaultWidth = 13500;
constexpr int kWideWidth = 3840 * kTwipsPerPixel;

// 4/4, then every pitch, the rest and every length in turn.
std::string MixedScore(int notes) {
  std::string text = "4/4\r\n";
  for (int i = 0; i < notes; ++i) {
    const std::string_view pitch =
        i % 25 == 24 ? kRestWord : kPitchNames[static_cast<std::size_t>(i % 25)];
    text.append(pitch).append(" ").append(kLengths[static_cast<std::size_t>(i % 6)]).append("\r\n");
  }
  return text;
}

// Notes that can all go 23 semitones up: "C" and rests.
std::string LowScore(int notes) {
  std::string text = "4/4\r\n";
  for (int i = 0; i < notes; ++i) text += i % 4 == 3 ? "pomlka 1\r\n" : "C 0,5\r\n";
  return text;
}

std::string ScoreFile(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / ("melira-bench-" + name + ".txt");
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

ScoreDocument Loaded(const std::string& text) {
  ScoreDocument document;
  (void)ParseScore(text, document);
  return document;
}

StaffView ViewOf(int width) {
  StaffView view;
  view.width_twips = width;
  return view;
}

PictureCache& Pictures() {
  static PictureCache pictures(QStringLiteral(MELIRA_SOURCE_DIR));
  return pictures;
}

void ScoreSizes(benchmark::internal::Benchmark* b) { b->Arg(64)->Arg(2000)->Arg(32767); }

void BM_ReadScore(benchmark::State& state) {
  const std::string path = ScoreFile("read", MixedScore(static_cast<int>(state.range(0))));
  ScoreDocument document;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadScoreFile(path, document).ok());
  }
}
BENCHMARK(BM_ReadScore)->Apply(ScoreSizes)->Unit(benchmark::kMicrosecond);

// The floor for a reader: the same bytes cut into lines, each kept as a
// string, and nothing else.
void BM_BareLineSplit(benchmark::State& state) {
  const std::string text = MixedScore(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::string> lines;
    std::string_view rest = text;
    std::string_view line;
    while (NextLine(rest, line)) lines.emplace_back(line);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_BareLineSplit)->Apply(ScoreSizes)->Unit(benchmark::kMicrosecond);

void BM_WriteScore(benchmark::State& state) {
  const ScoreDocument document = Loaded(MixedScore(static_cast<int>(state.range(0))));
  const std::string path = ScoreFile("write", "");
  for (auto _ : state) {
    benchmark::DoNotOptimize(WriteScoreFile(document, path).ok());
  }
}
BENCHMARK(BM_WriteScore)->Apply(ScoreSizes)->Unit(benchmark::kMicrosecond);

void BM_Layout(benchmark::State& state) {
  const ScoreDocument document = Loaded(MixedScore(static_cast<int>(state.range(0))));
  const StaffView view = ViewOf(static_cast<int>(state.range(1)));
  for (auto _ : state) {
    const StaffPicture staff = LayoutStaff(document, view);
    benchmark::DoNotOptimize(staff.pictures.UpperBound());
  }
}
BENCHMARK(BM_Layout)
    ->ArgsProduct({{64, 2000, 32767}, {kDefaultWidth, kWideWidth}})
    ->Unit(benchmark::kMicrosecond);

// The strip of a 900-pixel window painted at a zoom in percent: the
// pictures at 100 %, the vector artwork at 400 %.
void BM_PaintStaff(benchmark::State& state) {
  const ScoreDocument document = Loaded(MixedScore(static_cast<int>(state.range(0))));
  const double zoom = static_cast<double>(state.range(1)) / 100;
  const StaffPicture staff =
      LayoutStaff(document, ViewOf(static_cast<int>(TwipsFromPixels(900, zoom))));
  Pictures().Prepare(staff);
  QImage image(900, PixelsFromTwips(1770, zoom), QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    PaintStaff(painter, image.rect(), staff, Pictures(), zoom);
  }
}
BENCHMARK(BM_PaintStaff)
    ->ArgsProduct({{64, 2000, 32767}, {100, 400}})
    ->Unit(benchmark::kMicrosecond);

// The engraved pages of a melody laid out and written as an export does, to
// disk: 0 PDF, 1 SVG, 2 PNG at 150 dpi (a file per page).
void BM_ExportPages(benchmark::State& state) {
  const ScoreDocument document = Loaded(MixedScore(static_cast<int>(state.range(0))));
  static constexpr PageFormat kFormats[] = {PageFormat::kPdf, PageFormat::kSvg, PageFormat::kPng};
  static constexpr const char* kSuffixes[] = {".pdf", ".svg", ".png"};
  const auto format = static_cast<std::size_t>(state.range(1));
  const QString path =
      QString::fromStdString(ScoreFile("export", "")) + QLatin1String(kSuffixes[format]);
  std::size_t page_count = 0;
  for (auto _ : state) {
    PageView view;
    view.title = "Melodie";
    const PagePicture pages = LayoutPages(document, view);
    page_count = pages.pages.size();
    if (!ExportPages(pages, path, kFormats[format]).ok()) {
      state.SkipWithError("the export failed");
      break;
    }
  }
  // A PNG file a page: a hundred of them are not left behind.
  if (kFormats[format] == PageFormat::kPng) {
    for (const QString& file : PngPagePaths(path, static_cast<int>(page_count))) QFile::remove(file);
  }
}
BENCHMARK(BM_ExportPages)
    ->ArgsProduct({{64, 2000, 32767}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// The outlines' first ask: every symbol and picture turned from the
// compiled tables into paths; beside drawing the symbols with Qt's path
// operations, as the build does once.
void BM_OutlinesFromTables(benchmark::State& state) {
  for (auto _ : state) {
    for (const BakedOutline& outline : kBakedSymbols) benchmark::DoNotOptimize(PathOf(outline));
    for (const BakedOutline& outline : kBakedPictures) benchmark::DoNotOptimize(PathOf(outline));
  }
}
BENCHMARK(BM_OutlinesFromTables)->Unit(benchmark::kMicrosecond);

void BM_DrawSymbols(benchmark::State& state) {
  for (auto _ : state) {
    for (std::size_t i = 0; i < kSymbolCount; ++i) {
      benchmark::DoNotOptimize(DrawSymbol(static_cast<Symbol>(i)));
    }
  }
}
BENCHMARK(BM_DrawSymbols)->Unit(benchmark::kMillisecond);

// The melody in the formats other programs read: 0 MIDI, 1 MusicXML; and
// MusicXML read back.
void BM_ExchangeExport(benchmark::State& state) {
  const ScoreDocument document = Loaded(MixedScore(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    if (state.range(1) == 0) {
      benchmark::DoNotOptimize(MidiFileBytes(document, {}).size());
    } else {
      benchmark::DoNotOptimize(MusicXmlOf(document, "Melodie").xml.size());
    }
  }
}
BENCHMARK(BM_ExchangeExport)
    ->ArgsProduct({{64, 2000, 32767}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Quarters of every pitch, which no bar line splits: the file holds as many
// notes as the melody has entries.
void BM_MusicXmlImport(benchmark::State& state) {
  ScoreDocument document;
  document.time_signature = "4/4";
  for (int i = 0; i < state.range(0); ++i) {
    document.entries.push_back(
        {std::string(kPitchNames[static_cast<std::size_t>(i) % kPitchNames.size()]), "1"});
  }
  const std::string xml = MusicXmlOf(document, "Melodie").xml;
  for (auto _ : state) {
    const MusicXmlImport melody = ReadMusicXml(xml, false);
    if (!melody.issues.empty()) {
      state.SkipWithError("the melody did not read back");
      break;
    }
  }
}
BENCHMARK(BM_MusicXmlImport)->Apply(ScoreSizes)->Unit(benchmark::kMillisecond);

// The melody rendered to audio as the WAV export and playback hear it, on
// the piano and the choir (the heaviest preset); "x_real_time" is how many
// times faster than the melody lasts at 90 a minute.
void BM_RenderAudio(benchmark::State& state) {
  const ScoreDocument document = Loaded(MixedScore(static_cast<int>(state.range(0))));
  SynthesizerResult made = Synthesizer::Create(DebianSoundFonts());
  if (!made.synthesizer) {
    state.SkipWithError("no General MIDI SoundFont installed");
    return;
  }
  const PlaybackSettings settings{.tempo_bpm = 90, .program = static_cast<int>(state.range(1))};
  std::vector<float> samples(2 * 4096);
  std::int64_t frames = 0;
  for (auto _ : state) {
    MelodyRenderer renderer(*made.synthesizer, PerformanceOf(document), settings);
    while (renderer.Render(samples.data(), samples.data() + 1, 4096, 2) > 0) {
    }
    frames = renderer.total_frames();
  }
  state.counters["x_real_time"] = benchmark::Counter(
      static_cast<double>(frames) / Synthesizer::kSampleRate * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderAudio)->ArgsProduct({{2000}, {0, 52}})->Unit(benchmark::kMillisecond);

// Applying an edit to a document of the most entries and undoing it: 0
// inserts the last entry at the front, 1 transposes by a semitone.
void BM_EditAndUndo(benchmark::State& state) {
  const bool insert = state.range(0) == 0;
  ScoreDocument document = Loaded(LowScore(insert ? kMaxEntries - 1 : kMaxEntries));
  const Edit edit = insert ? Edit{InsertEntry{0, {"D", "1"}}} : Edit{Transpose{1}};
  for (auto _ : state) {
    const auto inverse = Apply(edit, document);
    if (!inverse || !Apply(*inverse, document)) {
      state.SkipWithError("the edit did not apply");
      break;
    }
  }
}
BENCHMARK(BM_EditAndUndo)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The editor window with a score opened through its own command.
struct OpenEditor {
  testing::ScriptedFileDialog dialog;
  testing::ScriptedPrompts prompts;
  std::unique_ptr<MainWindow> window;

  explicit OpenEditor(const std::string& text) {
    window = std::make_unique<MainWindow>(dialog, prompts, QStringLiteral(MELIRA_SOURCE_DIR));
    window->show();
    window->loadFile(QString::fromStdString(ScoreFile("editor", text)));
  }
  QWidget* staff() const { return window->centralWidget(); }
};

void BM_ScrollStep(benchmark::State& state) {
  OpenEditor editor(MixedScore(static_cast<int>(state.range(0))));
  QScrollBar* scroll = editor.window->scrollBar();
  int step = 1;
  for (auto _ : state) {
    if (scroll->value() == scroll->maximum() || (step < 0 && scroll->value() == scroll->minimum())) {
      step = -step;
    }
    scroll->setValue(scroll->value() + step);
    editor.staff()->repaint();
  }
}
BENCHMARK(BM_ScrollStep)->Apply(ScoreSizes)->Unit(benchmark::kMicrosecond);

// One undoable step over the whole melody; undoing it is not timed.
void BM_Transpose(benchmark::State& state) {
  OpenEditor editor(LowScore(static_cast<int>(state.range(0))));
  const auto steps = QString::number(state.range(1));
  for (auto _ : state) {
    editor.prompts.replies.enqueue(steps);
    editor.window->transpose();
    state.PauseTiming();
    if (!editor.window->undoStack().canUndo()) {
      state.SkipWithError("a transposition was blocked");
      break;
    }
    editor.window->undoStack().undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Transpose)
    ->ArgsProduct({{64, 2000, 32767}, {1, 23}})
    ->Unit(benchmark::kMicrosecond);

// The first entry turned into a rest by the mouse; undoing it is not timed.
void BM_MouseEditRest(benchmark::State& state) {
  OpenEditor editor(MixedScore(static_cast<int>(state.range(0))));
  editor.window->findChild<QAction*>(QStringLiteral("edit_del"))->trigger();
  for (auto _ : state) {
    editor.window->releaseOverStaff(900);
    state.PauseTiming();
    if (!editor.window->undoStack().canUndo()) {
      state.SkipWithError("the release made no rest");
      break;
    }
    editor.window->undoStack().undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MouseEditRest)->Apply(ScoreSizes)->Unit(benchmark::kMicrosecond);

// Selecting the first entry and then none, the entry's line `range(0)`
// bytes long: the status bar describes it, quoted short and cut to its
// width, whatever the line's length.
void BM_SelectLongLine(benchmark::State& state) {
  OpenEditor editor("4/4\r\n" + std::string(static_cast<std::size_t>(state.range(0)), 'x') +
                    " 1\r\nC 1\r\n");
  QAction* first = editor.window->findChild<QAction*>(QStringLiteral("select_first"));
  QAction* none = editor.window->findChild<QAction*>(QStringLiteral("select_none"));
  for (auto _ : state) {
    first->trigger();
    editor.window->statusBar()->repaint();
    none->trigger();
  }
}
BENCHMARK(BM_SelectLongLine)->Arg(40)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace melira

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform warns at every window shown; keep the table clean.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && !message.contains("propagateSizeHints")) {
      std::fprintf(stderr, "%s\n", qPrintable(message));
    }
  });
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
