#ifndef MELIRA_SOUND_AUDIO_OUTPUT_H_
#define MELIRA_SOUND_AUDIO_OUTPUT_H_

#include <functional>
#include <memory>

namespace melira {

// Fills `frames` frames of left and right samples (one float each, full
// scale +-1), every one of them.
using SampleSource = std::function<void(float* left, float* right, int frames)>;

// Where playback's samples go: the sound device, or in tests a stand-in.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Begins pulling samples from `source` at Synthesizer::kSampleRate, from
  // a thread of the output's own. False when no device could be opened;
  // `source` is not called then.
  virtual bool Start(SampleSource source) = 0;
  // Once it returns, `source` is not called again. Safe to call twice.
  virtual void Stop() = 0;
};

// The sound device through FluidSynth's audio drivers: PulseAudio (which
// PipeWire also serves), then ALSA, then OSS, the first that opens.
std::unique_ptr<AudioOutput> SoundDeviceOutput();

}  // namespace melira

#endif  // MELIRA_SOUND_AUDIO_OUTPUT_H_
