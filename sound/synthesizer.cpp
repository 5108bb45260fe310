/*
 * Wraps one FluidSynth synthesizer with one loaded SoundFont. Create picks the file, sets up
 * FluidSynth and returns either a ready synthesizer or a fault; later calls go through fluid_,
 * which owns the handles. Write counts frames in into_block_, and Reset uses that count to get
 * back to a block boundary.
 */
#include "sound/synthesizer.h"

#include "sound/fluidsynth_library.h"

#include <sys/stat.h>

#include <algorithm>

namespace melira {

const std::vector<std::string>& DebianSoundFonts() {
  static const std::vector<std::string> kPaths = {
      "/usr/share/sounds/sf2/FluidR3_GM.sf2",
      "/usr/share/sounds/sf2/TimGM6mb.sf2",
      "/usr/share/sounds/sf2/default-GM.sf2",
  };
  return kPaths;
}

// Owns both handles, either of which may still be null when Create gives up half way. The
// synthesizer is built on the settings, so it is deleted first.
struct Synthesizer::Instance {
  const FluidSynthLibrary& library;
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;

  ~Instance() {
    if (synth) library.delete_fluid_synth(synth);
    if (settings) library.delete_fluid_settings(settings);
  }
};

namespace {

// stat follows links, so a link to a regular file counts; a directory or a missing path does not.
bool IsRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

Synthesizer::Synthesizer(std::unique_ptr<Instance> fluid, std::string soundfont)
    : fluid_(std::move(fluid)), soundfont_(std::move(soundfont)) {}

// Defined here, where Instance is complete, because the unique_ptr has to delete it.
Synthesizer::~Synthesizer() = default;

SynthesizerResult Synthesizer::Create(const std::vector<std::string>& soundfonts) {
  SynthesizerResult result;
  const FluidSynthLibrary* library = FluidSynth();
  if (!library) {
    result.fault = SynthesizerFault::kNoSynthesizer;
    return result;
  }
  const auto found = std::find_if(soundfonts.begin(), soundfonts.end(), IsRegularFile);
  if (found == soundfonts.end()) {
    result.fault = SynthesizerFault::kNoSoundFont;
    return result;
  }
  // Set before loading, so a failed load still names its file; later candidates are not tried
  // then.
  result.soundfont = *found;

  // The temporary holds null handles, so its destructor frees nothing.
  auto fluid = std::make_unique<Instance>(Instance{*library});
  fluid->settings = library->new_fluid_settings();
  if (!fluid->settings) {
    result.fault = SynthesizerFault::kSoundFontUnreadable;
    return result;
  }
  // These have to be set before new_fluid_synth, which builds the synthesizer from them.
  library->fluid_settings_setnum(fluid->settings, "synth.sample-rate", kSampleRate);
  library->fluid_settings_setint(fluid->settings, "synth.reverb.active", 0);
  library->fluid_settings_setint(fluid->settings, "synth.chorus.active", 0);
  library->fluid_settings_setint(fluid->settings, "synth.dynamic-sample-loading", 1);
  // One voice of a melody: a single note at a time, loud enough alone.
  library->fluid_settings_setnum(fluid->settings, "synth.gain", 0.6);
  fluid->synth = library->new_fluid_synth(fluid->settings);
  // The loader behind FluidSynth complains on stderr about a file that is
  // no SoundFont at all; such a file is told apart first.
  if (!fluid->synth || !library->fluid_is_soundfont(found->c_str()) ||
      library->fluid_synth_sfload(fluid->synth, found->c_str(), 1) == FLUID_FAILED) {
    result.fault = SynthesizerFault::kSoundFontUnreadable;
    return result;
  }
  // make_unique could not reach the private constructor.
  result.synthesizer.reset(new Synthesizer(std::move(fluid), *found));
  // A fresh synthesizer starts its first note a little differently from one
  // that has been reset; resetting it at once makes every rendering alike.
  result.synthesizer->Reset(0);
  return result;
}

void Synthesizer::Reset(int program) {
  // The reset comes before the program change because it also puts the channels' programs back to
  // their defaults.
  fluid_->library.fluid_synth_system_reset(fluid_->synth);
  if (into_block_ > 0) {
    // After 100 frames into_block_ is 36, so 28 more are rendered and thrown away, and Write
    // brings the count back to 0. Both channels can share the buffer because nothing reads it.
    float rest[kBlockFrames];
    Write(rest, rest, kBlockFrames - into_block_, 1);
  }
  fluid_->library.fluid_synth_program_change(fluid_->synth, 0, std::clamp(program, 0, 127));
}

void Synthesizer::NoteOn(int key) { fluid_->library.fluid_synth_noteon(fluid_->synth, 0, key, 90); }

void Synthesizer::NoteOff(int key) { fluid_->library.fluid_synth_noteoff(fluid_->synth, 0, key); }

void Synthesizer::Write(float* left, float* right, int frames, int stride) {
  fluid_->library.fluid_synth_write_float(fluid_->synth, frames, left, 0, stride, right, 0, stride);
  into_block_ = (into_block_ + frames) % kBlockFrames;
}

}  // namespace melira
