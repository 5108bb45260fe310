#include "window/beside_window.h"

#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <memory>

namespace melira {

void RunBesideWindow(Prompts& prompts, const QString& text,
                     const std::function<void(const JobProgress& report)>& job) {
  QObject window_side;
  int shown = -1;
  bool going_on = true;
  // Called on the job's thread; the percentage is shown on the window's,
  // whose answer the job waits for. Only changes cross, at most 101.
  const JobProgress report = [&](int percent) {
    if (percent == shown || !going_on) return going_on;
    shown = percent;
    QMetaObject::invokeMethod(
        &window_side, [&] { going_on = prompts.Progress(text, percent); },
        Qt::BlockingQueuedConnection);
    return going_on;
  };
  std::unique_ptr<QThread> thread(QThread::create([&] { job(report); }));
  QEventLoop loop;
  QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
  thread->start();
  loop.exec();
  thread->wait();
  if (going_on && shown != 100) prompts.Progress(text, 100);
}

}  // namespace melira
