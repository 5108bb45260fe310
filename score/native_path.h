#ifndef MELIRA_SCORE_NATIVE_PATH_H_
#define MELIRA_SCORE_NATIVE_PATH_H_

#include <QString>
#include <string>
#include <string_view>

namespace melira {

// File names are the operating system's bytes, and need not be UTF-8 (a
// name from a Windows stick is windows-1250). Qt's own conversion turns
// such bytes into U+FFFD and cannot give them back, so paths that travel
// as QString are carried this way instead, losing nothing.

// The bytes as a QString: valid UTF-8 decoded, every other byte b carried
// as the lone surrogate U+DC00 + b, which no decoded text holds.
QString PathFromNative(std::string_view native);

// The bytes PathFromNative was given; other text as UTF-8.
std::string NativeOfPath(const QString& path);

}  // namespace melira

#endif  // MELIRA_SCORE_NATIVE_PATH_H_
