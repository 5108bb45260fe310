// What the synthesizer plays, measured in its samples: each note where its
// onset falls at the tempo, at its pitch, and silence where the melody
// rests. Playback and the audio export both play through this renderer.

#include "sound/melody_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "music/performance.h"

namespace melira {
namespace {

constexpr double kRate = Synthesizer::kSampleRate;

std::unique_ptr<Synthesizer> MakeSynthesizer() {
  SynthesizerResult made = Synthesizer::Create(DebianSoundFonts());
  EXPECT_EQ(made.fault, SynthesizerFault::kNone)
      << "no General MIDI SoundFont (Debian package timgm6mb-soundfont)";
  return std::move(made.synthesizer);
}

// The left channel of the whole rendering.
std::vector<float> Render(Synthesizer& synthesizer, const ScoreDocument& document,
                          const PlaybackSettings& settings) {
  MelodyRenderer renderer(synthesizer, PerformanceOf(document), settings);
  std::vector<float> left(static_cast<std::size_t>(renderer.total_frames()));
  std::vector<float> right(left.size());
  // Pieces of an odd size, as a sound device asks for them.
  for (std::size_t done = 0; done < left.size();) {
    done += static_cast<std::size_t>(renderer.Render(left.data() + done, right.data() + done, 333, 1));
  }
  return left;
}

double Rms(const std::vector<float>& samples, double from_seconds, double to_seconds) {
  const auto from = static_cast<std::size_t>(from_seconds * kRate);
  const auto to = std::min(samples.size(), static_cast<std::size_t>(to_seconds * kRate));
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

// The fundamental of a steady stretch, by YIN's cumulative mean normalised
// difference: the first lag below the threshold, refined by a parabola.
double Frequency(const std::vector<float>& samples, double from_seconds) {
  const auto start = static_cast<std::size_t>(from_seconds * kRate);
  constexpr int kWindow = 2048;
  const int max_lag = static_cast<int>(kRate / 150);  // nothing lower than ~D3 sounds
  std::vector<double> difference(static_cast<std::size_t>(max_lag) + 2, 0);
  for (int lag = 1; lag <= max_lag + 1; ++lag) {
    for (int i = 0; i < kWindow; ++i) {
      const double d = double(samples[start + i]) - samples[start + i + lag];
      difference[lag] += d * d;
    }
  }
  double running = 0;
  std::vector<double> normalised(difference.size(), 1);
  for (int lag = 1; lag <= max_lag + 1; ++lag) {
    running += difference[lag];
    normalised[lag] = difference[lag] * lag / running;
  }
  for (int lag = 2; lag <= max_lag; ++lag) {
    if (normalised[lag] < 0.15 && normalised[lag] <= normalised[lag + 1]) {
      const double a = normalised[lag - 1], b = normalised[lag], c = normalised[lag + 1];
      const double shift = (a - c) / (2 * (a - 2 * b + c));
      return kRate / (lag + (std::isfinite(shift) ? shift : 0));
    }
  }
  return 0;
}

// Where entry `index` begins to sound: the first sample where the melody
// differs from the same melody with that entry made a rest, both rendered
// by a fresh synthesizer (`samples` too). Nothing else differs, so this
// finds the onset even where the note before still rings.
double OnsetOf(const ScoreDocument& document, int index, const std::vector<float>& samples,
               const PlaybackSettings& settings) {
  ScoreDocument without = document;
  without.entries[static_cast<std::size_t>(index)].pitch = "pomlka";
  const std::vector<float> other = Render(*MakeSynthesizer(), without, settings);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] != other[i]) return double(i) / kRate;
  }
  return -1;
}

double Cents(double frequency, int key) {
  return 1200 * std::log2(frequency / (440 * std::pow(2, (key - 69) / 12.0)));
}

struct Heard {
  int entry;
  double onset;  // seconds
  int key;
};

// The table of each case: the melody, the tempo, and the notes it must
// sound; rests are checked for silence from 0.3 s after they begin (the
// piano's release has faded by 40 dB then) to their end.
struct Case {
  const char* name;
  ScoreDocument document;
  PlaybackSettings settings;
  std::vector<Heard> notes;
  std::vector<std::pair<double, double>> rests;
};

TEST(MelodyRenderer, NotesSoundAtTheirOnsetAndPitchAndRestsAreSilent) {
  const std::vector<Case> cases = {
      {"scale at 120 on the flute",
       {"4/4",
        {{"C", "1"}, {"D", "1"}, {"E", "1"}, {"F", "1"}, {"G", "1"}, {"A", "1"}, {"H", "1"},
         {"c", "1"}},
        false},
       {.tempo_bpm = 120, .program = 73},
       {{0, 0.0, 60}, {1, 0.5, 62}, {2, 1.0, 64}, {3, 1.5, 65}, {4, 2.0, 67}, {5, 2.5, 69},
        {6, 3.0, 71}, {7, 3.5, 72}},
       {}},
      // Dotted and eighth lengths at 90 (2/3 s a beat), an unknown pitch
      // that is skipped and sounds nothing, rests of a beat and more.
      {"melody with rests at 90 on the piano",
       {"3/4",
        {{"g", "1,5"}, {"fis", "0,5"}, {"pomlka", "2"}, {"x", "1"}, {"Cis", "0,5"},
         {"pomlka", "1"}, {"h", "3"}},
        false},
       {.tempo_bpm = 90, .program = 0},
       {{0, 0.0, 79}, {1, 1.0, 78}, {4, 3.0 + 1.0 / 3, 61}, {6, 4.0 + 1.0 / 3, 83}},
       {{1.0 + 1.0 / 3, 2.0 + 2.0 / 3}, {2.0 + 2.0 / 3, 3.0 + 1.0 / 3}, {3.0 + 2.0 / 3, 4.0 + 1.0 / 3}}},
  };
  ASSERT_TRUE(MakeSynthesizer());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> samples = Render(*MakeSynthesizer(), c.document, c.settings);
    double loudest = 0;
    for (const Heard& note : c.notes) {
      const double onset = OnsetOf(c.document, note.entry, samples, c.settings);
      EXPECT_NEAR(onset, note.onset, 0.010) << "key " << note.key;
      const double frequency = Frequency(samples, note.onset + 0.08);
      EXPECT_LT(std::abs(Cents(frequency, note.key)), 50) << "key " << note.key << ": " << frequency;
      loudest = std::max(loudest, Rms(samples, note.onset, note.onset + 0.2));
    }
    for (const auto& [from, to] : c.rests) {
      EXPECT_LT(Rms(samples, from + 0.3, to), loudest / 100) << "rest at " << from;
    }
  }
}

TEST(MelodyRenderer, FramesFollowTheTempoWithoutDrift) {
  const std::unique_ptr<Synthesizer> synthesizer = MakeSynthesizer();
  ASSERT_TRUE(synthesizer);
  // A third of a beat cannot be held, so each note's frame is rounded from
  // its exact onset, never summed from rounded lengths.
  const ScoreDocument thirds{"4/4", std::vector<Entry>(3000, Entry{"C", "0,333333"}), false};
  MelodyRenderer renderer(*synthesizer, PerformanceOf(thirds), {.tempo_bpm = 137});
  EXPECT_EQ(renderer.FrameAt(3000 * 333333), std::llround(3000 * 0.333333 * 60 / 137 * kRate));
  EXPECT_EQ(renderer.total_frames(), renderer.FrameAt(3000 * 333333) + MelodyRenderer::kReleaseFrames);
  // Each entry is reported as sounding from its own frame on.
  EXPECT_EQ(renderer.EntryAt(renderer.FrameAt(1500 * 333333LL)), 1500);
  EXPECT_EQ(renderer.EntryAt(renderer.FrameAt(1500 * 333333LL) - 1), 1499);
  EXPECT_EQ(renderer.EntryAt(renderer.FrameAt(3000 * 333333LL)), std::nullopt);
}

TEST(MelodyRenderer, TempoOutsideTheOfferedRangeIsTakenAtItsEnd) {
  const std::unique_ptr<Synthesizer> synthesizer = MakeSynthesizer();
  ASSERT_TRUE(synthesizer);
  const std::vector<PerformedEntry> one_beat = {{0, 0, kMicroBeatsPerBeat, 60}};
  for (const auto& [tempo, frames] : std::vector<std::pair<int, std::int64_t>>{
           {0, 66150}, {-5, 66150}, {40, 66150}, {240, 11025}, {INT_MAX, 11025}}) {
    EXPECT_EQ(MelodyRenderer(*synthesizer, one_beat, {.tempo_bpm = tempo}).FrameAt(kMicroBeatsPerBeat),
              frames)
        << tempo;
  }
}

TEST(Synthesizer, MissingOrBrokenSoundFontIsAFaultNotACrash) {
  EXPECT_EQ(Synthesizer::Create({"/nonexistent/a.sf2", "/nonexistent/b.sf2"}).fault,
            SynthesizerFault::kNoSoundFont);
  EXPECT_EQ(Synthesizer::Create({"/nonexistent/a.sf2", "/etc/hostname"}).fault,
            SynthesizerFault::kSoundFontUnreadable);
  EXPECT_EQ(Synthesizer::Create({"/nonexistent/a.sf2", "/etc/hostname"}).soundfont, "/etc/hostname");
}

}  // namespace
}  // namespace melira
