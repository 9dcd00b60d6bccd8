// The bus trace: with HCANBUS_TRACE naming a file, every frame the tool sends
// and receives is appended to it as a candump log line, in the order the
// frames passed.
#include <QtTest/QtTest>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "hcanbus_fixture.h"

using namespace hcan_test;

namespace {

// One parsed log line. flags starts at -1, a value a single hex digit cannot give, so a field that
// was not filled in stands out.
struct Line {
    qint64 seconds = 0;
    int micros = 0;
    QString iface;
    DWORD id = 0;
    int flags = -1;
    QByteArray data;
};

// Returns the lines that match. A file that cannot be opened gives an empty list with all_parsed
// still true, so callers must check the size as well as the flag.
QList<Line> read_trace(const QString& path, bool* all_parsed)
{
    // The data group takes hex digits in pairs, so an odd digit count fails the match, as do
    // lower-case digits or a fraction that is not six digits long. Empty data is accepted.
    static const QRegularExpression re(
        QStringLiteral("^\\((\\d+)\\.(\\d{6})\\) (tx|rx) ([0-9A-F]{8})##([0-9A-F])((?:[0-9A-F]{2})*)$"));
    QList<Line> lines;
    *all_parsed = true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    while (!f.atEnd()) {
        const QString text = QString::fromLatin1(f.readLine()).trimmed();
        const auto m = re.match(text);
        if (!m.hasMatch()) {
            qWarning() << "not a candump log line:" << text;
            *all_parsed = false;
            continue;
        }
        Line l;
        l.seconds = m.captured(1).toLongLong();
        l.micros = m.captured(2).toInt();
        l.iface = m.captured(3);
        l.id = DWORD(m.captured(4).toUInt(nullptr, 16));
        l.flags = m.captured(5).toInt(nullptr, 16);
        l.data = QByteArray::fromHex(m.captured(6).toLatin1());
        lines << l;
    }
    return lines;
}

} // namespace

class TestHcanbusTrace : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path;

private slots:
    // Runs before each test function. Naming the file after the function keeps one test's frames
    // out of another's trace, and the variable is in place before the test opens the adapter.
    void init()
    {
        hcanbus_sim::reset();
        path = dir.filePath(QStringLiteral("bus-%1.log").arg(QTest::currentTestFunction()));
        qputenv("HCANBUS_TRACE", QFile::encodeName(path));
    }
    void cleanup()
    {
        qunsetenv("HCANBUS_TRACE");
        hcanbus_sim::reset();
    }

    void frames_are_logged_in_the_order_they_passed()
    {
        QVERIFY(dir.isValid());
        QVERIFY(open_adapter());
        QCOMPARE(send(slots_frame(0x00130181, {2000, 2000, 2000, 2000, 2000, 0, 2000, 2000, 2000, 2000, 2000, 2000})), 1);
        QCOMPARE(send(frame(0x03050181, 8, {}, 4)), 1); // CAN FD without bit-rate switch
        CanFD_Msg buffer[4];
        QCOMPARE(CANFD_Receive(0, buffer, 4, 500), 1);
        // The zero-length request and its five-byte answer share one ID, so in the lists below
        // only the tx or rx column and the length tell them apart.
        QCOMPARE(send(frame(0x00020101, 0)), 1);
        QCOMPARE(CANFD_Receive(0, buffer, 4, 500), 1);
        QCOMPARE(send(frame(0x00090181, 1, {1})), 1);
        QCOMPARE(CAN_CloseDevice(0), 0);

        bool parsed = false;
        const auto lines = read_trace(path, &parsed);
        QVERIFY(parsed);
        QCOMPARE(lines.size(), 6);
        const QStringList ifaces = {"tx", "tx", "rx", "tx", "rx", "tx"};
        const QList<DWORD> ids = {0x00130181, 0x03050181, 0x03050101, 0x00020101, 0x00020101, 0x00090181};
        // The second frame was built with frame type 4 and logs flags 0, the others log 1.
        const QList<int> flags = {1, 0, 1, 1, 1, 1};
        const QList<int> lengths = {24, 8, 32, 0, 5, 1};
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(lines[i].iface, ifaces[i]);
            QCOMPARE(lines[i].id, ids[i]);
            QCOMPARE(lines[i].flags, flags[i]);
            QCOMPARE(lines[i].data.size(), lengths[i]);
            if (i > 0) {
                const qint64 prev = lines[i - 1].seconds * 1000000 + lines[i - 1].micros;
                // Equal stamps are accepted, since two frames can fall in the same microsecond.
                QVERIFY(lines[i].seconds * 1000000 + lines[i].micros >= prev);
            }
        }
        // Slots are stored low byte first: 2000 is 0x07D0 and logs as D007. The sixth slot is 0
        // and logs as 0000.
        QCOMPARE(lines[0].data.left(12).toHex().toUpper(), QByteArray("D007D007D007D007D0070000"));
        QCOMPARE(lines[4].data.toHex(), QByteArray("0102010300"));
        QCOMPARE(lines[5].data.toHex(), QByteArray("01"));
        // Wall-clock time stamps.
        QVERIFY(qAbs(lines[0].seconds - QDateTime::currentSecsSinceEpoch()) < 60);
    }

    void a_second_session_appends()
    {
        // Closing the device ends a session. Two lines afterwards mean that the second open kept
        // what the first had written.
        for (int session = 0; session < 2; ++session) {
            QVERIFY(open_adapter());
            QCOMPARE(send(frame(0x00200181, 8)), 1);
            QCOMPARE(CAN_CloseDevice(0), 0);
        }
        bool parsed = false;
        QCOMPARE(read_trace(path, &parsed).size(), 2);
        QVERIFY(parsed);
    }

    void no_variable_no_trace()
    {
        // init() has already set the variable, so it has to go before the adapter is opened.
        qunsetenv("HCANBUS_TRACE");
        QVERIFY(open_adapter());
        QCOMPARE(send(frame(0x00200181, 8)), 1);
        QCOMPARE(CAN_CloseDevice(0), 0);
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(TestHcanbusTrace)
#include "test_hcanbus_trace.moc"
