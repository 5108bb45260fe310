#ifndef MELIRA_SOUND_SYNTHESIZER_H_
#define MELIRA_SOUND_SYNTHESIZER_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace melira {

// The SoundFonts looked for, in order: the larger General MIDI set from
// Debian's fluid-soundfont-gm when it is installed, the small one from
// timgm6mb-soundfont, and whatever the system chose as its default.
const std::vector<std::string>& DebianSoundFonts();

// Why no synthesizer could be made.
enum class SynthesizerFault {
  kNone,
  kNoSynthesizer,        // FluidSynth itself is not installed
  kNoSoundFont,          // none of the candidates exists
  kSoundFontUnreadable,  // the first one that exists could not be loaded
};

class Synthesizer;

struct SynthesizerResult {
  std::unique_ptr<Synthesizer> synthesizer;  // null when fault is set
  SynthesizerFault fault = SynthesizerFault::kNone;
  std::string soundfont;  // the path tried, empty when none exists
};

// A General MIDI synthesizer (FluidSynth) with one SoundFont, playing one
// voice on one channel, stereo at kSampleRate, without reverb or chorus so
// that a rest is silent once the note before has faded. FluidSynth's own
// messages are kept off stderr; its faults come back as values.
class Synthesizer {
 public:
  static constexpr int kSampleRate = 44100;

  // Loads the first of `soundfonts` that exists. The samples are read as
  // the presets in use need them, so even a large SoundFont opens quickly.
  static SynthesizerResult Create(const std::vector<std::string>& soundfonts);

  ~Synthesizer();
  Synthesizer(const Synthesizer&) = delete;
  Synthesizer& operator=(const Synthesizer&) = delete;

  // Silences everything at once and selects General MIDI `program`
  // (0..127, outside the nearer end). FluidSynth renders blocks of
  // kBlockFrames and a note begins with the first block rendered after it;
  // Reset also ends the block begun, so that from here on the same calls
  // give the same samples, and a note sounds at most kBlockFrames late.
  void Reset(int program);
  static constexpr int kBlockFrames = 64;
  void NoteOn(int key);
  void NoteOff(int key);
  // Renders `frames` frames: left samples at left[0], left[stride], ...,
  // right ones likewise; full scale is +-1.
  void Write(float* left, float* right, int frames, int stride);

  const std::string& soundfont() const { return soundfont_; }

 private:
  struct Instance;
  Synthesizer(std::unique_ptr<Instance> fluid, std::string soundfont);

  std::unique_ptr<Instance> fluid_;
  std::string soundfont_;
  // Frames written since the last block began.
  int into_block_ = 0;
};

}  // namespace melira

#endif  // MELIRA_SOUND_SYNTHESIZER_H_
