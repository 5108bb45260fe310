/*
 * Plays a sample source through a FluidSynth audio driver, whose own thread calls Fill, which
 * passes the device's buffers to the stored source. Start tries the drivers in turn and keeps the
 * settings and driver of the one that opens; Stop releases both.
 */
#include "sound/audio_output.h"

#include "sound/fluidsynth_library.h"
#include "sound/synthesizer.h"

namespace melira {
namespace {

class FluidSynthOutput : public AudioOutput {
 public:
  ~FluidSynthOutput() override { Stop(); }

  bool Start(SampleSource source) override {
    // The old driver's thread must be gone before source_ is replaced below, since Fill calls it
    // without a lock.
    Stop();
    library_ = FluidSynth();
    if (!library_) return false;
    source_ = std::move(source);
    for (const char* driver : {"pulseaudio", "alsa", "oss"}) {
      settings_ = library_->new_fluid_settings();
      if (!settings_) return false;
      library_->fluid_settings_setstr(settings_, "audio.driver", driver);
      library_->fluid_settings_setnum(settings_, "synth.sample-rate", Synthesizer::kSampleRate);
      // The callback may run before this call returns, so source_ has to be in place already.
      driver_ = library_->new_fluid_audio_driver2(settings_, &FluidSynthOutput::Fill, this);
      if (driver_) return true;
      library_->delete_fluid_settings(settings_);
      settings_ = nullptr;
    }
    return false;
  }

  void Stop() override {
    // Deleting the driver ends its thread; the callback has returned by then.
    if (driver_) library_->delete_fluid_audio_driver(driver_);
    // The driver was made from these settings, so they are freed after it.
    if (settings_) library_->delete_fluid_settings(settings_);
    driver_ = nullptr;
    settings_ = nullptr;
  }

 private:
  static int Fill(void* data, int frames, int /*effects*/, float* /*effects*/[], int outputs,
                  float* out[]) {
    if (outputs < 2) return FLUID_FAILED;
    static_cast<FluidSynthOutput*>(data)->source_(out[0], out[1], frames);
    return FLUID_OK;
  }

  SampleSource source_;
  const FluidSynthLibrary* library_ = nullptr;
  fluid_settings_t* settings_ = nullptr;
  fluid_audio_driver_t* driver_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioOutput> SoundDeviceOutput() { return std::make_unique<FluidSynthOutput>(); }

}  // namespace melira
