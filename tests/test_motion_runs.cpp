// The stack of pose and playback runs and their stops, without the window.
#include <QtTest>

#include "motion/motion_runs.h"

class TestMotionRuns : public QObject
{
    Q_OBJECT

private slots:
    // A run started inside the wait of a stopped one lives, while the stopped
    // one below it has yet to return.
    void a_run_started_after_a_stop_lives_above_the_stopped_one()
    {
        MotionRuns runs;
        QVERIFY(!runs.current_stopped());
        QVERIFY(!runs.unwinding());
        {
            const MotionRuns::Run first(runs);
            QVERIFY(!runs.current_stopped());
            runs.stop_all();
            QVERIFY(runs.current_stopped());
            QVERIFY(runs.unwinding());
            {
                const MotionRuns::Run second(runs);
                QCOMPARE(runs.active(), 2);
                QVERIFY(!runs.current_stopped());
                QVERIFY(runs.unwinding());
            }
            // Back in the first run's code.
            QVERIFY(runs.current_stopped());
        }
        QCOMPARE(runs.active(), 0);
        QVERIFY(!runs.current_stopped());
        QVERIFY(!runs.unwinding());

        // A run started after every stopped one has returned lives.
        const MotionRuns::Run third(runs);
        QVERIFY(!runs.current_stopped());
        QVERIFY(!runs.unwinding());
    }

    void every_stop_is_counted()
    {
        MotionRuns runs;
        const auto before = runs.stops();
        runs.stop_all();
        runs.stop_all();
        QCOMPARE(runs.stops(), before + 2);
    }
};

QTEST_GUILESS_MAIN(TestMotionRuns)
#include "test_motion_runs.moc"
