#ifndef MELIRA_WINDOW_BESIDE_WINDOW_H_
#define MELIRA_WINDOW_BESIDE_WINDOW_H_

#include <QString>
#include <functional>

#include "window/dialogs.h"

namespace melira {

// What a long job calls to tell its share done, 0..100: false once the
// user has stopped it, and the job should then end soon, changing nothing.
using JobProgress = std::function<bool(int percent)>;

// Runs `job` on a thread of its own and returns when it has ended. The
// window's thread meanwhile serves the window, which stays drawn, and
// shows the job's progress through `prompts` under `text` with Zrušit:
// each change of the percentage the job reports is shown, and the user's
// answer returned to it, before the job goes on, so that a stop is heard
// at the very next report. Ends the showing (Progress 100) at the end
// unless the job reported 100 or was stopped, which ends it as well.
// `job` must touch nothing the window may change meanwhile.
void RunBesideWindow(Prompts& prompts, const QString& text,
                     const std::function<void(const JobProgress& report)>& job);

}  // namespace melira

#endif  // MELIRA_WINDOW_BESIDE_WINDOW_H_
