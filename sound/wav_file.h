#ifndef MELIRA_SOUND_WAV_FILE_H_
#define MELIRA_SOUND_WAV_FILE_H_

#include <cstdint>
#include <functional>
#include <string>

#include "score/file_status.h"
#include "sound/melody_renderer.h"

namespace melira {

// The frames a 16-bit stereo WAV file can hold: its sizes are 32-bit. At
// 44.1 kHz some 6 hours 45 minutes.
inline constexpr std::int64_t kMostWavFrames = (0xFFFF'FFFFLL - 36) / 4;

// The 44 bytes that begin a 16-bit PCM stereo WAV file of `frames` frames
// (at most kMostWavFrames) at Synthesizer::kSampleRate.
std::string WavHeader(std::int64_t frames);

enum class AudioFault {
  kNone,
  kTooLong,    // more than kMostWavFrames: nothing is written
  kCancelled,  // progress said stop: nothing is written
  kFile,       // writing failed; `file` says why
};

struct AudioExportResult {
  AudioFault fault = AudioFault::kNone;
  FileStatus file = FileStatus::Ok();
};

// Reported now and then while rendering, with the frames done and the
// frames in all; returning false stops the export.
using AudioProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// Renders the whole of `renderer` (from its start) into a WAV file at
// `path`, piece by piece, written atomically: on any fault the old file is
// left as it was. Samples are rounded to 16 bits, beyond full scale
// clipped.
AudioExportResult WriteWavFile(MelodyRenderer& renderer, const std::string& path,
                               const AudioProgress& progress = {});

}  // namespace melira

#endif  // MELIRA_SOUND_WAV_FILE_H_
