// The polling worker on its own QThread against the adapter library and its
// simulated hand: frames are injected into the adapter's receive buffer and
// the worker's signals are received, queued, by an object in the GUI thread,
// connected the way the main window connects its store slots.
#include <QtTest/QtTest>

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include "hcanbus.h"
#include "hcanbus_fixture.h"
#include "hcanbus_sim.h"
#include "test_support.h"
#include "monitor/status_decoder.h"
#include "monitor/worker.h"

namespace {

// Every read of a pass waits this long for a frame.
constexpr int receive_limit_ms = 200;

CanFD_Msg frame(DWORD id, const QVector<int>& bytes = {})
{
    return hand_frame(id, bytes);
}

// Twelve-value reply whose value k is base + k.
CanFD_Msg twelve(DWORD id, int base)
{
    QVector<int> bytes(24);
    for (int k = 0; k < 12; ++k) {
        bytes[2 * k] = (base + k) & 0xFF;
        bytes[2 * k + 1] = ((base + k) >> 8) & 0xFF;
    }
    return frame(id, bytes);
}

QVector<int> twelve_values(int base)
{
    QVector<int> v(12);
    for (int k = 0; k < 12; ++k)
        v[k] = base + k;
    return v;
}

} // namespace

// Stands in for the main window: lives in the GUI thread and takes every
// worker signal through an automatic connection.
class Store : public QObject
{
    Q_OBJECT

public:
    explicit Store(Worker* worker)
    {
        auto plain = [this](const char* name) {
            return [this, name](QVector<int> values) { arrive(QString::fromLatin1(name), values, -1); };
        };
        auto error = [this](const char* name) {
            return [this, name](QVector<int> values, int count) {
                arrive(QString::fromLatin1(name), values, count);
            };
        };
        connect(worker, &Worker::send_degree, this, plain("degree"));
        connect(worker, &Worker::send_temperature, this, plain("temperature"));
        connect(worker, &Worker::send_torque, this, plain("torque"));
        connect(worker, &Worker::send_current, this, plain("current"));
        connect(worker, &Worker::send_motor_1_error, this, error("motor_1_error"));
        connect(worker, &Worker::send_motor_2_error, this, error("motor_2_error"));
        connect(worker, &Worker::send_motor_3_error, this, error("motor_3_error"));
        connect(worker, &Worker::send_motor_4_error, this, error("motor_4_error"));
        connect(worker, &Worker::send_motor_5_error, this, error("motor_5_error"));
        connect(worker, &Worker::send_motor_6_error, this, error("motor_6_error"));
        connect(worker, &Worker::send_motor_7_error, this, error("motor_7_error"));
        connect(worker, &Worker::send_motor_8_error, this, error("motor_8_error"));
        connect(worker, &Worker::send_motor_9_error, this, error("motor_9_error"));
        connect(worker, &Worker::send_motor_10_error, this, error("motor_10_error"));
        connect(worker, &Worker::send_motor_11_error, this, error("motor_11_error"));
        connect(worker, &Worker::send_motor_12_error, this, error("motor_12_error"));
        connect(worker, &Worker::send_thumb_torch_sensor_data, this, plain("thumb"));
        connect(worker, &Worker::send_index_torch_sensor_data, this, plain("index"));
        connect(worker, &Worker::send_middle_torch_sensor_data, this, plain("middle"));
        connect(worker, &Worker::send_ring_torch_sensor_data, this, plain("ring"));
        connect(worker, &Worker::send_little_torch_sensor_data, this, plain("little"));
        connect(worker, &Worker::send_company_information, this, plain("company"));
        connect(worker, &Worker::send_device_information, this, plain("device"));
    }

    int outside_gui_thread = 0;

signals:
    void arrived(QString name, QVector<int> values, int count);

private:
    void arrive(const QString& name, const QVector<int>& values, int count)
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++outside_gui_thread;
        emit arrived(name, values, count);
    }
};

// Lives on the worker's thread; its slot runs once everything queued there
// before it has been handled.
class IdleMarker : public QObject
{
    Q_OBJECT
public:
    std::atomic<bool> reached{false};
public slots:
    void mark() { reached.store(true); }
};

class TestWorker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void batch_of_seven_gives_seven_reports_in_gui_thread();
    void every_reply_reaches_its_signal();
    void pass_ends_after_one_empty_read();
    void frames_after_stop_request_are_dropped();
    void second_start_during_pass_runs_after_it();
    void idle_is_reported_once_the_running_pass_ends();
    void a_held_pass_ends_at_its_next_read();

private:
    // By name: the call is then packed inside Qt and crosses threads without
    // an allocation of ours that the thread checker cannot see handed over.
    void start_pass() { QMetaObject::invokeMethod(worker, "doWork", Qt::QueuedConnection); }
    // Milliseconds from now until everything queued to the worker so far,
    // a running pass included, has been handled.
    qint64 wait_until_worker_idle(int timeout_ms = 5000);
    static bool inject_all(const QVector<CanFD_Msg>& frames);

    QThread* thread = nullptr;
    Worker* worker = nullptr;
    Store* store = nullptr;
    IdleMarker* marker = nullptr;
};

void TestWorker::initTestCase()
{
    qRegisterMetaType<QVector<int>>("QVector<int>");
}

void TestWorker::init()
{
    QVERIFY(open_simulated_adapter());

    thread = new QThread;
    worker = new Worker;
    worker->moveToThread(thread);
    store = new Store(worker);
    marker = new IdleMarker;
    marker->moveToThread(thread);
    thread->start();
}

void TestWorker::cleanup()
{
    thread->requestInterruption();
    thread->quit();
    thread->wait();
    delete store;
    delete marker;
    marker = nullptr;
    delete worker;
    delete thread;
    store = nullptr;
    worker = nullptr;
    thread = nullptr;
    close_simulated_adapter();
}

qint64 TestWorker::wait_until_worker_idle(int timeout_ms)
{
    QElapsedTimer clock;
    clock.start();
    marker->reached.store(false);
    QMetaObject::invokeMethod(marker, "mark", Qt::QueuedConnection);
    qint64 reached_ms = -1;
    while (clock.elapsed() < timeout_ms) {
        if (marker->reached.load()) {
            reached_ms = clock.elapsed();
            break;
        }
        QThread::msleep(1);
        QCoreApplication::processEvents();
    }
    // Let the queued signals of the pass reach the store.
    QCoreApplication::processEvents();
    return reached_ms;
}

bool TestWorker::inject_all(const QVector<CanFD_Msg>& frames)
{
    for (const CanFD_Msg& f : frames)
        if (!hcanbus_sim::inject(f))
            return false;
    return true;
}

// Seven frames waiting in the adapter come back from one read; every one of
// them is decoded and reported, in order, through queued calls.
void TestWorker::batch_of_seven_gives_seven_reports_in_gui_thread()
{
    QSignalSpy spy(store, &Store::arrived);
    QVERIFY(inject_all({twelve(0x00130101, 100), twelve(0x00130101, 200), frame(0x03200101, {2, 0}),
                        twelve(0x00130101, 300), frame(0x00020101, {1, 2, 2, 3, 2}),
                        frame(0x03200101, {0, 0}), twelve(0x00110101, 400)}));
    start_pass();
    QVERIFY(wait_until_worker_idle() >= 0);

    QCOMPARE(hcanbus_sim::adapter_stats().received, uint64_t(7));
    QCOMPARE(spy.count(), 7);
    QCOMPARE(store->outside_gui_thread, 0);
    const QStringList names = {"degree", "degree", "motor_3_error", "degree", "device", "motor_3_error", "torque"};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(spy.at(i).at(0).toString(), names[i]);
    QCOMPARE(spy.at(0).at(1).value<QVector<int>>(), twelve_values(100));
    QCOMPARE(spy.at(1).at(1).value<QVector<int>>(), twelve_values(200));
    QCOMPARE(spy.at(3).at(1).value<QVector<int>>(), twelve_values(300));
    QCOMPARE(spy.at(2).at(2).toInt(), 1);
    QCOMPARE(spy.at(5).at(1).value<QVector<int>>(), QVector<int>{0});
    QCOMPARE(spy.at(5).at(2).toInt(), 1);
    QCOMPARE(spy.at(4).at(1).value<QVector<int>>(), (QVector<int>{1, 2, 2, 3, 2}));
    QCOMPARE(spy.at(6).at(1).value<QVector<int>>(), twelve_values(400));
}

// One frame of every known reply, with skipped ones between them: each
// known one reaches its own signal, the rest reach none.
void TestWorker::every_reply_reaches_its_signal()
{
    const QVector<QPair<DWORD, QString>> replies = {
        {0x00130101, "degree"},        {0x00210101, "temperature"},   {0x00220101, "current"},
        {0x00110101, "torque"},        {0x01200101, "motor_1_error"}, {0x02200101, "motor_2_error"},
        {0x03200101, "motor_3_error"}, {0x04200101, "motor_4_error"}, {0x05200101, "motor_5_error"},
        {0x06200101, "motor_6_error"}, {0x07200101, "motor_7_error"}, {0x08200101, "motor_8_error"},
        {0x09200101, "motor_9_error"}, {0x0A200101, "motor_10_error"}, {0x0B200101, "motor_11_error"},
        {0x0C200101, "motor_12_error"}, {0x01050101, "thumb"},        {0x02050101, "index"},
        {0x03050101, "middle"},        {0x04050101, "ring"},          {0x05050101, "little"},
        {0x00010101, "company"},       {0x00020101, "device"},
    };
    // Bytes 3i + 1 .. so every value of every kind differs.
    QVector<CanFD_Msg> frames;
    QVector<CanFD_Msg> known;
    for (int i = 0; i < replies.size(); ++i) {
        QVector<int> bytes(64);
        for (int b = 0; b < 64; ++b)
            bytes[b] = (3 * i + 1 + b) & 0xFF;
        known << frame(replies[i].first, bytes);
        frames << known.back();
        frames << frame((replies[i].first & ~0x0Fu) | 0x02u, bytes); // device 2: skipped
    }
    frames << frame(0x00200101, QVector<int>(64, 1));
    QSignalSpy spy(store, &Store::arrived);
    QVERIFY(inject_all(frames));
    start_pass();
    QVERIFY(wait_until_worker_idle() >= 0);

    QCOMPARE(spy.count(), replies.size());
    QCOMPARE(store->outside_gui_thread, 0);
    // What runs is the tested decoder: each signal carries its result.
    for (int i = 0; i < replies.size(); ++i) {
        QCOMPARE(spy.at(i).at(0).toString(), replies[i].second);
        QCOMPARE(spy.at(i).at(1).value<QVector<int>>(), decode_status_reply(known[i]).values);
    }
}

// Nothing arrives: the pass makes one read, which waits out its time-out, and
// ends. The worker then stays idle: a frame arriving later stays unread until
// the next start.
void TestWorker::pass_ends_after_one_empty_read()
{
    QSignalSpy spy(store, &Store::arrived);
    start_pass();
    const qint64 took = wait_until_worker_idle();
    QVERIFY(took >= 0);
    // The one read waits its full time-out before it reports nothing.
    QVERIFY2(took >= receive_limit_ms - 20, qPrintable(QString::number(took)));
    QCOMPARE(hcanbus_sim::adapter_stats().receive_calls, uint64_t(1));

    QVERIFY(hcanbus_sim::inject(twelve(0x00210101, 30)));
    QTest::qWait(receive_limit_ms + 50);
    QCOMPARE(hcanbus_sim::adapter_stats().pending, uint64_t(1));
    QCOMPARE(hcanbus_sim::adapter_stats().receive_calls, uint64_t(1));
    QCOMPARE(spy.count(), 0);

    start_pass();
    QVERIFY(wait_until_worker_idle() >= 0);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).value<QVector<int>>(), twelve_values(30));
}

// A stop request while a read waits: the frames that read brings back are
// dropped, not turned into values and reports, and no later start reads again.
void TestWorker::frames_after_stop_request_are_dropped()
{
    QSignalSpy spy(store, &Store::arrived);
    QVERIFY(hcanbus_sim::inject(frame(0x04200101, {0, 0})));
    start_pass();
    QVERIFY(spy.wait(2000));
    QCOMPARE(spy.count(), 1);
    // The pass has gone back to reading; give it time to be waiting in there.
    QTest::qWait(50);
    thread->requestInterruption();
    QVERIFY(inject_all({twelve(0x00130101, 5), frame(0x04200101, {4, 0}), frame(0x01050101, {1})}));
    QVERIFY(wait_until_worker_idle() >= 0);

    // The read did bring frames back (the first of them woke it); the pass
    // ends at the first one and leaves the rest in the adapter.
    const hcanbus_sim::AdapterStats after_stop = hcanbus_sim::adapter_stats();
    QVERIFY(after_stop.received >= 2);
    QCOMPARE(after_stop.received + after_stop.pending, uint64_t(4));
    QCOMPARE(spy.count(), 1);

    // Stopped for good: a further start returns without reading.
    QVERIFY(hcanbus_sim::inject(twelve(0x00130101, 6)));
    start_pass();
    QVERIFY(wait_until_worker_idle() >= 0);
    QCOMPARE(hcanbus_sim::adapter_stats().receive_calls, after_stop.receive_calls);
    QCOMPARE(hcanbus_sim::adapter_stats().pending, after_stop.pending + 1);
    QCOMPARE(spy.count(), 1);
}

// The start timer fires twice while a pass runs: the second pass waits for
// the first to end and then makes its own read.
void TestWorker::second_start_during_pass_runs_after_it()
{
    QSignalSpy spy(store, &Store::arrived);
    QTimer start_timer;
    start_timer.setSingleShot(true);
    // By name, like start_pass.
    connect(&start_timer, SIGNAL(timeout()), worker, SLOT(doWork()));

    QElapsedTimer clock;
    clock.start();
    start_timer.start();
    QTest::qWait(50);
    start_timer.start();
    QTest::qWait(50);
    // The first pass is in its read; this frame ends that read, the pass then
    // reads once more (empty) and ends; only then does the second pass run.
    QVERIFY(hcanbus_sim::inject(twelve(0x00220101, 7)));
    const qint64 idle_after = wait_until_worker_idle();
    QVERIFY(idle_after >= 0);
    const qint64 total = clock.elapsed();

    QCOMPARE(spy.count(), 1);
    // Two passes side by side would both be done one time-out after the frame;
    // one after the other they need two.
    QVERIFY2(total >= 100 + 2 * receive_limit_ms - 20, qPrintable(QString::number(total)));
}

QTEST_GUILESS_MAIN(TestWorker)

// The question the firmware update asks before it reads the adapter itself:
// the answer comes only once the pass that is reading has ended.
void TestWorker::idle_is_reported_once_the_running_pass_ends()
{
    QSignalSpy arrived(store, &Store::arrived);
    // Counted in the GUI thread, as the window takes the answer.
    int idle = 0;
    QObject gui;
    connect(worker, &Worker::pass_idle, &gui, [&idle] { ++idle; }, Qt::QueuedConnection);
    const auto ask = [this] { QMetaObject::invokeMethod(worker, "report_idle", Qt::QueuedConnection); };

    hcan_test::reporting(true);
    start_pass();
    QVERIFY(arrived.wait(2000));
    ask();
    // The hand streams: the pass goes on, and so does the wait for it.
    QTest::qWait(3 * receive_limit_ms);
    QCOMPARE(idle, 0);
    hcan_test::reporting(false);
    QTRY_COMPARE_WITH_TIMEOUT(idle, 1, 3000);
    // Nothing reads after the answer.
    const uint64_t calls = hcanbus_sim::adapter_stats().receive_calls;
    QTest::qWait(receive_limit_ms + 50);
    QCOMPARE(hcanbus_sim::adapter_stats().receive_calls, calls);

    // With no pass running the answer comes at once.
    ask();
    QTRY_COMPARE_WITH_TIMEOUT(idle, 2, 500);

    // A pass called from another thread is waited out as well.
    hcan_test::reporting(true);
    std::thread elsewhere([this] { worker->doWork(); });
    QTRY_VERIFY_WITH_TIMEOUT(hcanbus_sim::adapter_stats().receive_calls > calls + 2, 2000);
    ask();
    QTest::qWait(3 * receive_limit_ms);
    QCOMPARE(idle, 2);
    hcan_test::reporting(false);
    QTRY_COMPARE_WITH_TIMEOUT(idle, 3, 3000);
    elsewhere.join();
}

// Whoever takes the bus holds the passes: the pass that is reading ends at
// its next read although the hand goes on reporting, and nothing reads while
// they are held.
void TestWorker::a_held_pass_ends_at_its_next_read()
{
    QSignalSpy arrived(store, &Store::arrived);
    int idle = 0;
    QObject gui;
    connect(worker, &Worker::pass_idle, &gui, [&idle] { ++idle; }, Qt::QueuedConnection);

    hcan_test::reporting(true);
    start_pass();
    QVERIFY(arrived.wait(2000));
    worker->hold_passes(true);
    QMetaObject::invokeMethod(worker, "report_idle", Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(idle, 1, 3000);
    QVERIFY(hcanbus_sim::hand_state().reporting);

    const uint64_t calls = hcanbus_sim::adapter_stats().receive_calls;
    start_pass();
    QTest::qWait(receive_limit_ms + 50);
    QCOMPARE(hcanbus_sim::adapter_stats().receive_calls, calls);
    QVERIFY(hcanbus_sim::adapter_stats().pending > 0);

    // Given back, a pass reads again.
    worker->hold_passes(false);
    start_pass();
    QTRY_VERIFY_WITH_TIMEOUT(hcanbus_sim::adapter_stats().receive_calls > calls, 2000);
    hcan_test::reporting(false);
    QVERIFY(wait_until_worker_idle() >= 0);
}

#include "test_worker.moc"
