// Any bytes as MusicXML, plain and as .mxl: no crash, and a melody that is
// read writes out as MusicXML that reads back to the same melody.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "exchange/musicxml_reader.h"
#include "exchange/musicxml_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool compressed = data[0] & 1;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const melira::MusicXmlImport melody = melira::ReadMusicXml(bytes, compressed);
  if (!melody.issues.empty()) {
    if (!(melody.document == melira::ScoreDocument{})) std::abort();
    return 0;
  }
  const melira::MusicXmlResult written = melira::MusicXmlOf(melody.document, "");
  if (written.problem_count > 0) return 0;  // e.g. a length longer than the writer takes
  const melira::MusicXmlImport again = melira::ReadMusicXml(written.xml, false);
  if (!again.issues.empty() || !(again.document == melody.document)) std::abort();
  return 0;
}
