// Times the editor's first page view and first zoom against a second one,
// from X events alone: the key goes to the window through XTest, and the
// time runs until the last repaint XDamage reports before the window has
// stayed still for a while.
//   first_look EDITOR SCORE [RUNS]
// Needs an X server in DISPLAY with the XTEST and DAMAGE extensions (Xvfb
// has both). Each run starts the editor afresh on SCORE, waits for its
// window to be mapped and drawn, then
// - shows the page view (Ctrl+2), the strip again (Ctrl+1) and the page
//   view a second time;
// - in a second editor, zooms in (Ctrl+=) twice;
// and prints the median of RUNS (5 unless given) for each step, in
// milliseconds.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The window has settled once no repaint came for this long.
constexpr auto kQuiet = std::chrono::milliseconds(600);
// A step that has not settled by then is reported as failed.
constexpr auto kGiveUp = std::chrono::seconds(60);

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

struct Server {
  Display* x;
  int damage_event;
};

// The process id the window's owner put in _NET_WM_PID, or -1.
long WindowPid(Display* x, Window window) {
  const Atom pid_atom = XInternAtom(x, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(x, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr && count == 1 && format == 32) {
    pid = *reinterpret_cast<long*>(data);
  }
  if (data != nullptr) XFree(data);
  return pid;
}

// Waits for `pid` to map a top-level window and returns it.
std::optional<Window> WaitForWindow(Display* x, pid_t pid) {
  const auto deadline = Clock::now() + kGiveUp;
  while (Clock::now() < deadline) {
    while (XPending(x) > 0) {
      XEvent event;
      XNextEvent(x, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect &&
          WindowPid(x, event.xmap.window) == pid) {
        return event.xmap.window;
      }
    }
    pollfd fd{ConnectionNumber(x), POLLIN, 0};
    poll(&fd, 1, 100);
  }
  return std::nullopt;
}

// Reads events until the window has had no repaint for kQuiet; returns the
// time of the last repaint seen, or `since` if none came and none was
// awaited.
std::optional<Clock::time_point> WaitUntilSettled(const Server& d, Clock::time_point since,
                                                  bool awaited) {
  Clock::time_point last = since;
  bool repainted = false;
  const auto deadline = since + kGiveUp;
  for (;;) {
    while (XPending(d.x) > 0) {
      XEvent event;
      XNextEvent(d.x, &event);
      if (event.type == d.damage_event + XDamageNotify) {
        last = Clock::now();
        repainted = true;
      }
    }
    const auto now = Clock::now();
    if (now - last >= kQuiet && (repainted || !awaited)) return last;
    if (now > deadline) return std::nullopt;
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(kQuiet - (now - last));
    pollfd fd{ConnectionNumber(d.x), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(std::max<long>(1, wait.count())));
  }
}

// Presses Ctrl and `key` and lets both go; returns when they were sent.
Clock::time_point SendControlKey(Display* x, Window window, KeySym key) {
  XSetInputFocus(x, window, RevertToParent, CurrentTime);
  XSync(x, False);
  const KeyCode control = XKeysymToKeycode(x, XK_Control_L);
  const KeyCode code = XKeysymToKeycode(x, key);
  const auto sent = Clock::now();
  XTestFakeKeyEvent(x, control, True, CurrentTime);
  XTestFakeKeyEvent(x, code, True, CurrentTime);
  XTestFakeKeyEvent(x, code, False, CurrentTime);
  XTestFakeKeyEvent(x, control, False, CurrentTime);
  XFlush(x);
  return sent;
}

struct Session {
  pid_t pid = -1;
  Window window = 0;
  Damage damage = 0;
};

std::optional<Session> Start(const Server& d, const char* editor, const char* score) {
  XSelectInput(d.x, DefaultRootWindow(d.x), SubstructureNotifyMask);
  XSync(d.x, False);
  Session session;
  session.pid = fork();
  if (session.pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execl(editor, editor, score, static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::optional<Window> window = WaitForWindow(d.x, session.pid);
  if (!window) return std::nullopt;
  session.window = *window;
  session.damage = XDamageCreate(d.x, session.window, XDamageReportRawRectangles);
  XSelectInput(d.x, DefaultRootWindow(d.x), NoEventMask);
  if (!WaitUntilSettled(d, Clock::now(), false)) return std::nullopt;
  return session;
}

void Stop(const Server& d, const Session& session) {
  XDamageDestroy(d.x, session.damage);
  XSync(d.x, False);
  kill(session.pid, SIGTERM);
  waitpid(session.pid, nullptr, 0);
}

// Milliseconds from sending Ctrl+`key` to the last repaint it caused.
std::optional<double> Step(const Server& d, const Session& session, KeySym key) {
  const auto sent = SendControlKey(d.x, session.window, key);
  const std::optional<Clock::time_point> settled = WaitUntilSettled(d, sent, true);
  if (!settled) return std::nullopt;
  return Milliseconds(*settled - sent);
}

// Starts the editor on `score`, sends Ctrl and each of `keys` in turn and
// returns the milliseconds each took, or nothing if the window did not
// show or did not settle.
std::optional<std::vector<double>> Run(const Server& d, const char* editor, const char* score,
                                       std::initializer_list<KeySym> keys) {
  const std::optional<Session> session = Start(d, editor, score);
  if (!session) return std::nullopt;
  std::vector<double> times;
  for (const KeySym key : keys) {
    const std::optional<double> time = Step(d, *session, key);
    if (!time) break;
    times.push_back(*time);
  }
  Stop(d, *session);
  if (times.size() != keys.size()) return std::nullopt;
  return times;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s EDITOR SCORE [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc == 4 ? std::atoi(argv[3]) : 5;
  Server d{XOpenDisplay(nullptr), 0};
  if (d.x == nullptr) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  int event, error, major, minor;
  int damage_error;
  if (!XTestQueryExtension(d.x, &event, &error, &major, &minor) ||
      !XDamageQueryExtension(d.x, &d.damage_event, &damage_error)) {
    std::fprintf(stderr, "the X server lacks XTEST or DAMAGE\n");
    return 1;
  }
  std::vector<double> first_pages, second_pages, first_zooms, second_zooms;
  for (int run = 0; run < std::max(runs, 1); ++run) {
    // The page view, the strip again, the page view; then in a fresh
    // editor two zooms in.
    const auto pages = Run(d, argv[1], argv[2], {XK_2, XK_1, XK_2});
    const auto zooms = pages ? Run(d, argv[1], argv[2], {XK_equal, XK_equal}) : std::nullopt;
    if (!zooms) {
      std::fprintf(stderr, "the editor's window did not show or did not settle\n");
      return 1;
    }
    first_pages.push_back((*pages)[0]);
    second_pages.push_back((*pages)[2]);
    first_zooms.push_back((*zooms)[0]);
    second_zooms.push_back((*zooms)[1]);
  }
  std::printf("first page view  %7.1f ms\nsecond page view %7.1f ms\n", Median(first_pages),
              Median(second_pages));
  std::printf("first zoom       %7.1f ms\nsecond zoom      %7.1f ms\n", Median(first_zooms),
              Median(second_zooms));
  XCloseDisplay(d.x);
  return 0;
}
