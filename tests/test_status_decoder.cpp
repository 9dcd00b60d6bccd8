// Reply decoding and the worker's dispatch, without threads: byte layouts of
// every known reply, skipped IDs, error counts and the copies the signals carry.
#include <QtTest/QtTest>

#include <cstring>
#include <memory>
#include <vector>

#include "monitor/status_decoder.h"
#include "monitor/worker.h"

// The data tables carry this enum in a column, which goes through QVariant and needs the
// declaration. It has to stand at global scope and before the first use.
Q_DECLARE_METATYPE(StatusReplyKind)

namespace {

// Builds a reply from as many bytes as a test cares about; the others read as zero. The default
// length code 15 means 64 bytes in CAN FD, so a record that needs its full length decodes unless a
// test lowers the code.
CanFD_Msg frame(DWORD id, const QVector<int>& bytes = {}, int dlc = 15)
{
    CanFD_Msg f;
    std::memset(&f, 0, sizeof f);
    f.id = id;
    f.frame_type = 12;
    f.dlc = uint8_t(dlc);
    f.extended = 1;
    // Bytes past the 64 that a frame holds are ignored instead of written beyond its end.
    for (int i = 0; i < bytes.size() && i < 64; ++i)
        f.data[i] = uint8_t(bytes[i]);
    return f;
}

// data[i] = i + 1, so every offset and byte order shows in the values.
CanFD_Msg counting_frame(DWORD id)
{
    QVector<int> bytes(64);
    for (int i = 0; i < 64; ++i)
        bytes[i] = i + 1;
    return frame(id, bytes);
}

// The expected values for replies that carry one byte per value: the first n bytes of
// counting_frame.
QVector<int> one_to(int n)
{
    QVector<int> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = i + 1;
    return v;
}

// Value k comes from bytes 2k and 2k + 1, which hold 2k + 1 and 2k + 2, low byte first. For k = 0
// that is 0x0201; for k = 11 the bytes are 0x17 and 0x18, giving 0x1817.
const QVector<int> twelve_counting = {0x0201, 0x0403, 0x0605, 0x0807, 0x0A09, 0x0C0B,
                                      0x0E0D, 0x100F, 0x1211, 0x1413, 0x1615, 0x1817};
// Byte 0 holds 1, the online state. The forces start at byte 19, which holds 20 or 0x14, followed
// by 0x15, so the first one is 0x1514.
const QVector<int> fingertip_counting = {1, 0x1514, 0x1716, 0x1918};

// Spies on every signal the worker declares.
struct AllWorkerSignals {
    // A QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QSignalSpy>> spies;

    explicit AllWorkerSignals(Worker* worker)
    {
        const QMetaObject& meta = Worker::staticMetaObject;
        // Starting at methodOffset leaves out the signals inherited from QObject, such as
        // destroyed. A signal added to Worker later is spied on without a change here.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            // The "2" is the prefix that the SIGNAL macro puts before a signature, and the string
            // constructor of QSignalSpy expects it.
            if (method.methodType() == QMetaMethod::Signal)
                spies.emplace_back(new QSignalSpy(worker, ("2" + method.methodSignature()).constData()));
        }
    }
    // The sum over all signals lets a test prove that nothing was emitted beyond what it names.
    int total() const
    {
        int n = 0;
        for (const auto& spy : spies)
            n += spy->count();
        return n;
    }
};

} // namespace

// The workers here live in the test's own thread, so a signal has reached its spies and lambdas by
// the time dispatch_reply returns.
class TestStatusDecoder : public QObject
{
    Q_OBJECT

private slots:
    void every_reply_layout_data();
    void every_reply_layout();
    void raw_values_data();
    void raw_values();
    void skipped_ids_data();
    void skipped_ids();
    void table_order_and_uniqueness();

    void dispatch_batch_of_seven();
    void dispatch_ignores_unknown();
    void error_counts_follow_non_zero_codes();
    void emitted_copies_survive_later_replies();
};

void TestStatusDecoder::every_reply_layout_data()
{
    QTest::addColumn<uint>("id");
    QTest::addColumn<StatusReplyKind>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<QVector<int>>("values");

    // An index of -1 marks the kinds that carry no motor or finger number.
    QTest::newRow("positions") << 0x00130101u << StatusReplyKind::Degree << -1 << twelve_counting;
    QTest::newRow("temperatures") << 0x00210101u << StatusReplyKind::Temperature << -1 << twelve_counting;
    QTest::newRow("currents") << 0x00220101u << StatusReplyKind::Current << -1 << twelve_counting;
    QTest::newRow("torques") << 0x00110101u << StatusReplyKind::Torque << -1 << twelve_counting;
    // The ID counts motors from 1 in its top byte and the index counts from 0: motor 12 has ID
    // 0x0C200101 and index 11.
    for (int n = 1; n <= 12; ++n)
        QTest::addRow("error motor %d", n) << (uint(n) << 24 | 0x00200101u) << StatusReplyKind::MotorError
                                           << n - 1 << QVector<int>{0x0201};
    const char* fingers[] = {"thumb", "index", "middle", "ring", "little"};
    // Fingers follow the same pattern: the ring finger is number 4 in the ID, 0x04050101, and has
    // index 3.
    for (int f = 1; f <= 5; ++f)
        QTest::addRow("fingertip %s", fingers[f - 1]) << (uint(f) << 24 | 0x00050101u)
                                                      << StatusReplyKind::FingertipSensor << f - 1
                                                      << fingertip_counting;
    QTest::newRow("company") << 0x00010101u << StatusReplyKind::CompanyInformation << -1 << one_to(48);
    QTest::newRow("device") << 0x00020101u << StatusReplyKind::DeviceInformation << -1 << one_to(5);
}

void TestStatusDecoder::every_reply_layout()
{
    QFETCH(uint, id);
    QFETCH(StatusReplyKind, kind);
    QFETCH(int, index);
    QFETCH(QVector<int>, values);

    const StatusReport report = decode_status_reply(counting_frame(id));
    QCOMPARE(report.kind, kind);
    QCOMPARE(report.index, index);
    QCOMPARE(report.values, values);
    // The declared value count must agree with what the decoder returns, so the two have to be
    // changed together.
    QCOMPARE(report.values.size(), status_reply_value_count(kind));

    // The length code is not looked at: a frame that claims no data bytes
    // decodes the same. Only an identity record must hold all its bytes;
    // without them it is no reply at all.
    CanFD_Msg short_frame = counting_frame(id);
    short_frame.dlc = 0;
    // The two identity kinds passed above because counting_frame claims the full 64 bytes, enough
    // for the 48 of the company record.
    const bool identity = kind == StatusReplyKind::CompanyInformation || kind == StatusReplyKind::DeviceInformation;
    QCOMPARE(decode_status_reply(short_frame).kind, identity ? StatusReplyKind::Unknown : kind);
    QCOMPARE(decode_status_reply(short_frame).values, identity ? QVector<int>() : values);
}

void TestStatusDecoder::raw_values_data()
{
    QTest::addColumn<uint>("id");
    QTest::addColumn<QVector<int>>("bytes");
    QTest::addColumn<QVector<int>>("values");

    // Byte 5 is the high byte of value 2, so 0x10 there means 0x1000 or 4096. Bytes 0 and 2 are
    // low bytes and give plain 16 and 32. Reading high byte first would swap these results.
    QVector<int> positions(24, 0);
    positions[0] = 0x10;
    positions[2] = 0x20;
    positions[5] = 0x10;
    QVector<int> expected_positions(12, 0);
    expected_positions[0] = 16;
    expected_positions[1] = 32;
    expected_positions[2] = 4096;
    QTest::newRow("little-endian positions") << 0x00130101u << positions << expected_positions;

    QTest::newRow("0xFFFF is 65535, not -1") << 0x00110101u << QVector<int>(24, 0xFF) << QVector<int>(12, 65535);

    // Bytes 34 12 give 0x1234 or 4660, 00 01 give 256 and 10 00 give 16, each read low byte first.
    QVector<int> ring(25, 0);
    ring[0] = 1;
    ring[19] = 0x34;
    ring[20] = 0x12;
    ring[21] = 0x00;
    ring[22] = 0x01;
    ring[23] = 0x10;
    ring[24] = 0x00;
    QTest::newRow("ring fingertip") << 0x04050101u << ring << QVector<int>{1, 4660, 256, 16};

    // Bytes 19 to 24 keep the filler, so each force is 0xABAB, while byte 0 is cleared and gives
    // an online state of 0. Any use of the filler for that state would show.
    QVector<int> skipped(25, 0xAB);  // bytes 1..18 are not part of the quad
    skipped[0] = 0;
    QTest::newRow("fingertip bytes 1..18 unread") << 0x01050101u << skipped
                                                  << QVector<int>{0, 0xABAB, 0xABAB, 0xABAB};

    QTest::newRow("error code 0xFFFF") << 0x05200101u << QVector<int>{0xFF, 0xFF} << QVector<int>{65535};
    // The two trailing nines lie past the five settings and must not turn up in the result.
    QTest::newRow("device information") << 0x00020101u << QVector<int>{1, 2, 2, 3, 2, 9, 9}
                                        << QVector<int>{1, 2, 2, 3, 2};
    // All 64 bytes are set, yet 48 values are expected; as signed bytes they would read -1.
    QVector<int> company(64, 0xFF);
    QTest::newRow("company bytes unsigned") << 0x00010101u << company << QVector<int>(48, 255);
}

void TestStatusDecoder::raw_values()
{
    QFETCH(uint, id);
    QFETCH(QVector<int>, bytes);
    QFETCH(QVector<int>, values);
    QCOMPARE(decode_status_reply(frame(id, bytes)).values, values);
}

void TestStatusDecoder::skipped_ids_data()
{
    QTest::addColumn<uint>("id");
    // Most rows are near misses of known IDs: a motor or finger number out of range, or device 0
    // or 2 where the table has 1. A match on part of the ID would let them in.
    QTest::newRow("0x00200101 (no motor)") << 0x00200101u;
    QTest::newRow("positions from device 2") << 0x00130102u;
    QTest::newRow("error motor 3 from device 2") << 0x03200102u;
    QTest::newRow("fingertip thumb from device 0") << 0x01050100u;
    QTest::newRow("positions command of the tool") << 0x00130181u;
    QTest::newRow("error of motor 13") << 0x0D200101u;
    QTest::newRow("fingertip of finger 6") << 0x06050101u;
    QTest::newRow("firmware step reply") << 0x01F20101u;
    QTest::newRow("zero") << 0u;
}

void TestStatusDecoder::skipped_ids()
{
    QFETCH(uint, id);
    // Starting at 7 shows that the function writes -1 for an unknown ID and does not leave the
    // caller's value alone.
    int index = 7;
    QCOMPARE(status_reply_kind(id, &index), StatusReplyKind::Unknown);
    QCOMPARE(index, -1);
    // The frame is full of data, so empty values mean that the ID alone ruled it out.
    const StatusReport report = decode_status_reply(counting_frame(id));
    QCOMPARE(report.kind, StatusReplyKind::Unknown);
    QVERIFY(report.values.isEmpty());
}

void TestStatusDecoder::table_order_and_uniqueness()
{
    // Comparing the whole list fixes the order and also rules out a missing, extra or repeated
    // entry among the 23 IDs.
    const auto& ids = status_reply_ids();
    const QVector<DWORD> expected = {
        0x00130101, 0x00210101, 0x00220101, 0x00110101, 0x01200101, 0x02200101,
        0x03200101, 0x04200101, 0x05200101, 0x06200101, 0x07200101, 0x08200101,
        0x09200101, 0x0A200101, 0x0B200101, 0x0C200101, 0x01050101, 0x02050101,
        0x03050101, 0x04050101, 0x05050101, 0x00010101, 0x00020101,
    };
    QCOMPARE(QVector<DWORD>(ids.begin(), ids.end()), expected);
}

// A batch of seven different replies gives seven signals, one each, in order.
void TestStatusDecoder::dispatch_batch_of_seven()
{
    Worker worker;
    QList<QString> order;
    connect(&worker, &Worker::send_degree, this, [&](QVector<int>) { order << "degree"; });
    connect(&worker, &Worker::send_temperature, this, [&](QVector<int>) { order << "temperature"; });
    connect(&worker, &Worker::send_current, this, [&](QVector<int>) { order << "current"; });
    connect(&worker, &Worker::send_torque, this, [&](QVector<int>) { order << "torque"; });
    connect(&worker, &Worker::send_motor_12_error, this, [&](QVector<int>, int) { order << "error12"; });
    connect(&worker, &Worker::send_little_torch_sensor_data, this, [&](QVector<int>) { order << "little"; });
    connect(&worker, &Worker::send_device_information, this, [&](QVector<int>) { order << "device"; });

    // The IDs are not in table order, so the signals are shown to follow the order of arrival.
    const DWORD ids[] = {0x00020101, 0x00130101, 0x0C200101, 0x00210101,
                         0x05050101, 0x00220101, 0x00110101};
    AllWorkerSignals all(&worker);
    int dispatched = 0;
    for (DWORD id : ids)
        dispatched += worker.dispatch_reply(counting_frame(id)) ? 1 : 0;
    QCOMPARE(dispatched, 7);
    // The spies cover signals without a lambda too. A reply that raised a second, wrong signal
    // would make this eight.
    QCOMPARE(all.total(), 7);
    QCOMPARE(order, (QList<QString>{"device", "degree", "error12", "temperature", "little", "current", "torque"}));
}

void TestStatusDecoder::dispatch_ignores_unknown()
{
    Worker worker;
    AllWorkerSignals all(&worker);
    // Three ways to be unknown: positions from device 2, an error of motor 1 from device 2, and an
    // error report with no motor number.
    QVERIFY(!worker.dispatch_reply(counting_frame(0x00130102)));
    QVERIFY(!worker.dispatch_reply(counting_frame(0x01200102)));
    QVERIFY(!worker.dispatch_reply(counting_frame(0x00200101)));
    QCOMPARE(all.total(), 0);
    // An ignored error report of motor 1 leaves its count alone.
    QSignalSpy motor1(&worker, &Worker::send_motor_1_error);
    worker.dispatch_reply(frame(0x01200101, {1, 0}));
    // The count is the signal's second argument. Had the report from device 2 been counted for
    // motor 1, this would be 2.
    QCOMPARE(motor1.at(0).at(1).toInt(), 1);
}

// Motor 7 reports 4, 0, 4, 4, 0: the counts travel as 1, 1, 2, 3, 3. Other
// motors keep their own counts.
void TestStatusDecoder::error_counts_follow_non_zero_codes()
{
    Worker worker;
    QSignalSpy motor7(&worker, &Worker::send_motor_7_error);
    QSignalSpy motor8(&worker, &Worker::send_motor_8_error);
    // The code sits in the low byte, so {4, 0} is error code 4. A zero code leaves the count as it
    // is.
    for (int code : {4, 0, 4, 4, 0})
        worker.dispatch_reply(frame(0x07200101, {code, 0}));
    // Motor 7 stands at 3 by now, but motor 8 starts from its own zero: code 0 leaves it at 0 and
    // code 2 makes it 1.
    worker.dispatch_reply(frame(0x08200101, {0, 0}));
    worker.dispatch_reply(frame(0x08200101, {2, 0}));

    // Zero codes are emitted as well, so five reports give five signals.
    QCOMPARE(motor7.count(), 5);
    const QVector<int> codes = {4, 0, 4, 4, 0};
    const QVector<int> counts = {1, 1, 2, 3, 3};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(motor7.at(i).at(0).value<QVector<int>>(), QVector<int>{codes[i]});
        QCOMPARE(motor7.at(i).at(1).toInt(), counts[i]);
    }
    QCOMPARE(motor8.count(), 2);
    QCOMPARE(motor8.at(0).at(1).toInt(), 0);
    QCOMPARE(motor8.at(1).at(1).toInt(), 1);
}

// The fingertip quad is kept and rewritten in place; a vector already handed
// out must not change with the next reply.
void TestStatusDecoder::emitted_copies_survive_later_replies()
{
    Worker worker;
    // Copies of a QVector share their data until one side is written. This list holds such copies,
    // so a rewrite that bypassed the sharing would change its first entry.
    QList<QVector<int>> seen;
    connect(&worker, &Worker::send_index_torch_sensor_data, this,
            [&](QVector<int> v) { seen << v; });
    QVector<int> first(25, 0);
    first[0] = 1;
    // Byte 19 is the low byte of the first force, so the quads read {1, 5, 0, 0} and then {0, 9,
    // 0, 0}. The online state and the force both change between the replies.
    first[19] = 5;
    worker.dispatch_reply(frame(0x02050101, first));
    QVector<int> second(25, 0);
    second[0] = 0;
    second[19] = 9;
    worker.dispatch_reply(frame(0x02050101, second));

    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.at(0), (QVector<int>{1, 5, 0, 0}));
    QCOMPARE(seen.at(1), (QVector<int>{0, 9, 0, 0}));
}

// No widget is involved, so a core application is enough and the test needs no display.
QTEST_GUILESS_MAIN(TestStatusDecoder)
#include "test_status_decoder.moc"
