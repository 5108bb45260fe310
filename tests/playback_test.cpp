// Playback through a device the test drives: the sounding entry follows
// the samples taken, stopping is at once, and a missing or lost device or
// SoundFont is a fault told once, never a hang.

#include "sound/playback.h"

#include <QSignalSpy>
#include <QTest>

#include "fake_audio_output.h"

namespace melira {

// Four quarters at 240 a minute: 11'025 frames each.
constexpr int kQuarterFrames = 11025;

class PlaybackTest : public QObject {
  Q_OBJECT

 private:
  const ScoreDocument melody_{"4/4", {{"C", "1"}, {"D", "1"}, {"pomlka", "1"}, {"E", "1"}}, false};
  const PlaybackSettings fast_{.tempo_bpm = 240};

  static int Last(const QSignalSpy& spy) { return spy.isEmpty() ? -2 : spy.last().at(0).toInt(); }

 private slots:
  void soundingEntryFollowsTheSamplesTakenToTheEnd() {
    auto device = std::make_shared<testing::FakeDevice>();
    Playback playback(testing::FakeOutputs(device));
    QSignalSpy sounding(&playback, &Playback::sounding);
    QSignalSpy finished(&playback, &Playback::finished);

    QCOMPARE(playback.Play(melody_, 1, fast_), PlaybackFault::kNone);
    QVERIFY(playback.playing());
    QCOMPARE(Last(sounding), 1);  // from the entry asked for
    device->Pull(kQuarterFrames - 1);
    QTest::qWait(40);
    QCOMPARE(Last(sounding), 1);
    device->Pull(1);
    QTRY_COMPARE(Last(sounding), 2);
    device->Pull(kQuarterFrames);
    QTRY_COMPARE(Last(sounding), 3);
    device->Pull(kQuarterFrames);
    QTRY_COMPARE(Last(sounding), -1);
    QCOMPARE(finished.count(), 0);  // the last note's release still sounds
    device->Pull(static_cast<int>(MelodyRenderer::kReleaseFrames) + 500);
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!playback.playing());
    QVERIFY(!device->open);
    // The device's surplus request past the end was filled with silence.
    QCOMPARE(device->heard.back(), 0.0f);
  }

  void stopIsImmediateAndSilent() {
    auto device = std::make_shared<testing::FakeDevice>();
    Playback playback(testing::FakeOutputs(device));
    QCOMPARE(playback.Play(melody_, 0, fast_), PlaybackFault::kNone);
    QSignalSpy sounding(&playback, &Playback::sounding);
    QSignalSpy finished(&playback, &Playback::finished);
    playback.Stop();
    QVERIFY(!device->open);
    QVERIFY(!playback.playing());
    device->Pull(10 * kQuarterFrames);
    QTest::qWait(50);
    QCOMPARE(sounding.count(), 0);
    QCOMPARE(finished.count(), 0);
    playback.Stop();  // twice is harmless
  }

  void missingDeviceOrSoundFontIsAFaultAndNothingPlays() {
    auto device = std::make_shared<testing::FakeDevice>();
    device->refuses = true;
    Playback playback(testing::FakeOutputs(device));
    QSignalSpy sounding(&playback, &Playback::sounding);
    QCOMPARE(playback.Play(melody_, 0, fast_), PlaybackFault::kNoAudioDevice);
    QVERIFY(!playback.playing());
    QCOMPARE(sounding.count(), 0);
    // A device that appears later is used.
    device->refuses = false;
    QCOMPARE(playback.Play(melody_, 0, fast_), PlaybackFault::kNone);

    Playback without_soundfont(testing::FakeOutputs(device), {"/nonexistent/melira.sf2"});
    QCOMPARE(without_soundfont.Play(melody_, 0, fast_), PlaybackFault::kNoSoundFont);
    QVERIFY(!without_soundfont.playing());
  }

  void deviceThatStopsTakingSamplesIsLost() {
    auto device = std::make_shared<testing::FakeDevice>();
    Playback playback(testing::FakeOutputs(device), DebianSoundFonts(),
                      std::chrono::milliseconds(100));
    QSignalSpy failed(&playback, &Playback::failed);
    QCOMPARE(playback.Play(melody_, 0, fast_), PlaybackFault::kNone);
    device->Pull(1000);
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(0).value<PlaybackFault>(), PlaybackFault::kDeviceLost);
    QVERIFY(!playback.playing());
    QVERIFY(!device->open);
  }
};

}  // namespace melira

QTEST_GUILESS_MAIN(melira::PlaybackTest)
#include "playback_test.moc"
