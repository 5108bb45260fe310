// The audio export: a WAV file that players read, holding exactly the
// samples the renderer gives, and refusing what a WAV file cannot hold.

#include "sound/wav_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "music/performance.h"
#include "test_files.h"

namespace melira {
namespace {

std::unique_ptr<Synthesizer> MakeSynthesizer() {
  SynthesizerResult made = Synthesizer::Create(DebianSoundFonts());
  // EXPECT rather than ASSERT: the fatal macros return without a value and so do not compile in a
  // function that has a result.
  EXPECT_EQ(made.fault, SynthesizerFault::kNone)
      << "no General MIDI SoundFont (Debian package timgm6mb-soundfont)";
  return std::move(made.synthesizer);
}

// Reads `count` bytes, at most four, as a little-endian number by starting at the last one: 44 AC
// 00 00 (hex) gives 0xAC44, 44100. The cast to an unsigned byte keeps a negative char from setting
// the higher bits.
std::uint32_t Little(const std::string& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// 1 + 0.5 + 1.5 beats make 3 in all; the expected number of frames below rests on this sum.
const ScoreDocument kMelody{"3/4", {{"E", "1"}, {"pomlka", "0,5"}, {"g", "1,5"}}, false};

TEST(WavFile, HeaderAndSamplesAreWhatTheRendererGives) {
  testing::TempDir dir;
  const std::string path = dir / "melody.wav";
  const PlaybackSettings settings{.tempo_bpm = 100, .program = 73};
  const std::unique_ptr<Synthesizer> writing = MakeSynthesizer();
  MelodyRenderer written(*writing, PerformanceOf(kMelody), settings);
  std::vector<std::int64_t> reported;
  const AudioExportResult result = WriteWavFile(written, path, [&](std::int64_t done, std::int64_t) {
    reported.push_back(done);
    return true;
  });
  ASSERT_EQ(result.fault, AudioFault::kNone);

  const std::string bytes = testing::ReadBytes(path);
  const std::int64_t frames = written.total_frames();
  // At 100 beats a minute a beat lasts 0.6 s, so 3 beats take 79380 frames; one more second of
  // 44100 follows the melody, 123480 in all.
  EXPECT_EQ(frames, std::llround(3 * 0.6 * 44100) + 44100);
  // A header of 44 bytes, then 4 bytes a frame: two channels of 16 bits.
  ASSERT_EQ(bytes.size(), 44 + 4 * static_cast<std::size_t>(frames));
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  // The RIFF size leaves out the tag and the size field themselves, 8 bytes.
  EXPECT_EQ(Little(bytes, 4, 4), bytes.size() - 8);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Little(bytes, 20, 2), 1u);      // PCM
  EXPECT_EQ(Little(bytes, 22, 2), 2u);      // stereo
  EXPECT_EQ(Little(bytes, 24, 4), 44100u);  // rate
  EXPECT_EQ(Little(bytes, 28, 4), 44100u * 4);
  EXPECT_EQ(Little(bytes, 34, 2), 16u);
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(Little(bytes, 40, 4), bytes.size() - 44);
  // Progress is reported before the first frame and again when all are done.
  EXPECT_EQ(reported.front(), 0);
  EXPECT_EQ(reported.back(), frames);

  // The same melody rendered again, as playback does, gives the same samples.
  const std::unique_ptr<Synthesizer> playing = MakeSynthesizer();
  // Uses a synthesizer of its own, so that nothing left over from the first rendering can affect
  // the samples.
  MelodyRenderer played(*playing, PerformanceOf(kMelody), settings);
  std::vector<float> left(static_cast<std::size_t>(frames)), right(left.size());
  played.Render(left.data(), right.data(), static_cast<int>(frames), 1);
  std::size_t differing = 0;
  double loudest = 0;
  for (std::size_t i = 0; i < left.size(); ++i) {
    // Frame i starts at 44 + 4 * i with its left sample, the only channel compared. The cast
    // restores the sign: 0xFFFF is -1.
    const auto sample = static_cast<std::int16_t>(Little(bytes, 44 + 4 * i, 2));
    // Counted instead of expected one by one, so that a mismatch gives one failure and not
    // thousands.
    differing += sample != static_cast<std::int16_t>(std::lround(left[i] * 32767.0f));
    loudest = std::max(loudest, std::abs(double(sample)));
  }
  EXPECT_EQ(differing, 0u);
  // Two silent renderings would also be equal; this makes sure that something sounds.
  EXPECT_GT(loudest, 1000);
}

TEST(WavFile, WhatCannotBeWrittenLeavesTheOldFile) {
  testing::TempDir dir;
  const std::string path = dir / "old.wav";
  testing::WriteBytes(path, "old");
  // Ten notes of 999'999 beats at 40 a minute: some 475 years.
  const ScoreDocument endless{"4/4", std::vector<Entry>(10, Entry{"C", "999999"}), false};
  const std::unique_ptr<Synthesizer> synthesizer = MakeSynthesizer();

  MelodyRenderer too_long(*synthesizer, PerformanceOf(endless), {.tempo_bpm = 40});
  EXPECT_EQ(WriteWavFile(too_long, path).fault, AudioFault::kTooLong);

  MelodyRenderer cancelled(*synthesizer, PerformanceOf(kMelody), {});
  int asked = 0;
  // The callback agrees once and refuses at its second call, so the export is stopped under way
  // and not before it starts.
  EXPECT_EQ(WriteWavFile(cancelled, path, [&](std::int64_t, std::int64_t) { return ++asked < 2; })
                .fault,
            AudioFault::kCancelled);
  // Checked after both failed exports: neither may have touched the file that was there.
  EXPECT_EQ(testing::ReadBytes(path), "old");

  MelodyRenderer nowhere(*synthesizer, PerformanceOf(kMelody), {});
  // The folder "missing" is never created. The result names the kind of fault, and its file status
  // the precise reason.
  const AudioExportResult missing_folder = WriteWavFile(nowhere, dir / "missing/x.wav");
  EXPECT_EQ(missing_folder.fault, AudioFault::kFile);
  EXPECT_EQ(missing_folder.file.fault(), FileFault::kNotFound);
}

}  // namespace
}  // namespace melira
