// Speed of the editor's paths at 64, 2000 and 32767 notes. Run with
//   bash build.sh bench
// Compare within one run: redraw and scroll with 32767 notes against 64,
// reading against the bare line split, transposition against reading.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "display/note_rendering.h"
#include "display/staff.h"
#include "display/twips.h"
#include "score/lines.h"
#include "score/score_file.h"
#include "score/vocabulary.h"
#include "tests/scripted_dialogs.h"
#include "window/form1.h"
#include "window/picture_cache.h"
#include "window/staff_widget.h"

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

ScoreModel Loaded(const std::string& text) {
  ScoreModel score;
  (void)ParseScore(text, score);
  score.FirstVisible = 1;
  return score;
}

PictureCache& Pictures() {
  static PictureCache pictures(QStringLiteral(MELIRA_SOURCE_DIR));
  return pictures;
}

void ScoreSizes(benchmark::internal::Benchmark* b) { b->Arg(64)->Arg(2000)->Arg(32767); }

void BM_ReadScore(benchmark::State& state) {
  const std::string path = ScoreFile("read", MixedScore(static_cast<int>(state.range(0))));
  ScoreModel score;
  for (auto _ : state) {
    benchmark::DoNotOptimize(File_Readfile(score, path).ok());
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
  const ScoreModel score = Loaded(MixedScore(static_cast<int>(state.range(0))));
  const std::string path = ScoreFile("write", "");
  for (auto _ : state) {
    benchmark::DoNotOptimize(File_Writefile(score, path).ok());
  }
}
BENCHMARK(BM_WriteScore)->Apply(ScoreSizes)->Unit(benchmark::kMicrosecond);

void BM_Redraw(benchmark::State& state) {
  ScoreModel score = Loaded(MixedScore(static_cast<int>(state.range(0))));
  const int width = static_cast<int>(state.range(1));
  StaffPicture staff;
  DrawLines(staff, width);
  for (auto _ : state) {
    DrawNoty(score, staff, Pictures(), width);
    benchmark::DoNotOptimize(staff.pictures.UpperBound());
  }
}
BENCHMARK(BM_Redraw)
    ->ArgsProduct({{64, 2000, 32767}, {kDefaultWidth, kWideWidth}})
    ->Unit(benchmark::kMicrosecond);

void BM_PaintStaff(benchmark::State& state) {
  ScoreModel score = Loaded(MixedScore(static_cast<int>(state.range(0))));
  StaffPicture staff;
  DrawLines(staff, kDefaultWidth);
  DrawNoty(score, staff, Pictures(), kDefaultWidth);
  StaffWidget widget(staff, Pictures());
  widget.resize(900, 118);
  QImage image(widget.size(), QImage::Format_RGB32);
  for (auto _ : state) widget.render(&image);
}
BENCHMARK(BM_PaintStaff)->Apply(ScoreSizes)->Unit(benchmark::kMicrosecond);

// The editor window with a score opened through its own command.
struct OpenEditor {
  testing::ScriptedFileDialog dialog;
  testing::ScriptedPrompts prompts;
  std::unique_ptr<Form1> form;

  explicit OpenEditor(const std::string& text) {
    form = std::make_unique<Form1>(dialog, prompts, QStringLiteral(MELIRA_SOURCE_DIR));
    form->show();
    dialog.answers.enqueue(QString::fromStdString(ScoreFile("editor", text)));
    form->file_open_Click();
  }
  QWidget* staff() const { return form->centralWidget(); }
};

void BM_ScrollStep(benchmark::State& state) {
  OpenEditor editor(MixedScore(static_cast<int>(state.range(0))));
  QScrollBar* scroll = editor.form->HScroll1();
  int step = 1;
  for (auto _ : state) {
    if (scroll->value() == scroll->maximum() || (step < 0 && scroll->value() == 1)) step = -step;
    scroll->setValue(scroll->value() + step);
    editor.staff()->repaint();
  }
}
BENCHMARK(BM_ScrollStep)->Apply(ScoreSizes)->Unit(benchmark::kMicrosecond);

void BM_Transpose(benchmark::State& state) {
  OpenEditor editor(LowScore(static_cast<int>(state.range(0))));
  const auto steps = QString::number(state.range(1));
  for (auto _ : state) {
    editor.prompts.replies.enqueue(steps);
    editor.form->edit_trans_Click();
    state.PauseTiming();
    editor.prompts.replies.enqueue(QString::number(-state.range(1)));
    editor.form->edit_trans_Click();
    state.ResumeTiming();
  }
  if (!editor.prompts.messages.isEmpty()) state.SkipWithError("a transposition was blocked");
}
BENCHMARK(BM_Transpose)
    ->ArgsProduct({{64, 2000, 32767}, {1, 23}})
    ->Unit(benchmark::kMicrosecond);

void BM_MouseEditRest(benchmark::State& state) {
  OpenEditor editor(MixedScore(static_cast<int>(state.range(0))));
  editor.form->edit_del_Click();
  for (auto _ : state) editor.form->Form_MouseUp(900);
}
BENCHMARK(BM_MouseEditRest)->Apply(ScoreSizes)->Unit(benchmark::kMicrosecond);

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
