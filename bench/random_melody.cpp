// Writes one random melody twice, as a score file and as MusicXML, so that
// Melira and another notation program can be timed on the same music:
//   random_melody NOTES SCORE.txt SCORE.musicxml [SEED]
// 4/4, bars filled exactly with eighths, quarters and halves, pitches from
// the 24 names (sharps included), no rests.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "score/vocabulary.h"

namespace {

struct Length {
  const char* text;
  int eighths;
  const char* type;
};
constexpr Length kLengthChoices[] = {{"0,5", 1, "eighth"}, {"1", 2, "quarter"}, {"2", 4, "half"}};

// The MusicXML step, alter and octave of a pitch name at semitone `step`.
void Spell(int step, std::string& name, int& alter, int& octave) {
  static const char* const kSteps[] = {"C", "C", "D", "D", "E", "F", "F", "G", "G", "A", "A", "B"};
  static const int kAlters[] = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};
  name = kSteps[step % 12];
  alter = kAlters[step % 12];
  octave = 4 + step / 12;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s NOTES SCORE.txt SCORE.musicxml [SEED]\n", argv[0]);
    return 2;
  }
  const int notes = std::atoi(argv[1]);
  std::mt19937 random(argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 1u);
  std::ofstream score(argv[2], std::ios::binary);
  std::ofstream xml(argv[3], std::ios::binary);
  score << "4/4\r\n";
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<score-partwise version=\"4.0\"><part-list><score-part id=\"P1\"><part-name>Melodie"
         "</part-name></score-part></part-list><part id=\"P1\">\n";
  int measure = 0;
  int filled = 8;
  for (int i = 0; i < notes; ++i) {
    if (filled == 8) {
      if (measure > 0) xml << "</measure>\n";
      xml << "<measure number=\"" << ++measure << "\">";
      if (measure == 1) {
        xml << "<attributes><divisions>2</divisions><time><beats>4</beats><beat-type>4</beat-type>"
               "</time><clef><sign>G</sign><line>2</line></clef></attributes>";
      }
      filled = 0;
    }
    const int room = 8 - filled;
    Length length = kLengthChoices[random() % 3];
    while (length.eighths > room) length = kLengthChoices[0];
    const int step = static_cast<int>(random() % melira::kPitchNames.size());
    score << melira::kPitchNames[static_cast<std::size_t>(step)] << ' ' << length.text << "\r\n";
    std::string name;
    int alter = 0;
    int octave = 0;
    Spell(step, name, alter, octave);
    xml << "<note><pitch><step>" << name << "</step>";
    if (alter) xml << "<alter>1</alter>";
    xml << "<octave>" << octave << "</octave></pitch><duration>" << length.eighths
        << "</duration><type>" << length.type << "</type></note>";
    filled += length.eighths;
  }
  xml << "</measure>\n</part></score-partwise>\n";
  return score && xml ? 0 : 1;
}
