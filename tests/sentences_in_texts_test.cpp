// Every sentence the user reads lives in texts/: a Czech string literal in
// the window, the command line or main.cpp is one that escaped. Czech
// sentences carry letters beyond ASCII, so a literal holding any non-ASCII
// byte outside texts/ is the sign; comments may say what they like.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace melira {
namespace {

// The lines (from 1) of `text`, C++ source, where a string or character
// literal holds a byte beyond ASCII.
std::vector<int> LinesWithNonAsciiLiterals(std::string_view text) {
  enum class State { kCode, kString, kChar, kRawString, kLineComment, kBlockComment };
  State state = State::kCode;
  std::string raw_end;  // )delimiter" closing a raw string
  std::vector<int> lines;
  int line = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const std::string_view rest = text.substr(i);
    if (c == '\n') ++line;
    switch (state) {
      case State::kCode:
        if (rest.starts_with("//")) {
          state = State::kLineComment;
        } else if (rest.starts_with("/*")) {
          state = State::kBlockComment;
          ++i;
        } else if (rest.starts_with("R\"")) {
          const std::size_t open = rest.find('(');
          raw_end = ")" + std::string(rest.substr(2, open - 2)) + "\"";
          state = State::kRawString;
          i += open;
        } else if (c == '"') {
          state = State::kString;
        } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1])))) {
          // Not a digit separator (32'767).
          state = State::kChar;
        }
        break;
      case State::kString:
      case State::kChar:
        if (c == '\\') {
          ++i;
        } else if ((state == State::kString && c == '"') || (state == State::kChar && c == '\'') ||
                   c == '\n') {
          state = State::kCode;
        } else if (static_cast<unsigned char>(c) >= 0x80 && (lines.empty() || lines.back() != line)) {
          lines.push_back(line);
        }
        break;
      case State::kRawString:
        if (rest.starts_with(raw_end)) {
          state = State::kCode;
          i += raw_end.size() - 1;
        } else if (static_cast<unsigned char>(c) >= 0x80 && (lines.empty() || lines.back() != line)) {
          lines.push_back(line);
        }
        break;
      case State::kLineComment:
        if (c == '\n') state = State::kCode;
        break;
      case State::kBlockComment:
        if (rest.starts_with("*/")) {
          state = State::kCode;
          ++i;
        }
        break;
    }
  }
  return lines;
}

TEST(SentencesInTexts, CheckerFindsCzechLiteralsAndOnlyThose) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<int> lines;
  };
  const Case cases[] = {
      {"literal", "a;\ntell(QStringLiteral(\"Uloženo do %1.\"));\n", {2}},
      {"character", "const QChar dash = u'–';\n", {1}},
      {"raw string", "R\"x(\nčást\n)x\";\n", {2}},
      {"comments and ASCII", "// Uložit\n/* čeština\n */ f(\"Melira\"); // „x“\n", {}},
      {"escaped quote", "f(\"a\\\"b\", 'č');\n", {1}},
      {"digit separator", "int n = 32'767; f(\"ok\");\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(LinesWithNonAsciiLiterals(c.text), c.lines) << c.name;
}

TEST(SentencesInTexts, NoWindowOrCommandLineSourceHoldsACzechLiteral) {
  const std::filesystem::path source = MELIRA_SOURCE_DIR;
  std::vector<std::filesystem::path> files = {source / "main.cpp"};
  for (const char* folder : {"window", "cli"}) {
    for (const auto& entry : std::filesystem::directory_iterator(source / folder)) {
      const auto extension = entry.path().extension();
      if (extension == ".h" || extension == ".cpp") files.push_back(entry.path());
    }
  }
  // A wrong source folder would otherwise pass without looking at a file.
  EXPECT_GT(files.size(), 10u);
  for (const std::filesystem::path& path : files) {
    std::ifstream in(path, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    for (const int line : LinesWithNonAsciiLiterals(text)) {
      ADD_FAILURE() << path.lexically_relative(source).generic_string() << ":" << line
                    << ": a text the user reads belongs in texts/";
    }
  }
}

}  // namespace
}  // namespace melira
