// The timed goal sender against the adapter library and its simulated hand:
// what each tick puts on the bus, and how start and stop drive the ticks.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "hcanbus_sim.h"
#include "test_support.h"
#include "link/joint_coupling.h"
#include "link/last_goal_store.h"
#include "motion/consult_position.h"
#include "motion/due_time_wake.h"

namespace {

const QVector<int> initial_pose{2000, 2000, 2000, 2000, 2000, 2000, 1000, 1000, 2000, 2000, 2000, 0};
const QVector<int> example_pose{1500, 1200, 1000, 1700, 1800, 900, 1500, 1700, 1100, 1300, 1400, 500};
const DWORD request_ids[5] = {0x01050181, 0x02050181, 0x03050181, 0x04050181, 0x05050181};

std::vector<CanFD_Msg> take_sent()
{
    std::vector<CanFD_Msg> out;
    for (const hcanbus_sim::SentFrame& s : hcanbus_sim::take_sent_frames())
        out.push_back(s.frame);
    return out;
}

bool is_request(const CanFD_Msg& f)
{
    return (f.id & 0x00FF0000u) == 0x00050000u;
}

// Requests on the bus since the last goal frame (or since the log began).
int requests_of_current_tick()
{
    int n = 0;
    for (const hcanbus_sim::SentFrame& s : hcanbus_sim::sent_frames())
        n = is_request(s.frame) ? n + 1 : 0;
    return n;
}

int requests_sent()
{
    int n = 0;
    for (const hcanbus_sim::SentFrame& s : hcanbus_sim::sent_frames())
        n += is_request(s.frame) ? 1 : 0;
    return n;
}

// At least `frames` frames are on the bus and the last is the little finger's
// request: the sender is between two ticks.
bool whole_ticks_sent(size_t frames)
{
    const std::vector<hcanbus_sim::SentFrame> sent = hcanbus_sim::sent_frames();
    return sent.size() >= frames && sent.back().frame.id == request_ids[4];
}

// Serves events one batch at a time (finer than QTRY's steps, which are
// longer than a tick) until `done` holds; false when it never did.
template <typename Pred>
bool serve_events_until(Pred done, int timeout_ms = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeout_ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// One tick's frames: an optional goal frame followed by the five requests.
struct Tick {
    bool has_goal = false;
    CanFD_Msg goal{};
};

// Splits the sent frames into ticks and checks every request on the way:
// thumb to little, device nibble 1, length code 8, zero payload, the given
// frame type. Returns false (with a failure message) when the log does not
// consist of whole ticks.
bool split_ticks(const std::vector<CanFD_Msg>& frames, quint8 frame_type, QVector<Tick>* ticks)
{
    size_t i = 0;
    while (i < frames.size()) {
        Tick t;
        if (!is_request(frames[i])) {
            t.has_goal = true;
            t.goal = frames[i++];
        }
        for (int f = 0; f < 5; ++f, ++i) {
            if (i >= frames.size()) {
                qWarning("tick cut short");
                return false;
            }
            const CanFD_Msg& r = frames[i];
            bool zero = true;
            for (int b = 0; b < 64; ++b)
                zero = zero && r.data[b] == 0;
            if (r.id != request_ids[f] || r.dlc != 8 || r.frame_type != frame_type || r.extended != 1
                || r.remote != 0 || !zero) {
                qWarning("frame %zu is not fingertip request %d: id %08x", i, f + 1, unsigned(r.id));
                return false;
            }
        }
        ticks->append(t);
    }
    return true;
}

QByteArray payload(const CanFD_Msg& f)
{
    return QByteArray(reinterpret_cast<const char*>(f.data), 24);
}

QByteArray expected_payload(const QVector<int>& joints)
{
    CanFD_Msg f;
    if (!build_goal_frame(joints, 0x00130181, 12, &f))
        return {};
    return payload(f);
}

} // namespace

class TestConsultPosition : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void construction_is_idle();
    void one_tick_data();
    void one_tick();
    void runs_every_ten_ms_until_stopped();
    void empty_vector_sends_requests_only();
    void second_start_takes_effect_without_restart();
    void stop_while_idle_does_nothing();
    void a_tick_returns_before_its_requests();
    void hundred_ticks_keep_order_and_quiet_time();
    void stop_between_two_requests_ends_the_tick();
    void restart_between_two_requests_waits_for_the_next_tick();
    void the_wake_up_comes_once_and_never_early();
    void wake_ups_come_close_to_their_moment();

private:
    QObject parent;
};

void TestConsultPosition::init()
{
    QVERIFY(open_simulated_adapter());
}

void TestConsultPosition::cleanup()
{
    close_simulated_adapter();
}

void TestConsultPosition::construction_is_idle()
{
    consult_position sender(&parent);
    QCOMPARE(sender.finger_request_id_1, 0x01050181u);
    QCOMPARE(sender.finger_request_id_2, 0x02050181u);
    QCOMPARE(sender.finger_request_id_3, 0x03050181u);
    QCOMPARE(sender.finger_request_id_4, 0x04050181u);
    QCOMPARE(sender.finger_request_id_5, 0x05050181u);
    QTimer* timer = sender.findChild<QTimer*>();
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 10);
    QVERIFY(!timer->isSingleShot());
    QVERIFY(!timer->isActive());
    QTest::qWait(30);
    QVERIFY(take_sent().empty());
}

void TestConsultPosition::one_tick_data()
{
    QTest::addColumn<QVector<int>>("joints");
    QTest::addColumn<uint>("id");
    QTest::addColumn<uint>("mode");
    QTest::addColumn<bool>("goal_sent");

    QTest::newRow("initial pose") << initial_pose << 0x00130181u << 12u << true;
    QTest::newRow("coupled pairs") << example_pose << 0x00130181u << 12u << true;
    // The device nibble follows the ID passed; the requests keep nibble 1.
    QTest::newRow("device 3, no bit-rate switch") << example_pose << 0x00130183u << 4u << true;
    QTest::newRow("speed-mode id") << initial_pose << 0x00130101u << 12u << true;
    QVector<int> held = initial_pose;
    held[joint_middle_root] = 299;
    held[joint_middle_swing] = 1200;
    QTest::newRow("middle rule holds") << held << 0x00130181u << 12u << false;
    QVector<int> neutral = held;
    neutral[joint_middle_swing] = 1000;
    QTest::newRow("middle 299 neutral swing") << neutral << 0x00130181u << 12u << true;
    QTest::newRow("eleven values") << initial_pose.mid(0, 11) << 0x00130181u << 12u << false;
    QTest::newRow("empty") << QVector<int>() << 0x00130181u << 12u << false;
}

// One tick straight from the slot: goal frame with the ID and frame type the
// sender was started with and the same data bytes send_position encodes,
// then the five requests.
void TestConsultPosition::one_tick()
{
    QFETCH(QVector<int>, joints);
    QFETCH(uint, id);
    QFETCH(uint, mode);
    QFETCH(bool, goal_sent);

    consult_position sender(&parent);
    sender.onStart(joints, id, mode);
    sender.onStop();   // no timer ticks in between: we tick by hand
    hcanbus_sim::clear_sent_frames();
    sender.sendFingerCommand();
    QTRY_COMPARE_WITH_TIMEOUT(requests_sent(), 5, 2000);

    QVector<Tick> ticks;
    QVERIFY(split_ticks(take_sent(), quint8(mode), &ticks));
    QCOMPARE(ticks.size(), 1);
    QCOMPARE(ticks[0].has_goal, goal_sent);
    if (goal_sent) {
        const CanFD_Msg& g = ticks[0].goal;
        QCOMPARE(uint(g.id), id);
        QCOMPARE(uint(g.frame_type), mode);
        QCOMPARE(int(g.dlc), 12);
        QCOMPARE(int(g.extended), 1);
        QCOMPARE(int(g.remote), 0);
        QCOMPARE(payload(g), expected_payload(joints));
    }
}

void TestConsultPosition::runs_every_ten_ms_until_stopped()
{
    consult_position sender(&parent);
    QSignalSpy started(&sender, &consult_position::started);
    QSignalSpy stopped(&sender, &consult_position::stopped);

    reset_last_goal_store();
    sender.onStart(example_pose, 0x00130181, 12);
    QCOMPARE(started.count(), 1);
    QVERIFY(take_sent().empty());   // the first frames go with the first tick
    QTRY_VERIFY_WITH_TIMEOUT(whole_ticks_sent(3 * 6), 2000);
    sender.onStop();
    QCOMPARE(stopped.count(), 1);

    QVector<Tick> ticks;
    QVERIFY(split_ticks(take_sent(), 12, &ticks));
    QVERIFY(ticks.size() >= 3);
    for (const Tick& t : ticks) {
        QVERIFY(t.has_goal);
        QCOMPARE(payload(t.goal), expected_payload(example_pose));
    }
    // The resend records nothing: the last goals are still the initial pose.
    QCOMPARE(last_goal_thumb_root, 2000);
    QCOMPARE(last_goal_index_root_a, 2000);
    QCOMPARE(last_goal_thumb_rotation, 0);

    // Stopped: nothing more goes out.
    QTest::qWait(40);
    QVERIFY(take_sent().empty());
    QCOMPARE(started.count(), 1);
    QCOMPARE(stopped.count(), 1);
}

void TestConsultPosition::empty_vector_sends_requests_only()
{
    consult_position sender(&parent);
    sender.onStart(QVector<int>(), 0x00130181, 4);
    QTRY_VERIFY_WITH_TIMEOUT(whole_ticks_sent(2 * 5), 2000);
    sender.onStop();
    QVector<Tick> ticks;
    QVERIFY(split_ticks(take_sent(), 4, &ticks));
    QVERIFY(ticks.size() >= 2);
    for (const Tick& t : ticks)
        QVERIFY(!t.has_goal);
}

void TestConsultPosition::second_start_takes_effect_without_restart()
{
    consult_position sender(&parent);
    QSignalSpy started(&sender, &consult_position::started);
    QTimer* timer = sender.findChild<QTimer*>();

    sender.onStart(initial_pose, 0x00130181, 12);
    const int timer_id = timer->timerId();
    QTRY_VERIFY_WITH_TIMEOUT(whole_ticks_sent(12), 1000);

    sender.onStart(example_pose, 0x00130183, 4);
    QCOMPARE(started.count(), 1);
    QCOMPARE(timer->timerId(), timer_id);   // same timer run, phase kept
    QVERIFY(timer->isActive());

    // Ticks that ran before the second start carry the first vector only.
    QVector<Tick> before;
    QVERIFY(split_ticks(take_sent(), 12, &before));
    QVERIFY(before.size() >= 2);
    for (const Tick& t : before) {
        QVERIFY(t.has_goal);
        QCOMPARE(t.goal.id, 0x00130181u);
        QCOMPARE(payload(t.goal), expected_payload(initial_pose));
    }

    QTRY_VERIFY_WITH_TIMEOUT(whole_ticks_sent(2 * 6), 2000);
    sender.onStop();
    QVector<Tick> after;
    QVERIFY(split_ticks(take_sent(), 4, &after));
    QVERIFY(after.size() >= 2);
    for (const Tick& t : after) {
        QVERIFY(t.has_goal);
        QCOMPARE(t.goal.id, 0x00130183u);
        QCOMPARE(int(t.goal.frame_type), 4);
        QCOMPARE(payload(t.goal), expected_payload(example_pose));
    }
}

void TestConsultPosition::stop_while_idle_does_nothing()
{
    consult_position sender(&parent);
    QSignalSpy stopped(&sender, &consult_position::stopped);
    sender.onStop();
    QCOMPARE(stopped.count(), 0);

    // A second stop after a run emits nothing more either.
    sender.onStart(initial_pose, 0x00130181, 12);
    sender.onStop();
    sender.onStop();
    QCOMPARE(stopped.count(), 1);
    QTest::qWait(30);
    QVERIFY(take_sent().empty());
}

// The tick hands control back to the event loop before its first request:
// the requests go out from later passes of the loop, not inside the call.
void TestConsultPosition::a_tick_returns_before_its_requests()
{
    consult_position sender(&parent);
    sender.onStart(example_pose, 0x00130181, 12);
    sender.onStop();
    hcanbus_sim::clear_sent_frames();

    sender.sendFingerCommand();
    const std::vector<hcanbus_sim::SentFrame> at_return = hcanbus_sim::sent_frames();
    QCOMPARE(at_return.size(), size_t(1));
    QCOMPARE(at_return[0].frame.id, 0x00130181u);

    QVERIFY(serve_events_until([] { return requests_sent() == 5; }));
    QVector<Tick> ticks;
    QVERIFY(split_ticks(take_sent(), 12, &ticks));
    QCOMPARE(ticks.size(), 1);
    QVERIFY(ticks[0].has_goal);
}

// A hundred ticks as the bus sees them: goal frame, then thumb to little,
// each request with at least 1 ms of quiet before and after it (the wait
// after one request and the wait before the next add up to 2 ms).
void TestConsultPosition::hundred_ticks_keep_order_and_quiet_time()
{
    using std::chrono::milliseconds;
    consult_position sender(&parent);
    sender.onStart(example_pose, 0x00130181, 12);
    QVERIFY(serve_events_until([] { return whole_ticks_sent(100 * 6); }, 30000));
    sender.onStop();

    const std::vector<hcanbus_sim::SentFrame> sent = hcanbus_sim::take_sent_frames();
    std::vector<CanFD_Msg> frames;
    for (const hcanbus_sim::SentFrame& s : sent)
        frames.push_back(s.frame);
    QVector<Tick> ticks;
    QVERIFY(split_ticks(frames, 12, &ticks));
    QVERIFY(ticks.size() >= 100);
    for (const Tick& t : ticks) {
        QVERIFY(t.has_goal);
        QCOMPARE(payload(t.goal), expected_payload(example_pose));
    }
    // Position in the tick: 0 the goal frame, 1..5 the requests.
    for (size_t i = 1; i < sent.size(); ++i) {
        const size_t slot = i % 6;
        const milliseconds least = slot == 1 || slot == 0 ? milliseconds(1) : milliseconds(2);
        QVERIFY2(sent[i].time - sent[i - 1].time >= least,
                 qPrintable(QString("frame %1 follows the one before it by %2 us")
                                .arg(i)
                                .arg(std::chrono::duration_cast<std::chrono::microseconds>(
                                         sent[i].time - sent[i - 1].time)
                                         .count())));
    }
}

// A stop while a tick still has requests to send: none of them goes out,
// and a frame the stopping slot sends at once still keeps its distance from
// the request before it.
void TestConsultPosition::stop_between_two_requests_ends_the_tick()
{
    consult_position sender(&parent);
    sender.onStart(example_pose, 0x00130181, 12);
    QVERIFY(serve_events_until([] { return requests_of_current_tick() >= 2; }));
    const int sent_in_tick = requests_of_current_tick();
    QVERIFY2(sent_in_tick < 5, "the tick was not interrupted between two requests");

    sender.onStop();
    sender.send_goal_position_frame(initial_pose, 0x00130181, 12);
    QTest::qWait(40);

    const std::vector<hcanbus_sim::SentFrame> sent = hcanbus_sim::take_sent_frames();
    QVERIFY(sent.size() >= 2);
    const hcanbus_sim::SentFrame& ours = sent.back();
    const hcanbus_sim::SentFrame& last_request = sent[sent.size() - 2];
    QCOMPARE(payload(ours.frame), expected_payload(initial_pose));
    QCOMPARE(last_request.frame.id, request_ids[sent_in_tick - 1]);
    QVERIFY(ours.time - last_request.time >= std::chrono::milliseconds(1));
}

// A new start while a tick is spacing its requests: the tick ends with the
// frame type it began with, and the new values go from the next tick on.
void TestConsultPosition::restart_between_two_requests_waits_for_the_next_tick()
{
    consult_position sender(&parent);
    QSignalSpy started(&sender, &consult_position::started);
    sender.onStart(initial_pose, 0x00130181, 12);
    QVERIFY(serve_events_until([] { return requests_of_current_tick() >= 1; }));
    QVERIFY2(requests_of_current_tick() < 5, "the tick was not interrupted between two requests");

    sender.onStart(example_pose, 0x00130183, 4);
    QCOMPARE(started.count(), 1);
    QVERIFY(serve_events_until([] { return whole_ticks_sent(3 * 6); }));
    sender.onStop();

    std::vector<CanFD_Msg> frames = take_sent();
    const std::vector<CanFD_Msg> first(frames.begin(), frames.begin() + 6);
    const std::vector<CanFD_Msg> later(frames.begin() + 6, frames.end());
    QVector<Tick> ticks;
    QVERIFY(split_ticks(first, 12, &ticks));
    QCOMPARE(ticks[0].goal.id, 0x00130181u);
    QCOMPARE(payload(ticks[0].goal), expected_payload(initial_pose));
    ticks.clear();
    QVERIFY(split_ticks(later, 4, &ticks));
    QVERIFY(ticks.size() >= 2);
    for (const Tick& t : ticks) {
        QCOMPARE(t.goal.id, 0x00130183u);
        QCOMPARE(int(t.goal.frame_type), 4);
        QCOMPARE(payload(t.goal), expected_payload(example_pose));
    }
}

// What the spacing of the requests stands on: a wake-up comes once, not
// before its moment, also with the event loop woken meanwhile; a later one
// replaces it, a cancelled one never comes, a past one comes at once.
void TestConsultPosition::the_wake_up_comes_once_and_never_early()
{
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> fired;
    DueTimeWake wake([&] { fired.push_back(Clock::now()); });
    QTimer busy; // wakes the event loop between the moments
    busy.start(1);

    const Clock::time_point first = Clock::now() + std::chrono::milliseconds(3);
    wake.wake_at(first);
    const Clock::time_point later = first + std::chrono::microseconds(1700);
    wake.wake_at(later);
    QVERIFY(serve_events_until([&] { return !fired.empty(); }));
    QTest::qWait(20);
    QCOMPARE(fired.size(), size_t(1));
    QVERIFY(fired[0] >= later);

    wake.wake_at(Clock::now() + std::chrono::milliseconds(2));
    wake.cancel();
    QTest::qWait(20);
    QCOMPARE(fired.size(), size_t(1));

    wake.wake_at(Clock::now() - std::chrono::milliseconds(5));
    QVERIFY(serve_events_until([&] { return fired.size() == 2; }));
}

// Nor much after it: the timer file wakes the loop within microseconds, so
// the typical wake-up of many is well inside a millisecond, the spacing of
// the requests, even on a loaded machine or under the sanitizers.
void TestConsultPosition::wake_ups_come_close_to_their_moment()
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point due;
    std::vector<double> late_ms;
    DueTimeWake wake([&] { late_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - due).count()); });
    for (int i = 0; i < 50; ++i) {
        due = Clock::now() + std::chrono::microseconds(1500);
        wake.wake_at(due);
        const size_t before = late_ms.size();
        QVERIFY(serve_events_until([&] { return late_ms.size() > before; }));
    }
    std::sort(late_ms.begin(), late_ms.end());
    const double median = late_ms[late_ms.size() / 2];
    QVERIFY2(median < 0.5, qPrintable(QStringLiteral("median lateness %1 ms").arg(median)));
}

QTEST_GUILESS_MAIN(TestConsultPosition)
#include "test_consult_position.moc"
