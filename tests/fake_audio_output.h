#ifndef MELIRA_TESTS_FAKE_AUDIO_OUTPUT_H_
#define MELIRA_TESTS_FAKE_AUDIO_OUTPUT_H_

#include <memory>
#include <vector>

#include "sound/audio_output.h"

namespace melira::testing {

// A sound device the test drives: it takes samples only when told to, and
// can refuse to open. The outputs a factory makes share one state, so the
// test keeps hold of it while the playback owns the output.
struct FakeDevice {
  bool refuses = false;
  bool open = false;
  int opened = 0;
  SampleSource source;
  std::vector<float> heard;  // the left channel of all that was pulled

  // Takes `frames` frames from the playback, as the device's thread would.
  void Pull(int frames) {
    if (!open) return;
    std::vector<float> left(static_cast<std::size_t>(frames)), right(left.size());
    source(left.data(), right.data(), frames);
    heard.insert(heard.end(), left.begin(), left.end());
  }
};

class FakeOutput : public AudioOutput {
 public:
  explicit FakeOutput(std::shared_ptr<FakeDevice> device) : device_(std::move(device)) {}
  bool Start(SampleSource source) override {
    if (device_->refuses) return false;
    device_->source = std::move(source);
    device_->open = true;
    ++device_->opened;
    return true;
  }
  void Stop() override {
    device_->open = false;
    device_->source = nullptr;
  }

 private:
  std::shared_ptr<FakeDevice> device_;
};

inline auto FakeOutputs(const std::shared_ptr<FakeDevice>& device) {
  return [device] { return std::make_unique<FakeOutput>(device); };
}

}  // namespace melira::testing

#endif  // MELIRA_TESTS_FAKE_AUDIO_OUTPUT_H_
