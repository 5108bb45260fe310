/*
 * Renders what is left of a melody into a 16-bit stereo PCM WAV file. The header goes first and
 * already states the data size, so the frame count is fixed beforehand from the renderer's total
 * and position, and nothing else may render from it meanwhile. The audio follows in pieces, and
 * Commit is reached when every write has succeeded.
 */
#include "sound/wav_file.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "score/score_file.h"

namespace melira {
namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;
// A second of audio per piece: big enough that writing costs little, small
// enough that progress moves and memory stays flat.
constexpr int kPieceFrames = Synthesizer::kSampleRate;

// Low byte first, whatever the machine's own order: 0x1234 in two bytes gives 0x34, 0x12.
void AppendLittleEndian(std::string& bytes, std::uint32_t value, int byte_count) {
  for (int i = 0; i < byte_count; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string WavHeader(std::int64_t frames) {
  // Four bytes a frame, so one second is 176'400 bytes. The cast keeps 32 bits, so the caller has
  // to bound the frame count, as WriteWavFile does with kMostWavFrames.
  const auto data_size = static_cast<std::uint32_t>(frames * kChannels * kBytesPerSample);
  std::string header;
  header.append("RIFF");
  // The RIFF size leaves out the 8 bytes up to its own end: 36 header bytes remain, then the data.
  AppendLittleEndian(header, 36 + data_size, 4);
  header.append("WAVEfmt ");
  AppendLittleEndian(header, 16, 4);  // the size of the format chunk
  AppendLittleEndian(header, 1, 2);   // PCM
  AppendLittleEndian(header, kChannels, 2);
  AppendLittleEndian(header, Synthesizer::kSampleRate, 4);
  AppendLittleEndian(header, Synthesizer::kSampleRate * kChannels * kBytesPerSample, 4);
  AppendLittleEndian(header, kChannels * kBytesPerSample, 2);
  AppendLittleEndian(header, 8 * kBytesPerSample, 2);
  header.append("data");
  AppendLittleEndian(header, data_size, 4);
  return header;
}

AudioExportResult WriteWavFile(MelodyRenderer& renderer, const std::string& path,
                               const AudioProgress& progress) {
  const std::int64_t total = renderer.total_frames() - renderer.position();
  if (total > kMostWavFrames) return {AudioFault::kTooLong};

  AtomicFileWriter writer;
  FileStatus status = writer.Open(path);
  if (status.ok()) status = writer.Write(WavHeader(total));

  std::vector<float> samples(static_cast<std::size_t>(kPieceFrames) * kChannels);
  std::string bytes;
  for (std::int64_t done = 0; status.ok() && done < total;) {
    // Asked before each piece, the first included; a false answer leaves without Commit.
    if (progress && !progress(done, total)) return {AudioFault::kCancelled};
    // Left and right start one float apart with a stride of 2, which interleaves them as WAV data
    // needs. The last piece may be shorter.
    const int frames = renderer.Render(samples.data(), samples.data() + 1, kPieceFrames, kChannels);
    bytes.clear();
    for (int i = 0; i < frames * kChannels; ++i) {
      // Clipping first keeps the result within 16 bits: 1.0 and above give 32767, -1.0 and below
      // give -32767, and 0.5 gives 16384.
      const float clipped = std::clamp(samples[static_cast<std::size_t>(i)], -1.0f, 1.0f);
      const auto sample = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
      AppendLittleEndian(bytes, static_cast<std::uint16_t>(sample), kBytesPerSample);
    }
    status = writer.Write(bytes);
    done += frames;
  }
  if (status.ok()) status = writer.Commit();
  if (!status.ok()) return {AudioFault::kFile, status};
  // The answer is ignored here, as the file is already committed.
  if (progress) progress(total, total);
  return {};
}

}  // namespace melira
