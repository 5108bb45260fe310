// The command line as a script uses it: the real program, run without a
// display, its exit status, its one line on stderr and the files it leaves.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>
#include <filesystem>
#include <string>

#include "tests/test_files.h"

namespace melira {
namespace {

using namespace std::string_literals;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// What one run left. The status is -1 when the program crashed, a value no test here expects, so
// an abort can't pass for a refusal.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the program with `arguments`, without a display; as the user nobody
// when `unprivileged` and the tests run as root, who may write anywhere.
Outcome Melira(const QStringList& arguments, bool unprivileged = false,
              const QString& display = {}, const std::string& shell_command = {}) {
  // The environment is a copy of the tests' own without the display variables. QT_QPA_PLATFORM
  // goes too: a platform such as offscreen, set for the test run, would let Qt open a window with
  // no display.
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  if (!display.isEmpty()) environment.insert(QStringLiteral("DISPLAY"), display);
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  process.setProcessEnvironment(environment);
  // A shell command takes the place of the program call: arguments and unprivileged play no part
  // in it, while the environment set above still applies.
  if (!shell_command.empty()) {
    process.start(QStringLiteral("bash"), {QStringLiteral("-c"), QString::fromStdString(shell_command)});
  } else if (unprivileged && ::geteuid() == 0) {
    // Changing the user takes root's rights, hence the check. The supplementary groups are cleared
    // because one kept from root could still grant access to a file the case expects to be
    // refused.
    process.start(QStringLiteral("setpriv"),
                  QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", MELIRA_PROGRAM} +
                      arguments);
  } else {
    process.start(QStringLiteral(MELIRA_PROGRAM), arguments);
  }
  process.waitForFinished(60000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(),
          process.readAllStandardError().toStdString()};
}

QString Q(const std::string& path) { return QString::fromStdString(path); }

// Counts the entries directly in the folder, subfolders included but not what they hold.
std::size_t FilesIn(const TempDir& dir) {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

// Six entries in three full bars: C, D and E make 1 + 1 + 2 beats, fis fills bar 2, the rest and G
// make 1 + 3. So fis is entry 4 at bar 2, beat 1, as a failure case below expects.
constexpr char kTune[] = "4/4\r\nC 1\r\nD 1\r\nE 2\r\nfis 4\r\npomlka 1\r\nG 3\r\n";

struct FailureCase {
  const char* name;
  // Arguments, with IN for the tune's path and DIR for the folder.
  std::vector<std::string> arguments;
  // 1 where the work itself failed, 2 where the arguments were at fault; the one-line rule on
  // stderr is checked for 1 alone.
  int status;
  std::string told;  // part of the one line on stderr
  bool unprivileged = false;
};

class FailedRun : public ::testing::TestWithParam<FailureCase> {};

// Every case gets a fresh folder with the same ten entries, whichever of them it uses, so one
// count at the end serves them all.
TEST_P(FailedRun, SaysWhyAndLeavesNoFile) {
  const FailureCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "in.txt", kTune);
  WriteBytes(dir / "odd.txt", "4/4\r\nC 1\r\nX 1\r\n");
  WriteBytes(dir / "jig.txt", "6/8\r\nC 1,5\r\nC 1,5\r\nh 1\r\n");
  WriteBytes(dir / "unbarred.txt", "C\r\nC 1\r\nh 1\r\n");
  // Some 475 years at 40 a minute.
  WriteBytes(dir / "endless.txt", testing::ScoreText(10, "C 999999"));
  // Sparse: 100 GB claimed, no block held.
  WriteBytes(dir / "huge.txt", "4/4\r\n");
  std::filesystem::resize_file(dir / "huge.txt", std::uintmax_t{100} << 30);
  WriteBytes(dir / "huge.musicxml", "<?xml");
  std::filesystem::resize_file(dir / "huge.musicxml", std::uintmax_t{3} << 30);
  // The s suffix keeps the zero bytes; as a plain C string the picture would end at the first of
  // them.
  const std::string picture = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s;
  WriteBytes(dir / "picture.txt", picture);
  // Text, but no melody: a shopping list in windows-1250.
  const std::string list = "N\xE1kup:\r\nml\xE9ko\r\nchl\xE9" "b 2 ks\r\n";
  // The literal above is split after \xE9 because the b that follows is a hex digit and would be
  // taken into the escape.
  WriteBytes(dir / "list.txt", list);
  std::filesystem::create_directory(dir / "readonly");
  // No write bit is set, not even the owner's, since tests run without root own the folder. Others
  // may still read and enter it, so for them it is the writing that fails.
  std::filesystem::permissions(dir / "readonly", std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::owner_exec |
                                                     std::filesystem::perms::others_read |
                                                     std::filesystem::perms::others_exec);
  QStringList arguments;
  // Taken by value, so the placeholders are replaced in a copy and the shared parameter stays as
  // it was. DIR/out.pdf becomes out.pdf in this case's folder.
  for (std::string argument : c.arguments) {
    if (argument == "IN") argument = dir / "in.txt";
    if (argument.rfind("DIR/", 0) == 0) argument = dir / argument.substr(4);
    arguments.append(Q(argument));
  }
  const Outcome run = Melira(arguments, c.unprivileged);
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
  if (c.status == 1) {
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  // The nine files written above and the folder readonly; an eleventh entry would be an output or
  // a temporary file left by a run that failed.
  EXPECT_EQ(FilesIn(dir), 10u);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "readonly"));
  EXPECT_EQ(ReadBytes(dir / "in.txt"), kTune);
  EXPECT_EQ(ReadBytes(dir / "picture.txt"), picture);
  EXPECT_EQ(ReadBytes(dir / "list.txt"), list);
}

// Each name becomes part of a test name, so it must be unique and made of letters and digits. The
// transposition cases fix how a note is located: in jig.txt two notes of 1,5 fill the three-beat
// bar of 6/8, so h is entry 3 at bar 2, beat 1, while unbarred.txt has no meter and its message
// gives the number without a bar.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, FailedRun,
    ::testing::Values(
        FailureCase{"MissingScore", {"--export", "DIR/out.pdf", "DIR/missing.txt"}, 1,
                    "missing.txt: soubor nelze otevřít: soubor neexistuje"},
        FailureCase{"FolderAsScore", {"--export", "DIR/out.pdf", "DIR/readonly"}, 1,
                    "nejde o soubor"},
        FailureCase{"UnreadableScore", {"--export", "DIR/out.txt", "/etc/shadow"}, 1,
                    "nemáte právo soubor číst", true},
        FailureCase{"UnknownFormat", {"--export", "DIR/out.doc", "IN"}, 2, "neznámý formát"},
        FailureCase{"CountOutOfRange", {"--export", "DIR/out.txt", "--transpose", "40000", "IN"}, 2,
                    "není celé číslo"},
        FailureCase{"TranspositionLeavesTheRange",
                    {"--export", "DIR/out.txt", "--transpose", "12", "IN"}, 1,
                    "nota č. 4 (takt 2, doba 1), „fis“, by vyšla nad rozsah"},
        // 6/8 once put a bar line after every entry, an unknown line too.
        FailureCase{"TranspositionLeavesTheRangeInSixEight",
                    {"--export", "DIR/out.txt", "--transpose", "1", "DIR/jig.txt"}, 1,
                    "nota č. 3 (takt 2, doba 1), „h“, by vyšla nad rozsah"},
        FailureCase{"TranspositionLeavesTheRangeWithoutBars",
                    {"--export", "DIR/out.txt", "--transpose", "1", "DIR/unbarred.txt"}, 1,
                    "nota č. 2, „h“, by vyšla nad rozsah"},
        FailureCase{"ReadOnlyFolder", {"--export", "DIR/readonly/out.pdf", "IN"}, 1,
                    "out.pdf: soubor nelze zapsat", true},
        FailureCase{"MissingFolder", {"--export", "DIR/nowhere/out.svg", "IN"}, 1,
                    "soubor nelze zapsat"},
        FailureCase{"NoScore", {"--export", "DIR/out.pdf"}, 2, "Chybí soubor"},
        FailureCase{"NotWritableAsMusicXml", {"--export", "DIR/out.musicxml", "DIR/odd.txt"}, 1,
                    "nelze zapsat jako MusicXML: 1 položka nemá"},
        // Its lines run on as one sentence, not "První z nich:; nota".
        FailureCase{"RefusalAsOneLine", {"--export", "DIR/out.musicxml", "DIR/odd.txt"}, 1,
                    "První z nich: nota č. 2"},
        FailureCase{"TwoScores", {"IN", "IN"}, 2, "nejvýš jeden soubor"},
        FailureCase{"UnknownOption", {"--colour", "IN"}, 2, "colour"},
        FailureCase{"TransposeWithoutExport", {"--transpose", "2", "IN"}, 2, "--export"},
        FailureCase{"AudioLongerThanWavHolds", {"--export", "DIR/out.wav", "DIR/endless.txt"}, 1,
                    "6 hodin 45 minut"},
        FailureCase{"AudioIntoMissingFolder", {"--export", "DIR/nowhere/out.wav", "IN"}, 1,
                    "neexistuje"},
        FailureCase{"TempoBelowRange", {"--export", "DIR/out.mid", "--tempo", "39", "IN"}, 2,
                    "Tempo „39“"},
        FailureCase{"TempoNotWhole", {"--export", "DIR/out.wav", "--tempo", "90,5", "IN"}, 2,
                    "40 do 240"},
        FailureCase{"UnknownInstrument", {"--export", "DIR/out.wav", "--instrument", "kytara", "IN"},
                    2, "klavir, fletna, sbor, varhany"},
        FailureCase{"InstrumentWithoutExport", {"--instrument", "sbor", "IN"}, 2,
                    "--instrument"},
        // Mended: the whole file was read (or allocated) before it was refused.
        FailureCase{"HugeScoreRefusedUnread", {"--export", "DIR/out.pdf", "DIR/huge.txt"}, 1,
                    "huge.txt: soubor nelze otevřít: soubor je příliš velký (zápis melodie smí "
                    "mít nejvýš 16 MiB, MusicXML 64 MiB)"},
        FailureCase{"HugeMusicXmlRefusedUnread", {"--export", "DIR/out.txt", "DIR/huge.musicxml"},
                    1, "soubor je příliš velký"},
        // Mended: any .txt was replaced by the score.
        FailureCase{"TxtThatIsNoScoreKept", {"--export", "DIR/picture.txt", "IN"}, 1,
                    "picture.txt: soubor existuje a neobsahuje zápis melodie"},
        FailureCase{"TextThatIsNoScoreKept", {"--export", "DIR/list.txt", "IN"}, 1,
                    "list.txt: soubor existuje a neobsahuje zápis melodie"},
        // A second value silently won over the first.
        FailureCase{"TempoTwice",
                    {"--export", "DIR/out.mid", "--tempo", "90", "--tempo", "100", "IN"}, 2,
                    "Volba --tempo je zadána víckrát"},
        FailureCase{"ExportTwice", {"--export", "DIR/a.pdf", "--export", "DIR/b.pdf", "IN"}, 2,
                    "Volba --export je zadána víckrát"},
        FailureCase{"SameTranspositionTwice",
                    {"--export", "DIR/out.txt", "--transpose=2", "--transpose=2", "IN"}, 2,
                    "--transpose je zadána"},
        FailureCase{"InstrumentTwiceWithoutExport",
                    {"--instrument", "sbor", "--instrument", "sbor", "IN"}, 2,
                    "--instrument je zadána"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the program through bash, so that names may be bytes that are not
// UTF-8 ($'\xed'), which QProcess would spell otherwise.
Outcome MeliraInShell(const std::string& arguments) {
  // With exec the program takes the place of bash, so the exit status and both streams are its
  // own. The arguments reach the shell as they stand, so the caller must quote them.
  return Melira({}, false, {}, "exec '" MELIRA_PROGRAM "' " + arguments);
}

// Mended: a windows-1250 name was "soubor neexistuje", and an output named
// so was written under another name with status 0.
TEST(CommandLine, NamesThatAreNotUtf8AreReadAndWrittenAsTheyAre) {
  TempDir dir;
  const std::string in = dir / "p\xEDse\xF2.txt";
  WriteBytes(in, kTune);
  const std::string folder = dir.path().string();
  // The doubled backslash leaves \xfd for bash to turn into the raw byte inside $'...'. The folder
  // stands in plain quotes beside it, and the shell joins the two into one argument.
  const Outcome copied = MeliraInShell("--export '" + folder + "'/$'v\\xfdstup.txt' '" + folder +
                                       "'/$'p\\xedse\\xf2.txt'");
  EXPECT_EQ(copied.status, 0) << copied.err;
  EXPECT_EQ(ReadBytes(dir / "v\xFDstup.txt"), kTune);
  const Outcome pages = MeliraInShell("--export '" + folder + "'/$'str\\xe1nky.pdf' '" + folder +
                                      "'/$'p\\xedse\\xf2.txt'");
  EXPECT_EQ(pages.status, 0) << pages.err;
  EXPECT_EQ(ReadBytes(dir / "str\xE1nky.pdf").substr(0, 5), "%PDF-");
  // A failure names the file as windows-1250, as the stick meant it.
  std::filesystem::create_directory(dir / "n\xE1vrh.pdf");
  // A folder already has the output's name, so the export fails and must quote that name. The
  // message is UTF-8: the byte \xE1 comes out as á.
  const Outcome refused = MeliraInShell("--export '" + folder + "'/$'n\\xe1vrh.pdf' '" + folder +
                                        "'/$'p\\xedse\\xf2.txt'");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("návrh.pdf"), std::string::npos) << refused.err;
  // The score, its copy, the PDF and the folder: a file written under a respelled name would be a
  // fifth entry.
  EXPECT_EQ(FilesIn(dir), 4u);
}

// The other side of the cases that keep a .txt file: old.txt holds a melody, so exporting over it
// is allowed.
TEST(CommandLine, ExportReplacesAnExistingScore) {
  TempDir dir;
  WriteBytes(dir / "in.txt", kTune);
  WriteBytes(dir / "old.txt", "3/4\r\nE 1\r\n");
  const Outcome run = Melira({"--export", Q(dir / "old.txt"), Q(dir / "in.txt")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir / "old.txt"), kTune);
}

TEST(CommandLine, HelpAndVersionNeedNoDisplay) {
  const Outcome help = Melira({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--export"), std::string::npos);
  EXPECT_NE(help.out.find("--transpose"), std::string::npos);
  EXPECT_NE(help.out.find("editor jednohlasé melodie"), std::string::npos);
  const Outcome version = Melira({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("melira ", 0), 0u) << version.out;
}

// Qt aborted in English ("could not connect to display"), with a core
// dump's status.
TEST(CommandLine, WindowWithoutADisplaySaysSoInCzech) {
  TempDir dir;
  WriteBytes(dir / "in.txt", kTune);
  // An empty display leaves DISPLAY unset, and the message names the variable; :4711 is set but
  // expected to have no server behind it, so the message quotes the value.
  for (const QString& display : {QString(), QStringLiteral(":4711")}) {
    const Outcome run = Melira({Q(dir / "in.txt")}, false, display);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err.rfind("melira: Okno nelze otevřít", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(display.isEmpty() ? "DISPLAY" : "„:4711“ neodpovídá"), std::string::npos)
        << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

// One stderr line quoted a 10 MB line of the score whole.
TEST(CommandLine, LongLineIsQuotedShortOnStderr) {
  TempDir dir;
  // 10 << 20 is 10'485'760 letters, a line that is no note, so the MusicXML export refuses it. The
  // message quotes 40 of them and an ellipsis, and the whole of stderr stays under 1000 bytes.
  WriteBytes(dir / "long.txt", "4/4\r\n" + std::string(10 << 20, 'x') + " 1\r\n");
  const Outcome run = Melira({"--export", Q(dir / "out.musicxml"), Q(dir / "long.txt")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("„" + std::string(40, 'x') + "…“"), std::string::npos) << run.err.substr(0, 300);
  EXPECT_LT(run.err.size(), 1000u);
}

TEST(CommandLine, TransposesAScoreFileAsTheWindowWould) {
  TempDir dir;
  WriteBytes(dir / "in.txt", kTune);
  // The count is in semitones and may carry a plus sign. E goes up two to Fis and fis to gis,
  // while the rest and the lengths stay.
  const Outcome run = Melira({"--export", Q(dir / "out.txt"), "--transpose", "+2", Q(dir / "in.txt")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;
  EXPECT_EQ(ReadBytes(dir / "out.txt"),
            "4/4\r\nD 1\r\nE 1\r\nFis 2\r\ngis 4\r\npomlka 1\r\nA 3\r\n");
}

// The tune must come back byte for byte, line ends and rest included, so nothing it says may be
// lost on the way through MusicXML.
TEST(CommandLine, ConvertsToMusicXmlAndBack) {
  TempDir dir;
  WriteBytes(dir / "in.txt", kTune);
  ASSERT_EQ(Melira({"--export", Q(dir / "tune.musicxml"), Q(dir / "in.txt")}).status, 0);
  const Outcome back = Melira({"--export", Q(dir / "back.txt"), Q(dir / "tune.musicxml")});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(ReadBytes(dir / "back.txt"), kTune);
  WriteBytes(dir / "two.musicxml",
             "<score-partwise version=\"4.0\"><part-list/><part id=\"P1\"/><part id=\"P2\"/>"
             "</score-partwise>");
  const Outcome refused = Melira({"--export", Q(dir / "two.txt"), Q(dir / "two.musicxml")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("melodii nelze převzít"), std::string::npos) << refused.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "two.txt"));
}

TEST(CommandLine, MusicXmlThatChangesIsOneWarningLineAndStillExported) {
  TempDir dir;
  const std::string notes =
      "<note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration></note>"
      "<note><chord/><pitch><step>E</step><octave>4</octave></pitch><duration>4</duration></note>";
  const std::string lyric =
      "<note><pitch><step>D</step><octave>4</octave></pitch><duration>4</duration>"
      "<lyric><text>la</text></lyric></note>";
  // Builds a score of two measures with the given contents. There are 2 divisions to a quarter, so
  // a duration of 4 is two beats. No time signature is given, yet the exported text begins with
  // 4/4.
  const auto score = [](const std::string& first, const std::string& second) {
    return "<score-partwise version=\"4.0\"><part-list><score-part id=\"P1\"><part-name>M"
           "</part-name></score-part></part-list><part id=\"P1\"><measure number=\"1\">"
           "<attributes><divisions>2</divisions></attributes>" +
           first + "</measure><measure number=\"2\">" + second + "</measure></part></score-partwise>";
  };
  WriteBytes(dir / "changed.musicxml", score(notes, lyric));
  const Outcome changed = Melira({"--export", Q(dir / "changed.txt"), Q(dir / "changed.musicxml")});
  EXPECT_EQ(changed.status, 0);
  // The run succeeds, and each kind of change is named once with the measure where it first
  // occurs. Of the chord the higher E stays, and D loses its lyric.
  EXPECT_EQ(changed.err, "melira: " + dir / "changed.musicxml" +
                             ": melodie převzata se změnami: z akordů zůstal jen nejvyšší tón "
                             "(poprvé v taktu 1); text pod notami je vynechán (poprvé v taktu 2)\n");
  EXPECT_EQ(ReadBytes(dir / "changed.txt"), "4/4\r\nE 2\r\nD 2\r\n");

  // Empty measures turn into a rest of four beats each, which counts as no change, so stderr stays
  // empty.
  WriteBytes(dir / "kept.musicxml", score("", ""));
  const Outcome kept = Melira({"--export", Q(dir / "kept.txt"), Q(dir / "kept.musicxml")});
  EXPECT_EQ(kept.status, 0);
  EXPECT_EQ(kept.err, "");
  EXPECT_EQ(ReadBytes(dir / "kept.txt"), "4/4\r\npomlka 4\r\npomlka 4\r\n");
}

TEST(CommandLine, ExportsPagesInEachFormat) {
  TempDir dir;
  WriteBytes(dir / "in.txt", kTune);
  for (const char* name : {"out.pdf", "out.svg", "out.png", "out.mid", "out.musicxml", "out.wav"}) {
    const Outcome run = Melira({"--export", Q(dir / name), Q(dir / "in.txt")});
    ASSERT_EQ(run.status, 0) << name << run.err;
  }
  EXPECT_EQ(ReadBytes(dir / "out.pdf").substr(0, 5), "%PDF-");
  // The program runs in the Czech locale, whose decimal comma no PDF reader
  // takes.
  EXPECT_NE(ReadBytes(dir / "out.pdf").find("/MediaBox [0 0 595.276 841.89 ]"), std::string::npos);
  // Byte 0 of a PNG is 0x89, so the letters start at 1; in a WAV file WAVE follows the four
  // letters RIFF and a four-byte size, at 8.
  EXPECT_EQ(ReadBytes(dir / "out.png").substr(1, 3), "PNG");
  EXPECT_EQ(ReadBytes(dir / "out.mid").substr(0, 4), "MThd");
  EXPECT_EQ(ReadBytes(dir / "out.wav").substr(8, 4), "WAVE");
  EXPECT_NE(ReadBytes(dir / "out.musicxml").find("<work-title>in</work-title>"), std::string::npos);
  // The reader stops at the end or at an error, and hasError tells which, so this proves the SVG
  // well-formed. The tune has six entries and must give more paths than that.
  QXmlStreamReader svg(QByteArray::fromStdString(ReadBytes(dir / "out.svg")));
  int paths = 0;
  while (!svg.atEnd()) {
    if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == QLatin1String("path")) {
      ++paths;
    }
  }
  EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
  EXPECT_GT(paths, 6);
}

TEST(CommandLine, TempoAndInstrumentReachTheMidiFile) {
  TempDir dir;
  WriteBytes(dir / "in.txt", kTune);
  ASSERT_EQ(Melira({"--export", Q(dir / "out.mid"), "--tempo", "120", "--instrument", "varhany",
                    Q(dir / "in.txt")})
                .status,
            0);
  // 60'000'000 µs / 120 = 500'000, which is 0x07A120, the three bytes after the tempo event's FF
  // 51 03.
  const std::string midi = ReadBytes(dir / "out.mid");
  // 500'000 µs a quarter, and General MIDI's church organ (program 19).
  EXPECT_NE(midi.find("\xFF\x51\x03\x07\xA1\x20"), std::string::npos);
  EXPECT_NE(midi.find("\xC0\x13"), std::string::npos);
}

TEST(CommandLine, SeveralPagesGiveNumberedPictures) {
  TempDir dir;
  std::string tune = "4/4\r\n";
  // 1500 notes of half a beat are 750 beats, or 187 and a half bars of 4/4, more than one page
  // holds.
  for (int i = 0; i < 1500; ++i) tune += "G 0,5\r\n";
  WriteBytes(dir / "long.txt", tune);
  const Outcome run = Melira({"--export", Q(dir / "long.png"), Q(dir / "long.txt")});
  ASSERT_EQ(run.status, 0) << run.err;
  // With several pages the given name itself isn't used: the page number goes in before the
  // ending.
  EXPECT_FALSE(std::filesystem::exists(dir / "long.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "long-1.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "long-2.png"));
}

}  // namespace
}  // namespace melira
