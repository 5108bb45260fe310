/*
 * Checks that edits to a score either apply and can be reversed to the exact bytes, or are refused
 * and leave the document alone. Two helpers carry most of the work: one parses a file, applies an
 * edit, its inverse and the inverse of that, and compares the saved bytes after each; the other
 * compares the document with a copy taken before the attempt. The tables feed them ordinary edits,
 * lines with unusual spacing, positions out of range, full scores and transpositions near both
 * ends of the pitch range.
 */
#include "score/edits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "score/score_file.h"
#include "tests/test_files.h"

namespace melira {
namespace {

using testing::ScoreText;

// The bytes of a score file: the time signature line, then these lines,
// each ended by CR LF.
std::string FileOf(std::string_view byte_order_mark, std::string_view time_signature,
                   const std::vector<std::string>& lines) {
  // The views are copied into strings because operator+ does not join a std::string with a
  // string_view. With an empty signature the first line is still written, as a bare CR LF.
  std::string bytes = std::string(byte_order_mark) + std::string(time_signature) + "\r\n";
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Saved by Notepad, with "tři" in windows-1250 where a pitch should be.
const std::string kOriginal =
    FileOf(kBom, "3/4", {"D 1", "t\xF8i 0,5", "pomlka 2", "a 1,5"});

// Applies `edit` to the document read from `original`, then its inverse,
// then the inverse's inverse, checking the bytes after each.
void ExpectAppliesUndoesAndRedoes(const Edit& edit, const std::string& original,
                                  const std::string& edited) {
  // The original has to be text that saving reproduces unchanged, because the undo is compared
  // with it byte for byte. A length written "1.5" would come back as "1,5" and fail there.
  ScoreDocument document;
  ASSERT_TRUE(ParseScore(original, document).ok());
  // Apply changes the document in place and hands back the edit that reverses it. No value means a
  // refusal, so it is checked before it is dereferenced.
  const std::optional<Edit> undo = Apply(edit, document);
  ASSERT_TRUE(undo.has_value()) << "the edit did not apply";
  EXPECT_EQ(SerializeScore(document), edited);
  // The redo is whatever undoing returned, not the first edit again, so an inverse that restores
  // the bytes but yields a wrong inverse of its own is caught below.
  const std::optional<Edit> redo = Apply(*undo, document);
  ASSERT_TRUE(redo.has_value()) << "its inverse did not apply";
  EXPECT_EQ(SerializeScore(document), original) << "undo";
  ASSERT_TRUE(Apply(*redo, document).has_value()) << "the redo did not apply";
  EXPECT_EQ(SerializeScore(document), edited) << "redo";
}

// Applies `edit` to the document read from `original` and expects it
// refused, with the document untouched.
void ExpectRefused(const Edit& edit, const std::string& original) {
  ScoreDocument document;
  ASSERT_TRUE(ParseScore(original, document).ok());
  // The copy is taken after parsing and compared as a document, so a partial change shows even if
  // the edit reports a refusal.
  const ScoreDocument before = document;
  EXPECT_FALSE(Apply(edit, document).has_value());
  EXPECT_TRUE(document == before);
}

// ---- Every edit, undone and redone, gives back the exact bytes ----

struct EditCase {
  const char* name;
  Edit edit;
  std::string edited;
};

class EveryEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(EveryEdit, UndoGivesBackTheBytesAndRedoTheEdit) {
  ExpectAppliesUndoesAndRedoes(GetParam().edit, kOriginal, GetParam().edited);
}

// Positions count from 0, and inserting at 4, the number of entries, appends. Transposing by 2
// turns D into E and a into h, and passes over the rest and the unreadable text. An empty length
// leaves the space after the pitch, as in "D ". Transposing by 0 still counts as applied and gives
// an inverse. The byte order mark stays in front throughout.
INSTANTIATE_TEST_SUITE_P(
    Edits, EveryEdit,
    ::testing::Values(
        EditCase{"SetPitchOverUnknownText", SetPitch{1, "E"},
                 FileOf(kBom, "3/4", {"D 1", "E 0,5", "pomlka 2", "a 1,5"})},
        EditCase{"SetPitchOfLast", SetPitch{3, "pomlka"},
                 FileOf(kBom, "3/4", {"D 1", "t\xF8i 0,5", "pomlka 2", "pomlka 1,5"})},
        EditCase{"SetLengthOfUnknownText", SetLength{1, "4"},
                 FileOf(kBom, "3/4", {"D 1", "t\xF8i 4", "pomlka 2", "a 1,5"})},
        EditCase{"SetLengthToEmpty", SetLength{0, ""},
                 FileOf(kBom, "3/4", {"D ", "t\xF8i 0,5", "pomlka 2", "a 1,5"})},
        EditCase{"InsertAtFront", InsertEntry{0, {"C", "2"}},
                 FileOf(kBom, "3/4", {"C 2", "D 1", "t\xF8i 0,5", "pomlka 2", "a 1,5"})},
        EditCase{"InsertInMiddle", InsertEntry{2, {"Fis", "0,5"}},
                 FileOf(kBom, "3/4", {"D 1", "t\xF8i 0,5", "Fis 0,5", "pomlka 2", "a 1,5"})},
        EditCase{"InsertAtEnd", InsertEntry{4, {"h", "4"}},
                 FileOf(kBom, "3/4", {"D 1", "t\xF8i 0,5", "pomlka 2", "a 1,5", "h 4"})},
        EditCase{"RemoveFirst", RemoveEntry{0},
                 FileOf(kBom, "3/4", {"t\xF8i 0,5", "pomlka 2", "a 1,5"})},
        EditCase{"RemoveUnknownText", RemoveEntry{1},
                 FileOf(kBom, "3/4", {"D 1", "pomlka 2", "a 1,5"})},
        EditCase{"RemoveLast", RemoveEntry{3},
                 FileOf(kBom, "3/4", {"D 1", "t\xF8i 0,5", "pomlka 2"})},
        EditCase{"TransposeUp", Transpose{2},
                 FileOf(kBom, "3/4", {"E 1", "t\xF8i 0,5", "pomlka 2", "h 1,5"})},
        EditCase{"TransposeDown", Transpose{-2},
                 FileOf(kBom, "3/4", {"C 1", "t\xF8i 0,5", "pomlka 2", "g 1,5"})},
        EditCase{"TransposeByNothing", Transpose{0}, kOriginal},
        EditCase{"SetTimeSignature", SetTimeSignature{"4/4"},
                 FileOf(kBom, "4/4", {"D 1", "t\xF8i 0,5", "pomlka 2", "a 1,5"})},
        EditCase{"SetTimeSignatureToEmpty", SetTimeSignature{""},
                 FileOf(kBom, "", {"D 1", "t\xF8i 0,5", "pomlka 2", "a 1,5"})}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Lines kept as read stand only for the entries they still mean ----

// Two spaces, no space, a third part: lines the writer keeps as they were.
const std::string kKeptLines = FileOf("", "4/4", {"C  1", "D", "E 1.5 x", "F 2"});

class KeptLineEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(KeptLineEdit, NeverWritesAStaleLineAndUndoGivesItBack) {
  // The first pass starts from the text with a comma already in it, because undo must give back
  // its own input exactly.
  ExpectAppliesUndoesAndRedoes(GetParam().edit, FileOf("", "4/4", {"C  1", "D", "E 1,5 x", "F 2"}),
                               GetParam().edited);
  // The decimal point is the one change reading and writing make.
  ScoreDocument document;
  // The second pass starts from the point, "E 1.5 x", and has to end in the same bytes as the
  // first.
  ASSERT_TRUE(ParseScore(kKeptLines, document).ok());
  ASSERT_TRUE(Apply(GetParam().edit, document).has_value());
  EXPECT_EQ(SerializeScore(document), GetParam().edited);
}

// A changed entry is written anew from its pitch and length, so what the old line held beyond them
// goes: "E 1,5 x" moved up a semitone is "F 1,5". In "C  1" the length between the two spaces is
// empty, hence "Cis " and not "Cis 1". Inserting or removing shifts the lines that follow, and
// each kept line has to move along with its own entry.
INSTANTIATE_TEST_SUITE_P(
    Edits, KeptLineEdit,
    ::testing::Values(
        EditCase{"SetLengthOfTwoSpaceLine", SetLength{0, "2"},
                 FileOf("", "4/4", {"C 2", "D", "E 1,5 x", "F 2"})},
        EditCase{"SetPitchOfLineWithoutSpace", SetPitch{1, "G"},
                 FileOf("", "4/4", {"C  1", "G ", "E 1,5 x", "F 2"})},
        EditCase{"InsertBeforeKeptLines", InsertEntry{0, {"A", "1"}},
                 FileOf("", "4/4", {"A 1", "C  1", "D", "E 1,5 x", "F 2"})},
        EditCase{"RemoveKeptLineBeforeOthers", RemoveEntry{0},
                 FileOf("", "4/4", {"D", "E 1,5 x", "F 2"})},
        EditCase{"RemoveOrdinaryLineAfterThem", RemoveEntry{3},
                 FileOf("", "4/4", {"C  1", "D", "E 1,5 x"})},
        EditCase{"Transpose", Transpose{1},
                 FileOf("", "4/4", {"Cis ", "Dis ", "F 1,5", "Fis 2"})}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Edits that do not apply change nothing ----

const std::string kEmpty = FileOf("", "4/4", {});
// A score with no free place left, for insertions that are refused for the count and not for the
// position.
const std::string kFull = ScoreText(kMaxEntries);

struct RefusedCase {
  const char* name;
  // Points to one of the strings above, which live as long as the program, so the full score is
  // not copied into each case.
  const std::string* document;
  Edit edit;
};

class RefusedEdit : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedEdit, LeavesTheDocumentAsItWas) {
  ExpectRefused(GetParam().edit, *GetParam().document);
}

// Extreme positions, where a range check that first adds to or subtracts from the index could
// overflow.
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// The original has four entries, so 0 to 3 can be set or removed and 0 to 4 can be inserted at;
// -1, 4 and 5 sit just outside. An empty document has no entry to change and takes an insertion at
// 0 alone. The full score refuses even positions that are in range, at the front and at the end.
INSTANTIATE_TEST_SUITE_P(
    Edits, RefusedEdit,
    ::testing::Values(
        RefusedCase{"SetPitchBeforeFirst", &kOriginal, SetPitch{-1, "C"}},
        RefusedCase{"SetPitchAfterLast", &kOriginal, SetPitch{4, "C"}},
        RefusedCase{"SetPitchOfEmptyDocument", &kEmpty, SetPitch{0, "C"}},
        RefusedCase{"SetLengthBeforeFirst", &kOriginal, SetLength{-1, "1"}},
        RefusedCase{"SetLengthAfterLast", &kOriginal, SetLength{4, "1"}},
        RefusedCase{"RemoveBeforeFirst", &kOriginal, RemoveEntry{-1}},
        RefusedCase{"RemoveAfterLast", &kOriginal, RemoveEntry{4}},
        RefusedCase{"RemoveFarAway", &kOriginal, RemoveEntry{kIntMax}},
        RefusedCase{"RemoveFromEmptyDocument", &kEmpty, RemoveEntry{0}},
        RefusedCase{"InsertBeforeFirst", &kOriginal, InsertEntry{-1, {"C", "1"}}},
        RefusedCase{"InsertFarBeforeFirst", &kOriginal, InsertEntry{kIntMin, {"C", "1"}}},
        RefusedCase{"InsertPastEnd", &kOriginal, InsertEntry{5, {"C", "1"}}},
        RefusedCase{"InsertPastEndOfEmptyDocument", &kEmpty, InsertEntry{1, {"C", "1"}}},
        RefusedCase{"InsertAtEndOfFullDocument", &kFull, InsertEntry{kMaxEntries, {"C", "1"}}},
        RefusedCase{"InsertAtFrontOfFullDocument", &kFull, InsertEntry{0, {"C", "1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Edits, InsertionMayTakeTheLastFreePlace) {
  // One entry short of full, the position kMaxEntries - 1 is the end, so the new line is appended.
  // Undo frees the place and redo fills it again, which shows that the limit itself is allowed.
  ExpectAppliesUndoesAndRedoes(InsertEntry{kMaxEntries - 1, {"D", "2"}},
                               ScoreText(kMaxEntries - 1), ScoreText(kMaxEntries - 1) + "D 2\r\n");
}

// ---- Transposition moves every pitch name or none ----

// The semitone ladder as musicians spell it with sharps, lowest first.
const std::vector<std::string> kLadder = {
    "C", "Cis", "D", "Dis", "E", "F", "Fis", "G", "Gis", "A", "Ais", "H",
    "c", "cis", "d", "dis", "e", "f", "fis", "g", "gis", "a", "ais", "h"};

// A 4/4 score of these pitches, each one beat long.
std::string ScoreOfPitches(const std::vector<std::string>& pitches) {
  std::vector<std::string> lines;
  // An empty pitch gives the line " 1", so texts that name no pitch can be put through the same
  // path as the names.
  for (const std::string& pitch : pitches) lines.push_back(pitch + " 1");
  return FileOf("", "4/4", lines);
}

// The pitches before and after, with lengths left out because ScoreOfPitches gives each entry the
// same one.
struct TransposeCase {
  const char* name;
  std::vector<std::string> pitches;
  std::int32_t steps;
  // nullopt: the transposition is refused.
  std::optional<std::vector<std::string>> moved;
};

class Transposition : public ::testing::TestWithParam<TransposeCase> {};

TEST_P(Transposition, MovesAllPitchNamesOrNone) {
  const TransposeCase& c = GetParam();
  // An empty list is not the same as no list: the empty document expects success with nothing
  // moved, while nullopt expects a refusal.
  if (c.moved) {
    ExpectAppliesUndoesAndRedoes(Transpose{c.steps}, ScoreOfPitches(c.pitches),
                                 ScoreOfPitches(*c.moved));
  } else {
    ExpectRefused(Transpose{c.steps}, ScoreOfPitches(c.pitches));
  }
}

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Near misses as well as plain strangers: "CIS" differs from a name in its case alone, and a lone
// "B" is not on the ladder, where the tone below c is H.
const std::vector<std::string> kNoPitchNames = {"pomlka", "", "B", "x", "CIS", "t\xF8i"};
// Texts that are no pitch name sit among names near both ends.
const std::vector<std::string> kMixed = {"pomlka", "C", "B", "Cis\t", "H\t", "CIS",
                                         "cis",    "x", "",  "t\xF8i"};

// The ladder has 24 names, C at 0 and h at 23. From a at 21, two steps up reach h and three would
// need 24, so C and E stay put as well. In the mixed list cis at 13 moves by 10 to h, while "H\t"
// with its tab is no name and neither moves nor blocks. Where no name is present even 32767 steps
// apply, as nothing can leave the range.
INSTANTIATE_TEST_SUITE_P(
    Edits, Transposition,
    ::testing::Values(
        TransposeCase{"UpToTheTop", {"C", "a", "E"}, 2, {{"D", "h", "Fis"}}},
        TransposeCase{"UpPastTheTop", {"C", "a", "E"}, 3, std::nullopt},
        TransposeCase{"DownPastTheBottom", {"C", "a", "E"}, -1, std::nullopt},
        TransposeCase{"WholeRangeUp", {"C"}, 23, {{"h"}}},
        TransposeCase{"OnePastWholeRangeUp", {"C"}, 24, std::nullopt},
        TransposeCase{"WholeRangeDown", {"h"}, -23, {{"C"}}},
        TransposeCase{"OnePastWholeRangeDown", {"h"}, -24, std::nullopt},
        TransposeCase{"LargestCountUp", {"C"}, 32767, std::nullopt},
        TransposeCase{"LargestCountDown", {"h"}, -32768, std::nullopt},
        TransposeCase{"Int32MaxUp", {"C"}, kInt32Max, std::nullopt},
        TransposeCase{"Int32MinDown", {"h"}, kInt32Min, std::nullopt},
        TransposeCase{"FullLadderUp", kLadder, 1, std::nullopt},
        TransposeCase{"FullLadderDown", kLadder, -1, std::nullopt},
        TransposeCase{"OnlyPitchNamesMove", kMixed, 10,
                      {{"pomlka", "Ais", "B", "Cis\t", "H\t", "CIS", "h", "x", "", "t\xF8i"}}},
        TransposeCase{"OnlyPitchNamesBlock", kMixed, -1, std::nullopt},
        TransposeCase{"NoPitchNamesUp", kNoPitchNames, 1, kNoPitchNames},
        TransposeCase{"NoPitchNamesDown", kNoPitchNames, -1, kNoPitchNames},
        TransposeCase{"NoPitchNamesFarUp", kNoPitchNames, 32767, kNoPitchNames},
        TransposeCase{"NoPitchNamesFarDown", kNoPitchNames, -32768, kNoPitchNames},
        TransposeCase{"NoPitchNamesInt32Max", kNoPitchNames, kInt32Max, kNoPitchNames},
        // Refused even where nothing would move: its inverse has no count.
        TransposeCase{"NoPitchNamesInt32Min", kNoPitchNames, kInt32Min, std::nullopt},
        TransposeCase{"EmptyDocument", {}, 5, std::vector<std::string>{}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Edits, EveryPitchNameStepsToItsNeighbour) {
  for (std::size_t step = 0; step < kLadder.size(); ++step) {
    // The helpers report failures at their own lines, so the trace tells which pitch was being
    // moved.
    SCOPED_TRACE(kLadder[step]);
    const std::string score = ScoreOfPitches({kLadder[step]});
    // Adding to the index instead of subtracting from the size keeps the comparison simple for
    // unsigned values. The last name, h, has no neighbour above and must be refused.
    if (step + 1 < kLadder.size()) {
      ExpectAppliesUndoesAndRedoes(Transpose{1}, score, ScoreOfPitches({kLadder[step + 1]}));
    } else {
      ExpectRefused(Transpose{1}, score);
    }
    // For C the index is 0, and step - 1 would wrap round to a huge unsigned number, so the lowest
    // name goes to the refusal instead.
    if (step > 0) {
      ExpectAppliesUndoesAndRedoes(Transpose{-1}, score, ScoreOfPitches({kLadder[step - 1]}));
    } else {
      ExpectRefused(Transpose{-1}, score);
    }
  }
}

}  // namespace
}  // namespace melira
