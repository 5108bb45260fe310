// Broken and odd score files, read for real: what the document holds
// after, that laying it out is safe, and what saving it writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "display/staff_layout.h"
#include "score/score_file.h"
#include "tests/test_files.h"

namespace melira {
namespace {

using namespace std::string_literals;
using testing::AsUnprivilegedUser;
using testing::ReadBytes;
using testing::ScoreText;
using testing::TempDir;
using testing::WriteBytes;

// The macro has to expand to a string literal: the compiler joins it with the text beside it, and
// the s suffix then makes the whole a std::string to which name can be added.
std::string CorpusFile(const char* name) { return MELIRA_SOURCE_DIR "/tests/corpus/"s + name; }

// One file to open and what must come of it. When fault is not kNone the test returns before it
// looks at entries or saved, so their values in such cases have no effect.
struct CorpusCase {
  // Becomes the last part of the test's name, so it has to be unique in the suite and made of
  // letters, digits or underscores.
  const char* name;
  // Returns the path to open, preparing it in `dir` where needed.
  std::string (*path)(const TempDir& dir);
  FileFault fault;  // kNone: the read succeeds
  int entries;  // -1: any
  // What saving writes; nullopt: whatever it is, it reads back the same.
  std::optional<std::string> saved;
};

class BrokenFile : public ::testing::TestWithParam<CorpusCase> {};

// A refused read ends at the comparison with the earlier document. An accepted one goes on through
// layout, saving and a second parse, each step working on what the one before left.
TEST_P(BrokenFile, ReadsSafelyOrChangesNothing) {
  const CorpusCase& c = GetParam();
  TempDir dir;
  const std::string path = c.path(dir);
  ScoreDocument document;
  // The document starts with content of its own, so a failing read that cleared it, or stored some
  // lines before giving up, would differ from the copy taken next.
  ASSERT_TRUE(ParseScore("3/4\r\nE 1\r\nF 2\r\n", document).ok());
  const ScoreDocument before = document;
  FileStatus status = FileStatus::Ok();
  if (c.fault == FileFault::kAccessDenied) {
    // Checked as another user: root may read anything. The fixtures
    // themselves may lie where only their owner can reach.
    AsUnprivilegedUser unprivileged;
    status = ReadScoreFile(path, document);
  } else {
    status = ReadScoreFile(path, document);
  }
  // Both halves matter: the right fault is reported, and the two entries parsed above are still
  // there. Nothing was read, so there is nothing to lay out or save.
  if (c.fault != FileFault::kNone) {
    EXPECT_EQ(status.fault(), c.fault);
    EXPECT_EQ(document, before);
    return;
  }
  // Stops here on failure, since the checks below would otherwise measure the 3/4 score parsed at
  // the start. The cast prints the fault as a number.
  ASSERT_TRUE(status.ok()) << static_cast<int>(status.fault());
  const int count = static_cast<int>(document.entries.size());
  if (c.entries >= 0) {
    EXPECT_EQ(count, c.entries);
  }

  StaffView view;
  // At most 64 columns are drawn with a default view: a score of 2 entries gives 2, an empty one
  // 0, and the one of 32767 gives 64. The count was cast to int because std::min needs both
  // arguments of one type.
  EXPECT_EQ(DrawnColumns(LayoutStaff(document, view)), std::min(count, 64));

  // Saved under a new name in the temporary folder, so the fixtures in the source tree stay as
  // they are.
  ASSERT_TRUE(WriteScoreFile(document, dir / "saved.txt").ok());
  const std::string saved = ReadBytes(dir / "saved.txt");
  if (c.saved) {
    EXPECT_EQ(saved, *c.saved);
  }
  // Done for each accepted file, also where the exact bytes were compared, and into a fresh
  // document so that nothing can be left over from the first read.
  ScoreDocument again;
  ASSERT_TRUE(ParseScore(saved, again).ok());
  EXPECT_EQ(again, document);
}

constexpr auto kOk = FileFault::kNone;

// The lambda captures nothing, which is what lets it convert to the plain function pointer in
// CorpusCase. It ignores the folder because a fixture needs no preparing.
#define FIXTURE(file) [](const TempDir&) { return CorpusFile(file); }

// In the expected bytes line ends become CR LF and a decimal point becomes a comma, while double
// spaces, tabs and bytes outside ASCII stay. The byte order mark is a literal of its own because
// "\xBF4" would be read as one longer hex escape. The text with a NUL carries the s suffix, as a
// plain char pointer would end at that byte.
INSTANTIATE_TEST_SUITE_P(
    Corpus, BrokenFile,
    ::testing::Values(
        CorpusCase{"LfOnly", FIXTURE("lf_only.txt"), kOk, 2, "4/4\r\nC 1\r\nD 0,5\r\n"},
        CorpusCase{"CrOnly", FIXTURE("cr_only.txt"), kOk, 2, "3/4\r\nE 2\r\npomlka 1\r\n"},
        CorpusCase{"MixedEnds", FIXTURE("mixed_ends.txt"), kOk, 3, "4/4\r\nC 1\r\nD 1\r\nE 1\r\n"},
        CorpusCase{"TrailingEmptyLine", FIXTURE("trailing_empty_line.txt"), kOk, 1, "4/4\r\nC 1\r\n"},
        CorpusCase{"NoFinalEnd", FIXTURE("no_final_end.txt"), kOk, 2, "4/4\r\nC 1\r\nD 2\r\n"},
        CorpusCase{"TwoSpaces", FIXTURE("two_spaces.txt"), kOk, 1, "4/4\r\nC  1\r\n"},
        CorpusCase{"Tab", FIXTURE("tab.txt"), kOk, 1, "4/4\r\nC\t1\r\n"},
        CorpusCase{"TrailingBlanks", FIXTURE("trailing_blanks.txt"), kOk, 1, "4/4  \r\nC 1  \r\n"},
        CorpusCase{"Utf8ByteOrderMark", FIXTURE("utf8_bom.txt"), kOk, 1, "\xEF\xBB\xBF" "4/4\r\nC 1\r\n"},
        CorpusCase{"Utf8Czech", FIXTURE("utf8_czech.txt"), kOk, 1, "4/4\r\n\xC4\x8C 1\r\n"},
        CorpusCase{"Cp1250Czech", FIXTURE("cp1250_czech.txt"), kOk, 1, "4/4\r\n\xC8is 1\r\n"},
        CorpusCase{"NulByte", FIXTURE("nul.txt"), kOk, 1, "4/4\r\nC\0 1\r\n"s},
        CorpusCase{"RandomBytes", FIXTURE("random.bin"), kOk, -1, std::nullopt},
        CorpusCase{"PictureRenamed", FIXTURE("picture.txt"), kOk, -1, std::nullopt},
        CorpusCase{"EmptyFile", FIXTURE("empty.txt"), kOk, 0, "\r\n"},
        CorpusCase{"OnlySignature", FIXTURE("only_signature.txt"), kOk, 0, "4/4\r\n"},
        CorpusCase{"OnlySignatureLine", FIXTURE("only_signature_line.txt"), kOk, 0, "4/4\r\n"},
        CorpusCase{"DecimalPoint", FIXTURE("decimal_point.txt"), kOk, 2, "4/4\r\nC 1,5\r\npomlka 0,5\r\n"},
        // Found by the fuzzer: a kept line with a point in its length read
        // back as another document once saved with the comma.
        CorpusCase{"DecimalPointInAKeptLine", FIXTURE("point_then_more.txt"), kOk, 1,
                   "4/4\r\nC 1, 0.5\r\n"},
        CorpusCase{"LengthsOutsideTheSix", FIXTURE("odd_lengths.txt"), kOk, 5,
                   "4/4\r\nC 8\r\nD x\r\nE -1\r\nF 0,25\r\nG 1e9\r\n"},
        CorpusCase{"LargestScore",
                   [](const TempDir& d) {
                     // The largest count that is still read. With the next case, one line longer,
                     // it fixes the limit from both sides.
                     WriteBytes(d / "large.txt", ScoreText(32767));
                     return d / "large.txt";
                   },
                   kOk, 32767, ScoreText(32767)},
        CorpusCase{"OneNoteTooMany",
                   [](const TempDir& d) {
                     WriteBytes(d / "huge.txt", ScoreText(32768));
                     return d / "huge.txt";
                   },
                   FileFault::kTooManyNoteLines, 0, std::nullopt},
        CorpusCase{"HundredThousandCharacterLine",
                   [](const TempDir& d) {
                     // The long run of letters is one entry whose text has to come back whole, so
                     // a fixed line buffer on the way in or out would show here.
                     WriteBytes(d / "long.txt", "4/4\r\n" + std::string(100000, 'C') + " 1\r\n");
                     return d / "long.txt";
                   },
                   kOk, 1, "4/4\r\n" + std::string(100000, 'C') + " 1\r\n"},
        CorpusCase{"Folder", [](const TempDir& d) { return d.path().string(); },
                   FileFault::kNotAFile, 0, std::nullopt},
        CorpusCase{"NoReadPermission",
                   [](const TempDir& d) {
                     WriteBytes(d / "secret.txt", "4/4\r\nC 1\r\n");
                     // Written first and closed to everyone afterwards. The content is a valid
                     // score, so the permissions are the one reason left for the read to fail.
                     std::filesystem::permissions(d / "secret.txt", std::filesystem::perms::none);
                     return d / "secret.txt";
                   },
                   FileFault::kAccessDenied, 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace melira
