// The pose table against the poses as the operators' documentation lists
// them, value by value, and the player's handling of a stop at each kind of
// wait, through a recording stand-in for the window.
#include <QtTest>

#include <map>
#include <string>
#include <vector>

#include "motion/hand_pose_player.h"
#include "motion/hand_pose_table.h"
#include "documented_hand_poses.h"

namespace {

// Plays a pose through the player as the window does (the reset plays the
// palm-forward pose with the same player) and writes what happens as tokens:
// "s" stop resending, "w<ms>" a wait, "v<values>" a commanded vector. The stop
// is requested during wait number `stop_at_wait` (1-based; 0 = never).
struct RecordingRun {
    QStringList trace;
    bool stop = false;
    int stop_at_wait = 0;
    int waits = 0;

    HandPosePlayer player()
    {
        return HandPosePlayer({
            [this] { trace << QStringLiteral("s"); },
            [this] { return stop; },
            [this](int ms) {
                trace << QStringLiteral("w%1").arg(ms);
                if (++waits == stop_at_wait)
                    stop = true;
            },
            [this](const QVector<int>& v) { trace << QStringLiteral("v") + vector_text(v); },
            [this] { player().play(hand_pose(pose_palm_forward)); },
        });
    }

    QStringList play(HandPoseId pose, int stop_wait)
    {
        stop_at_wait = stop_wait;
        player().play(hand_pose(pose));
        return trace;
    }
};

} // namespace

class TestHandPoseTable : public QObject
{
    Q_OBJECT

private slots:
    void every_vector_is_the_documented_one()
    {
        const auto& poses = documented_poses();
        QCOMPARE(int(poses.size()), hand_pose_count);
        for (int id = 0; id < hand_pose_count; ++id) {
            const HandPose& pose = hand_pose(HandPoseId(id));
            const DocumentedPose& doc = poses[size_t(id)];
            QCOMPARE(int(pose.id), id);
            QCOMPARE(QString::fromUtf8(pose.name), QString::fromUtf8(doc.name));
            QCOMPARE(pose.steps.size(), doc.vectors.size());
            for (size_t s = 0; s < doc.vectors.size(); ++s)
                QVERIFY2(*pose.steps[s].vector == documented_vectors().at(doc.vectors[s]),
                         qPrintable(QStringLiteral("%1 step %2").arg(QString::fromUtf8(doc.name)).arg(s + 1)));
        }
        QVERIFY(palm_forward_pose == documented_vectors().at("palm"));
        for (size_t i = 0; i < aging_test_steps.size(); ++i)
            QVERIFY(aging_test_steps[i] == documented_vectors().at("aging " + std::to_string(i + 1)));
    }

    void the_two_orders()
    {
        const QStringList comparison = {
            "2mm卡片抓取", "抓握水瓶及负载", "对指", "老化测试", "掌心向前", "食指", "拳头", "OK", "单手比心",
            "点赞", "ILY", "数字2", "数字3", "数字4", "数字6", "数字7", "数字8", "数字9"};
        const QStringList cycle = {
            "掌心向前", "2mm卡片抓取", "抓握水瓶及负载", "对指", "老化测试", "食指", "拳头", "OK", "单手比心",
            "点赞", "ILY", "数字2", "数字3", "数字4", "数字6", "数字7", "数字8", "数字9"};
        QStringList got_comparison, got_cycle;
        for (HandPoseId id : hand_pose_comparison_order())
            got_comparison << QString::fromUtf8(hand_pose(id).name);
        for (HandPoseId id : hand_pose_cycle_order())
            got_cycle << QString::fromUtf8(hand_pose(id).name);
        QCOMPARE(got_comparison, comparison);
        QCOMPARE(got_cycle, cycle);
    }

    // A stop requested during a wait: what the pose still does after it.
    void a_stop_ends_the_pose_at_the_next_check_data()
    {
        QTest::addColumn<int>("pose");
        QTest::addColumn<int>("stop_at_wait");
        QTest::addColumn<QStringList>("trace");
        // Tokens separated by ';', a vector named as documented ("v:fist").
        auto t = [](const QString& s) {
            QStringList tokens = s.split(QLatin1Char(';'));
            for (QString& token : tokens)
                if (token.startsWith(QLatin1String("v:")))
                    token = QStringLiteral("v") + vector_text(documented_vectors().at(token.mid(2).toStdString()));
            return tokens;
        };
        const QString palm_reset = QStringLiteral("s;w100;v:palm;w1000");

        // The step sends nothing, shows nothing and does not resend again.
        QTest::newRow("first wait of a step") << int(pose_fist) << 3 << t(palm_reset + ";s;w100");
        // The check between two steps ends the pose before the next step's
        // stop of the resending, so the held vector keeps being resent.
        QTest::newRow("hold between two steps") << int(pose_card_grasp_2mm) << 2 << t("s;w100;v:card 1;w1000");
        // No check after a reset: the next step's own check ends the pose,
        // after that step has stopped the resending.
        QTest::newRow("hold of the reset") << int(pose_index_finger) << 2 << t(palm_reset + ";s");
        // An aging step's second hold still runs (it returns at once).
        QTest::newRow("aging hold") << int(pose_aging_test) << 4
                                    << t(palm_reset + ";s;w100;v:aging 1;w1000;w2000");
        // Inside the reset of an opposition group: the reset ends, then the
        // group's step ends at its own check.
        QTest::newRow("opposition reset") << int(pose_finger_opposition) << 5
                                          << t(palm_reset + ";s;w100;v:opposition 1;w1000;s;w100;s");
        // The aging test's closing wait (wait 44): its reset stops the
        // resending and ends at its check; the closing wait still comes.
        QTest::newRow("aging closing wait") << int(pose_aging_test) << 44
                                            << t("v:aging 20;w1000;w2000;w1000;s;w1000");
    }

    void a_stop_ends_the_pose_at_the_next_check()
    {
        QFETCH(int, pose);
        QFETCH(int, stop_at_wait);
        QFETCH(QStringList, trace);
        RecordingRun run;
        const QStringList got = run.play(HandPoseId(pose), stop_at_wait);
        if (pose == pose_aging_test && stop_at_wait == 44) {
            // Only the end is shown above; no vector follows step 20.
            QCOMPARE(got.mid(got.size() - trace.size()), trace);
            QCOMPARE(got.filter(QRegularExpression(QStringLiteral("^v"))).size(), 21);
            return;
        }
        QCOMPARE(got, trace);
    }

    void the_cycle_count_and_its_end()
    {
        const struct {
            const char* text;
            int count;
        } counts[] = {{"", 0}, {"0", 0}, {"abc", 0}, {"2", 2}, {"100000", 100000}, {"-3", 0}, {"1.5", 0}};
        for (const auto& c : counts)
            QVERIFY2(pose_cycle_count(QString::fromLatin1(c.text)) == c.count, c.text);

        // Ends once the passes reach the count, also when the count was
        // lowered below them during the run.
        QVERIFY(!pose_cycle_complete(1, 2));
        QVERIFY(pose_cycle_complete(2, 2));
        QVERIFY(pose_cycle_complete(3, 1));
        QVERIFY(pose_cycle_complete(1, 0));
    }
};

QTEST_GUILESS_MAIN(TestHandPoseTable)
#include "test_hand_pose_table.moc"
