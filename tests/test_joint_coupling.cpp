// Joint-to-motor coupling and the all-joint goal frame.
#include <QtTest>

#include <cstring>

#include "link/can_frame.h"
#include "link/joint_coupling.h"
#include "link/last_goal_store.h"

namespace {

// Reads the first 24 data bytes as twelve 16-bit values, low byte first: D0 07 gives 0xD0 | (0x07
// << 8) = 2000.
QVector<int> slots_of(const CanFD_Msg& f)
{
    QVector<int> v;
    for (int k = 0; k < 12; ++k)
        v << (f.data[2 * k] | (f.data[2 * k + 1] << 8));
    return v;
}

// Joint vector with the given pair joints, all others 1000.
QVector<int> with_pairs(int index_root, int index_swing, int middle_root, int middle_swing)
{
    // A root of 1000 with a swing of 1000 is neutral, so a pair left at the default gives 1000 for
    // both motors and cannot cause a refusal.
    QVector<int> p(12, 1000);
    p[joint_index_root] = index_root;
    p[joint_index_swing] = index_swing;
    p[joint_middle_root] = middle_root;
    p[joint_middle_swing] = middle_swing;
    return p;
}

} // namespace

class TestJointCoupling : public QObject
{
    Q_OBJECT

private slots:
    void worked_examples_data();
    void worked_examples();
    void data_bytes_data();
    void data_bytes();
    void edge_table_data();
    void edge_table();
    void frame_header_follows_id_and_type();
    void wrong_length_refused();
    void records_of_send_position();
    void records_under_middle_rule();
};

// Each row gives twelve joints, whether a frame may be sent, and the twelve motor goals. A swing
// above 1000 lowers the pair's second motor by (swing - 1000) / 1000 of the root, a swing below
// 1000 lowers the first motor in the same way.
void TestJointCoupling::worked_examples_data()
{
    QTest::addColumn<QVector<int>>("joints");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QVector<int>>("motors");
    QTest::newRow("initial pose")
        << QVector<int>{2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 0} << true
        << QVector<int>{2000, 2000, 2000, 2000, 2000, 0, 2000, 2000, 2000, 2000, 2000, 2000};
    // Index root 1200 with swing 1500 lowers B by half, to 600. Middle root 1000 with swing 1700
    // lowers B by 0.7, to 300.
    QTest::newRow("swings above")
        << QVector<int>{1500, 1200, 1000, 1700, 1800, 900, 1500, 1700, 1100, 1300, 1400, 500} << true
        << QVector<int>{1200, 600, 1000, 300, 900, 500, 1300, 1400, 1700, 1800, 1100, 1500};
    QTest::newRow("swings below")
        << QVector<int>{1500, 1200, 1000, 1700, 1800, 900, 500, 300, 1100, 1300, 1400, 500} << true
        << QVector<int>{600, 1200, 300, 1000, 900, 500, 1300, 1400, 1700, 1800, 1100, 1500};
    // Exact arithmetic gives 400 - 0.55 * 400 = 180. The expected 179 is what a double result just
    // under 180 becomes when its fraction is cut off, so rounding to nearest would fail this row.
    QTest::newRow("double rounding 179")
        << QVector<int>{0, 400, 400, 0, 0, 0, 1550, 450, 0, 0, 0, 0} << true
        << QVector<int>{400, 179, 179, 400, 0, 0, 0, 0, 0, 0, 0, 0};
    // From 300 to 350 the swing has no effect, even at its ends: both motors of the pair take the
    // root.
    QTest::newRow("roots 350 and 300 uncoupled")
        << QVector<int>{1000, 350, 300, 1000, 1000, 1000, 0, 2000, 1000, 1000, 1000, 1000} << true
        << QVector<int>{350, 350, 300, 300, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    // 351 is the first root at which the swing counts. Swing 2000 takes the full root off B: 351 -
    // 351 = 0.
    QTest::newRow("root 351 swing 2000")
        << QVector<int>{1000, 351, 1000, 1000, 1000, 1000, 2000, 1000, 1000, 1000, 1000, 1000} << true
        << QVector<int>{351, 0, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    // The refusal is particular to the middle pair. Index root 0 with an off-centre swing is still
    // sent, and so is middle root 299 as long as its swing is exactly 1000.
    QTest::newRow("index root 0 no rule, middle 299 neutral")
        << QVector<int>{1000, 0, 299, 1000, 1000, 1000, 2000, 1000, 1000, 1000, 1000, 1000} << true
        << QVector<int>{0, 0, 299, 299, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    // One refused middle pair holds back the whole frame, although the other ten joints are in
    // order.
    QTest::newRow("middle rule")
        << QVector<int>{1000, 1000, 299, 1000, 1000, 1000, 1000, 1200, 1000, 1000, 1000, 1000} << false
        << QVector<int>();
    // Every single-joint slot fed from a distinct value, to pin the slot table.
    QTest::newRow("slot table")
        << QVector<int>{11, 1000, 1000, 13, 14, 15, 1000, 1000, 18, 19, 20, 21} << true
        << QVector<int>{1000, 1000, 1000, 1000, 15, 21, 19, 20, 13, 14, 18, 11};
}

void TestJointCoupling::worked_examples()
{
    QFETCH(QVector<int>, joints);
    QFETCH(bool, sent);
    QFETCH(QVector<int>, motors);

    // A one-element marker that no successful call could leave behind. Finding it again after a
    // refusal shows that the output vector was not touched.
    QVector<int> coupled{-7};
    QCOMPARE(couple_joint_vector(joints, &coupled), sent);
    QCOMPARE(coupled, sent ? motors : QVector<int>{-7});

    CanFD_Msg frame;
    // Filling the frame with 0xAB first makes the zero check on bytes 24 to 63 meaningful: the
    // builder has to clear them itself. After a refusal the same pattern shows that nothing was
    // written.
    std::memset(&frame, 0xAB, sizeof frame);
    QCOMPARE(build_goal_frame(joints, 0x00130181, 12, &frame), sent);
    if (sent) {
        QCOMPARE(slots_of(frame), motors);
        for (int i = 24; i < 64; ++i)
            QCOMPARE(int(frame.data[i]), 0);
    } else {
        QCOMPARE(int(frame.data[0]), 0xAB);   // untouched
    }
}

// The same goals as raw bytes, which pins the byte order independently of slots_of(): 1200 is
// 0x04B0 and must appear as b0 04.
void TestJointCoupling::data_bytes_data()
{
    QTest::addColumn<QVector<int>>("joints");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("initial pose")
        << QVector<int>{2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 0}
        << QByteArray::fromHex("d0 07 d0 07 d0 07 d0 07 d0 07 00 00 d0 07 d0 07 d0 07 d0 07 d0 07 d0 07");
    QTest::newRow("second example")
        << QVector<int>{1500, 1200, 1000, 1700, 1800, 900, 1500, 1700, 1100, 1300, 1400, 500}
        << QByteArray::fromHex("b0 04 58 02 e8 03 2c 01 84 03 f4 01 14 05 78 05 a4 06 08 07 4c 04 dc 05");
}

void TestJointCoupling::data_bytes()
{
    QFETCH(QVector<int>, joints);
    QFETCH(QByteArray, bytes);
    CanFD_Msg frame;
    QVERIFY(build_goal_frame(joints, 0x00130181, 12, &frame));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(frame.data), 24), bytes);
}

void TestJointCoupling::edge_table_data()
{
    QTest::addColumn<int>("root");
    QTest::addColumn<int>("swing");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    // The columns of the table below, in order: both ends, neutral, and one step to either side of
    // neutral.
    const int swings[5] = {0, 999, 1000, 1001, 2000};
    // ab[c] holds goals A and B for swings[c]. Fractions are cut off: root 1001 with swing 1001
    // gives B = 1001 - 1.001 = 999.999, entered as 999, and root 999 with swing 999 gives A =
    // 998.001, entered as 998.
    const struct { int root; int ab[5][2]; } rows[] = {
        {0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {299, {{299, 299}, {299, 299}, {299, 299}, {299, 299}, {299, 299}}},
        {300, {{300, 300}, {300, 300}, {300, 300}, {300, 300}, {300, 300}}},
        {350, {{350, 350}, {350, 350}, {350, 350}, {350, 350}, {350, 350}}},
        {351, {{0, 351}, {350, 351}, {351, 351}, {351, 350}, {351, 0}}},
        {999, {{0, 999}, {998, 999}, {999, 999}, {999, 998}, {999, 0}}},
        {1000, {{0, 1000}, {999, 1000}, {1000, 1000}, {1000, 999}, {1000, 0}}},
        {1001, {{0, 1001}, {999, 1001}, {1001, 1001}, {1001, 999}, {1001, 0}}},
        {2000, {{0, 2000}, {1998, 2000}, {2000, 2000}, {2000, 1998}, {2000, 0}}},
    };
    for (const auto& r : rows) {
        for (int c = 0; c < 5; ++c)
            QTest::addRow("root %d swing %d", r.root, swings[c]) << r.root << swings[c] << r.ab[c][0] << r.ab[c][1];
    }
}

// The same A/B for both pairs; the middle pair alone sends nothing for a root
// of 299 or less with an off-centre swing.
void TestJointCoupling::edge_table()
{
    QFETCH(int, root);
    QFETCH(int, swing);
    QFETCH(int, a);
    QFETCH(int, b);

    // pair_goals() itself refuses nothing and gives a result even for low roots. The middle rule
    // is applied by couple_joint_vector(), which is why the two are checked separately.
    const PairGoals g = pair_goals(root, swing);
    QCOMPARE(g.a, a);
    QCOMPARE(g.b, b);

    QVector<int> motors;
    // The other pair is held at neutral, so a failure or a wrong goal can only come from the pair
    // under test.
    QVERIFY(couple_joint_vector(with_pairs(root, swing, 1000, 1000), &motors));
    QCOMPARE(motors.mid(0, 2), (QVector<int>{a, b}));

    // Both conditions are needed: 299 with swing 1000 is sent, and 300 with swing 0 is sent as
    // well.
    const bool middle_none = root <= 299 && swing != 1000;
    motors.clear();
    QCOMPARE(couple_joint_vector(with_pairs(1000, 1000, root, swing), &motors), !middle_none);
    if (!middle_none)
        QCOMPARE(motors.mid(2, 2), (QVector<int>{a, b}));
}

void TestJointCoupling::frame_header_follows_id_and_type()
{
    CanFD_Msg frame;
    // A type wider than a byte is cut to its low byte: 0x104 arrives as 4. The ID is passed
    // through whole, here ending in 83 instead of 81.
    QVERIFY(build_goal_frame(QVector<int>(12, 1000), 0x00130183, 0x104, &frame));
    QCOMPARE(frame.id, 0x00130183u);
    QCOMPARE(int(frame.frame_type), 4);
    QCOMPARE(int(frame.dlc), 12);
    QCOMPARE(int(frame.extended), 1);
    QCOMPARE(int(frame.remote), 0);
}

void TestJointCoupling::wrong_length_refused()
{
    // The vectors are built one short of / one past twelve; under the address
    // checker a read past the end would fail this test.
    for (int n : {0, 1, 7, 11, 13, 24}) {
        const QVector<int> joints(n, 1000);
        QVector<int> motors{-7};
        QVERIFY(!couple_joint_vector(joints, &motors));
        QCOMPARE(motors, QVector<int>{-7});
        CanFD_Msg frame;
        QVERIFY(!build_goal_frame(joints, 0x00130181, 12, &frame));
        QVERIFY(!record_last_goals(joints));
        // Filled with a value that no joint in this test has, so even a partial write before the
        // refusal would show.
        QVector<int> goals(12, 5);
        QVERIFY(!record_pair_goals(joints, &goals));
        QCOMPARE(goals, QVector<int>(12, 5));
    }
    // Here the joint vector is right and the goal vector is too short. It must be refused without
    // being written to or resized.
    QVector<int> short_goals(3, 5);
    QVERIFY(!record_pair_goals(QVector<int>(12, 1000), &short_goals));
    QCOMPARE(short_goals, QVector<int>(3, 5));
}

void TestJointCoupling::records_of_send_position()
{
    // The last-goal values are globals shared by all tests, so they are reset first. What is
    // checked below then comes from this one call.
    reset_last_goal_store();
    const QVector<int> p{1500, 1200, 1000, 1700, 1800, 900, 1500, 1700, 1100, 1300, 1400, 500};
    QVERIFY(record_last_goals(p));
    QCOMPARE(last_goal_thumb_root, 1500);
    QCOMPARE(last_goal_index_root_a, 1200);
    // Both motors of a coupled finger record the plain joint root, not the coupled goal: B keeps
    // 1200 here although the frame carries 600.
    QCOMPARE(last_goal_index_root_b, 1200);
    QCOMPARE(last_goal_middle_root_a, 1000);
    QCOMPARE(last_goal_middle_root_b, 1000);
    QCOMPARE(last_goal_ring_root, 1700);
    QCOMPARE(last_goal_little_root, 1800);
    QCOMPARE(last_goal_thumb_swing, 900);
    QCOMPARE(last_goal_thumb_tip, 1100);
    QCOMPARE(last_goal_index_tip, 1300);
    QCOMPARE(last_goal_middle_tip, 1400);
    QCOMPARE(last_goal_thumb_rotation, 500);

    QVector<int> goals(12, 2000);
    // Only the four pair entries are written. The other eight keep the 2000 they were filled with.
    QVERIFY(record_pair_goals(p, &goals));
    QCOMPARE(goals, (QVector<int>{1200, 600, 1000, 300, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000}));

    // A swing past 2000 drives the lowered goal below 0: the frame carries 0,
    // and so does the record of what was sent.
    QVector<int> wild = p;
    wild[joint_index_root] = 2000;
    wild[joint_index_swing] = 3500;
    // Swing 3500 would lower B by 2.5 times the root: 2000 - 5000 = -3000, held at 0.
    QVERIFY(record_pair_goals(wild, &goals));
    QCOMPARE(goals.mid(0, 2), (QVector<int>{2000, 0}));
    CanFD_Msg frame;
    QVERIFY(build_goal_frame(wild, 0x00130181, 12, &frame));
    QCOMPARE(slots_of(frame).mid(0, 2), (QVector<int>{2000, 0}));
}

void TestJointCoupling::records_under_middle_rule()
{
    // Middle root 299, swing 1200: no frame, index pair recorded, middle kept.
    reset_last_goal_store();
    QVector<int> p(12, 1000);
    p[joint_index_root] = 1200;
    p[joint_index_swing] = 1500;
    p[joint_middle_root] = 299;
    p[joint_middle_swing] = 1200;
    // Recording succeeds even though these joints give no frame. The last-goal store takes both
    // middle roots, while the pair goals below keep their old middle values.
    QVERIFY(record_last_goals(p));
    QCOMPARE(last_goal_middle_root_a, 299);
    QCOMPARE(last_goal_middle_root_b, 299);
    // Twelve different values, so the comparison shows exactly which entries were replaced: the
    // first two by 1200 and 600, and none of the rest.
    QVector<int> goals{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    QVERIFY(record_pair_goals(p, &goals));
    QCOMPARE(goals, (QVector<int>{1200, 600, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    CanFD_Msg frame;
    QVERIFY(!build_goal_frame(p, 0x00130181, 12, &frame));
}

// Nothing here needs a widget or a display, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestJointCoupling)
#include "test_joint_coupling.moc"
