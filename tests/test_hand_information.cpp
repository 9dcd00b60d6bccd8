// The hand's identity: the read button's frames and waits against the
// simulated hand, the company and device texts, records too short to be
// replies, and the synchronous company read against a silent hand, the stop
// flag and a reply behind other frames.
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QtTest>

#include <cstring>

#include "hcanbus_fixture.h"
#include "hcanbus_sim.h"
#include "link/can_frame.h"
#include "monitor/company_reply_read.h"
#include "monitor/worker.h"
#include "test_support.h"

namespace {

// The window's Chinese text for the printable record. The model is bytes 0 to 11 and the serial
// bytes 16 to 28, so M to P and the final 3 do not appear. The 24032 mV are shown as whole volts,
// 24.
const QString chinese_identity =
    QStringLiteral("厂家信息:  产品型号:ABCDEFGHIJKL ;产品序列号:QRSTUVWXYZ012 ;硬件版本信息:1.2.3.4"
                   " ;软件版本信息:1.2.3.RC4 ;供电电压:24 ;主动自由度:6");

// 30 printable text bytes, versions 1.2.3.4 and 1.2.3 with RC 4, 0x5DE0 mV, 6 joints.
std::array<uint8_t, 48> printable_record()
{
    // Zero-filled first, so bytes 41 to 47 behind the fields are defined.
    std::array<uint8_t, 48> r{};
    std::memcpy(r.data(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", 30);
    // These eleven bytes land at 30 to 40: hardware version 30 to 33, software version 34 to 36,
    // RC number 37, voltage 38 and 39 with the low byte first, joint count 40. Tests that patch
    // single bytes rely on these positions.
    const uint8_t tail[] = {1, 2, 3, 4, 1, 2, 3, 4, 0xE0, 0x5D, 6};
    std::memcpy(r.data() + 30, tail, sizeof tail);
    return r;
}

// Bytes are widened without a sign, so 200 arrives as 200 and not as a negative number.
QVector<int> as_values(const std::array<uint8_t, 48>& r)
{
    return QVector<int>(r.begin(), r.end());
}

// The payload count is independent of the DLC: nothing checks one against the other, so the caller
// must keep count within both the source bytes and the frame's data.
CanFD_Msg frame(DWORD id, uint8_t dlc, const uint8_t* bytes = nullptr, int count = 0)
{
    CanFD_Msg f = hcan_test::frame(id, dlc);
    if (bytes)
        std::memcpy(f.data, bytes, size_t(count));
    return f;
}

// A bus and clock in script form: every wait moves the clock by its length,
// every receive by the 200 ms limit and hands out the scripted batch.
struct ScriptedBus {
    // Time is a plain number here, so the read's limit can be tested to the millisecond without
    // sleeping.
    qint64 now = 0;
    int requests = 0;
    bool stop = false;
    // The batch is not used up: each receive hands out the same frames again, which is how a bus
    // that is busy all the time is imitated.
    std::vector<CanFD_Msg> batch;

    // The callbacks hold this object's address, so the bus must outlive the port and must not be
    // moved while the port is in use.
    CompanyReplyRead::Port port()
    {
        CompanyReplyRead::Port p;
        p.send_request = [this] { ++requests; };
        // Fractions of a millisecond are cut off, which costs nothing with the whole waits of 10
        // and 5 ms.
        p.wait = [this](double ms) { now += qint64(ms); };
        p.stop_requested = [this] { return stop; };
        p.receive = [this](CanFD_Msg* buffer, int capacity) {
            // The full 200 ms pass even when frames are handed out, so a pass takes the same time
            // whatever the batch holds.
            now += 200;
            // Never more than the caller's capacity is copied. An empty batch returns 0, the same
            // as a receive that timed out.
            const int n = qMin(int(batch.size()), capacity);
            std::copy(batch.begin(), batch.begin() + n, buffer);
            return n;
        };
        p.elapsed_ms = [this] { return now; };
        return p;
    }
};

} // namespace

class TestHandInformation : public QObject
{
    Q_OBJECT
    NoSelfEnd no_end;

private slots:
    void initTestCase() { register_meta_types(); }
    // Each test starts with the simulated adapter open, so the windows and reads below can send at
    // once.
    void init() { QVERIFY(open_simulated_adapter()); }
    void cleanup() { close_simulated_adapter(); }

    void the_button_sends_its_frames_in_order_and_shows_both_records()
    {
        // Both records are set before the click, because the simulated hand answers from them
        // while the requests go out.
        hcanbus_sim::set_company_record(printable_record());
        hcanbus_sim::set_device_record({3, 2, 2, 3, 9});
        Velk_ui_mainwindow w;
        // The labels are filled from replies that the worker picks up, so its thread must be
        // running before the click.
        w.worker_thread->start();
        // Each wait with the number of frames sent before it.
        QList<QPair<double, int>> waits;
        // The handler stands in for the window's waits: it notes the length and the frames sent so
        // far, then processes events so that queued signals still reach the window. No time is
        // slept, so the order can be checked exactly.
        w.set_wait_handler([&](double ms) {
            waits << qMakePair(ms, int(hcanbus_sim::sent_frames().size()));
            QCoreApplication::processEvents();
        });
        QTest::mouseClick(child<QPushButton>(&w, "pushButton_read_hand_information"), Qt::LeftButton);
        // The handler refers to the local list of waits, which is destroyed before the window. It
        // is taken out here so that a later wait can't write to a dead list.
        w.set_wait_handler({});

        const auto sent = hcanbus_sim::sent_frames();
        // Two switch frames, 40 requests, then two switch frames again.
        QCOMPARE(int(sent.size()), 44);
        // 10 ms after each of the 40 requests, between the switch frames' own
        // short waits (one before and one after each of them).
        QCOMPARE(waits.size(), 8 + 40);
        for (int i = 0; i < 40; ++i)
            QCOMPARE(waits[4 + i], qMakePair(10.0, 3 + i));
        for (int i : {0, 1, 2, 3, 44, 45, 46, 47})
            QCOMPARE(waits[i].first, 2.0);
        // Only the ID, the length and the first data byte are compared: 20 ahead of the requests
        // and 0 after them, in the same order of IDs.
        const auto check_switch = [&](int i, DWORD id, int value) {
            QCOMPARE(sent[i].frame.id, id);
            QCOMPARE(int(sent[i].frame.dlc), 8);
            QCOMPARE(int(sent[i].frame.data[0]), value);
        };
        check_switch(0, 0x00220181, 20);
        check_switch(1, 0x00210181, 20);
        for (int i = 0; i < 40; ++i) {
            const auto& f = sent[2 + i].frame;
            // All 20 company requests go before the 20 device requests. They carry no data, which
            // is what tells them apart from replies under the same ID.
            QCOMPARE(f.id, DWORD(i < 20 ? 0x00010101 : 0x00020101));
            QCOMPARE(int(f.dlc), 0);
            QCOMPARE(int(f.frame_type), 12);
            QCOMPARE(int(f.extended), 1);
        }
        check_switch(42, 0x00220181, 0);
        check_switch(43, 0x00210181, 0);

        auto* company = child<QLabel>(&w, "label_company_information");
        auto* device = child<QLabel>(&w, "label_device_information");
        // The replies cross from the worker's thread, so the texts may arrive after the click has
        // returned. The check polls for up to 3 seconds instead of reading the label once.
        QTRY_COMPARE_WITH_TIMEOUT(company->text(), chinese_identity, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(device->text(),
                                  QStringLiteral("设备信息: 设备ID地址：3 ;CANFD仲裁域通讯波特率设置：1Mbps"
                                                 " ;CANFD仲裁域采样点设置：87.5% ;CANFD数据域通讯波特率设置：5Mbps"
                                                 " ;CANFD数据域采样点设置：：未知"),
                                  3000);
        // This only raises the thread's interruption flag and does not wait for the thread to end.
        w.worker_thread->requestInterruption();
    }

    void company_text_data()
    {
        QTest::addColumn<QVector<int>>("values");
        QTest::addColumn<QString>("text");

        QTest::newRow("printable") << as_values(printable_record()) << chinese_identity;

        auto r = printable_record();
        // Only the model's twelve bytes are replaced. The serial's bytes still hold Q to 2, yet
        // the expected serial is empty: the zero after SHORT ends the text for both fields.
        std::memcpy(r.data(), "SHORT\0\0\0\0\0\0\0", 12);
        // An RC number of 0 drops the whole .RC part, leaving 1.2.3.
        r[37] = 0;
        // Low byte first, 0x03E7 is 999, and whole volts are cut rather than rounded, so the text
        // says 0.
        r[38] = 0xE7; // 999 mV
        r[39] = 0x03;
        QTest::newRow("model ends early, no RC, under a volt")
            << as_values(r)
            << QStringLiteral("厂家信息:  产品型号:SHORT ;产品序列号: ;硬件版本信息:1.2.3.4 ;软件版本信息:1.2.3"
                              " ;供电电压:0 ;主动自由度:6");

        r = printable_record();
        // Byte 2 is the model's third character and byte 17 the serial's second. Values of 128 and
        // above show as a question mark, giving AB?D and Q?ST.
        r[2] = 200;
        r[17] = 128;
        r[20] = 0; // ends the serial after four characters
        r[37] = 5;
        QTest::newRow("high bytes, serial cut by a 0")
            << as_values(r)
            << QStringLiteral("厂家信息:  产品型号:AB?DEFGHIJKL ;产品序列号:Q?ST ;硬件版本信息:1.2.3.4"
                              " ;软件版本信息:1.2.3.RC5 ;供电电压:24 ;主动自由度:6");
    }

    void company_text()
    {
        QFETCH(QVector<int>, values);
        QFETCH(QString, text);
        // The worker is not started: the values go straight to the window's method, so the label
        // can be read right after the call.
        Velk_ui_mainwindow w;
        w.get_company_information(values);
        QCOMPARE(child<QLabel>(&w, "label_company_information")->text(), text);
    }

    void device_text_data()
    {
        QTest::addColumn<QVector<int>>("values");
        QTest::addColumn<QString>("text");
        // The five values are the address, then the bit-rate and sampling-point codes of the
        // arbitration domain, then the same two for the data domain. The address is printed as a
        // number, the other four are looked up.
        QTest::newRow("all first codes")
            << QVector<int>{0, 0, 0, 0, 0}
            << QStringLiteral("设备信息: 设备ID地址：0 ;CANFD仲裁域通讯波特率设置：125Kbps ;CANFD仲裁域采样点设置：75%"
                              " ;CANFD数据域通讯波特率设置：125Kbps ;CANFD数据域采样点设置：75%");
        QTest::newRow("second codes")
            << QVector<int>{15, 1, 1, 1, 1}
            << QStringLiteral("设备信息: 设备ID地址：15 ;CANFD仲裁域通讯波特率设置：500Kbps ;CANFD仲裁域采样点设置：80%"
                              " ;CANFD数据域通讯波特率设置：500Kbps ;CANFD数据域采样点设置：80%");
        QTest::newRow("3 is known for the data bit-rate only")
            << QVector<int>{3, 3, 3, 3, 3}
            << QStringLiteral("设备信息: 设备ID地址：3 ;CANFD仲裁域通讯波特率设置：未知 ;CANFD仲裁域采样点设置：未知"
                              " ;CANFD数据域通讯波特率设置：5Mbps ;CANFD数据域采样点设置：：未知");
        // Codes below zero and far above the known ones both give the unknown text. The data
        // bit-rate code 4 tests the value just after 3, which is still known.
        QTest::newRow("negative and large codes")
            << QVector<int>{1, -1, 9, 4, -5}
            << QStringLiteral("设备信息: 设备ID地址：1 ;CANFD仲裁域通讯波特率设置：未知 ;CANFD仲裁域采样点设置：未知"
                              " ;CANFD数据域通讯波特率设置：未知 ;CANFD数据域采样点设置：：未知");
    }

    void device_text()
    {
        QFETCH(QVector<int>, values);
        QFETCH(QString, text);
        Velk_ui_mainwindow w;
        w.get_device_information(values);
        QCOMPARE(child<QLabel>(&w, "label_device_information")->text(), text);
    }

    void texts_follow_the_language_switch()
    {
        Velk_ui_mainwindow w;
        // Both replies are given only once. The window has to keep what it needs from them, since
        // each language switch must rebuild the texts without asking the hand again.
        w.get_company_information(as_values(printable_record()));
        w.get_device_information({3, 2, 2, 3, 9});
        // Shown in Chinese, then in English without a new reply.
        w.apply_english_language();
        QCOMPARE(child<QLabel>(&w, "label_company_information")->text(),
                 QStringLiteral("Manufacturer information:Product Model:ABCDEFGHIJKL; Product Serial:QRSTUVWXYZ012"
                                "; Hardware version:1.2.3.4; Software Version:1.2.3.RC4; voltage:24; Freedom:6"));
        QCOMPARE(child<QLabel>(&w, "label_device_information")->text(),
                 QStringLiteral("Device Information:Device ID address: 3;Arbitrated domain baud rate: 1Mbps"
                                ";Arbitrated Domain SamplingPoint: 87.5%;Data domain baud rate: 5Mbps"
                                ";Data Domain SamplePoint:Unknown"));
        w.apply_chinese_language();
        QCOMPARE(child<QLabel>(&w, "label_company_information")->text(), chinese_identity);
    }

    void sync_read_times_out_against_a_silent_hand()
    {
        // A silenced hand takes the requests but answers none, so the read can end only by its
        // time limit.
        hcanbus_sim::set_silenced(true);
        Velk_ui_mainwindow w;
        RecordedWaits waits(&w);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(w.read_company_information(), QStringLiteral("超时"));
        // This read runs on the real clock, so the number of passes can vary. The checks below
        // therefore compare the waits with the number of requests sent instead of a fixed count.
        QVERIFY(clock.elapsed() >= 1000);
        const auto sent = hcanbus_sim::sent_frames();
        QVERIFY(!sent.empty());
        for (const auto& f : sent) {
            QCOMPARE(f.frame.id, DWORD(0x00010101));
            QCOMPARE(int(f.frame.dlc), 0);
        }
        // Each pass: the request, 10 ms, the stop check, 5 ms, the receive.
        QCOMPARE(waits.waits.size(), 2 * int(sent.size()));
        // Even entries are the waits after a request, odd ones the waits before a receive.
        for (int i = 0; i < waits.waits.size(); ++i)
            QCOMPARE(waits.waits[i], i % 2 == 0 ? 10.0 : 5.0);
    }

    void sync_read_stops_after_one_request_when_the_flag_is_set()
    {
        Velk_ui_mainwindow w;
        RecordedWaits waits(&w);
        // The flag is set before the read begins, yet one request still goes out: the flag is
        // looked at only after the request and its 10 ms wait. The missing 5 ms wait shows that no
        // receive was tried.
        w.stop_update_flag = true;
        QCOMPARE(w.read_company_information(), QStringLiteral("停止更新"));
        QCOMPARE(int(hcanbus_sim::sent_frames().size()), 1);
        QCOMPARE(waits.waits, QList<double>{10.0});
    }

    void sync_read_finds_the_reply_behind_other_frames()
    {
        // With the hand silenced, the read can only find the frames injected here, and in this
        // order.
        hcanbus_sim::set_silenced(true);
        const auto record = printable_record();
        // The request's own ID without data, two reports, then the reply.
        QVERIFY(hcanbus_sim::inject(frame(0x00010101, 0)));
        QVERIFY(hcanbus_sim::inject(frame(0x00130101, 12)));
        QVERIFY(hcanbus_sim::inject(frame(0x00210101, 12)));
        QVERIFY(hcanbus_sim::inject(frame(0x00010101, 14, record.data(), 48)));
        Velk_ui_mainwindow w;
        RecordedWaits waits(&w);
        // This text is laid out differently from the label's, with no space between model and
        // serial and no semicolons, so it is spelled out here.
        QCOMPARE(w.read_company_information(),
                 QStringLiteral("产品型号:ABCDEFGHIJKL产品序列号:QRSTUVWXYZ012 硬件版本信息:1.2.3.4"
                                " 软件版本信息:1.2.3.RC4 供电电压:24 主动自由度:6"));
        // A single request shows that the whole backlog was searched in the first pass, instead of
        // one frame being taken per request.
        QCOMPARE(int(hcanbus_sim::sent_frames().size()), 1);
    }

    // An identity record is a reply only with all its bytes: the requests
    // carry the same IDs and no data, and an adapter may hand them back.
    void identity_records_short_of_their_bytes_are_not_replies_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<int>("dlc");
        QTest::addColumn<bool>("reply");
        QTest::newRow("company, the request itself") << 0x00010101u << 0 << false;
        QTest::newRow("company, 12 bytes") << 0x00010101u << 9 << false;
        // CAN FD lengths jump from 32 to 48 bytes, so DLC 13 and 14 are the closest lengths on
        // either side of the record's last used byte, number 40.
        QTest::newRow("company, 32 bytes") << 0x00010101u << 13 << false;
        QTest::newRow("company, 48 bytes") << 0x00010101u << 14 << true;
        QTest::newRow("company, 64 bytes") << 0x00010101u << 15 << true;
        QTest::newRow("device, the request itself") << 0x00020101u << 0 << false;
        // The device record has five values of one byte each, so DLC 4 is one byte short and DLC 5
        // is just enough.
        QTest::newRow("device, 4 bytes") << 0x00020101u << 4 << false;
        QTest::newRow("device, 5 bytes") << 0x00020101u << 5 << true;
    }

    void identity_records_short_of_their_bytes_are_not_replies()
    {
        QFETCH(uint, id);
        QFETCH(int, dlc);
        QFETCH(bool, reply);
        const auto record = printable_record();
        // The record has only 48 bytes, so the copy stops there even for DLC 15, which stands for
        // 64.
        const CanFD_Msg f = frame(id, uint8_t(dlc), record.data(), qMin(canfd_dlc_to_length(dlc), 48));
        // The worker is called directly in the test's thread, so its signals have been counted by
        // the time the call returns.
        Worker worker;
        QSignalSpy company(&worker, &Worker::send_company_information);
        QSignalSpy device(&worker, &Worker::send_device_information);
        QCOMPARE(worker.dispatch_reply(f), reply);
        // The two counts are added up: a whole record must raise exactly one signal, a short one
        // neither of them.
        QCOMPARE(company.count() + device.count(), reply ? 1 : 0);
        if (id == 0x00010101u) {
            // The synchronous read passes over it to a whole record.
            const CanFD_Msg batch[2] = {f, frame(id, 14, record.data(), 48)};
            // The result is an index into the batch: 0 when the frame under test is itself a whole
            // record, 1 when it is passed over for the one behind it.
            QCOMPARE(CompanyReplyRead::find_reply(batch, 2, id), reply ? 0 : 1);
        }
    }

    // The plan itself on a scripted bus and clock.
    void read_plan_data()
    {
        QTest::addColumn<qint64>("start_ms");
        QTest::addColumn<int>("batch_kind"); // 0 empty, 1 other frames only, 2 a zero-length echo only
        QTest::addColumn<int>("requests");
        // Passes start at 0, 215, 430, 645 and 860 ms; the one at 1075 is past the limit.
        QTest::newRow("silent") << qint64(0) << 0 << 5;
        // Frames that are not the reply neither end the read nor extend its time, so the count is
        // the same as on a silent bus.
        QTest::newRow("other frames first every time") << qint64(0) << 1 << 5;
        QTest::newRow("only the request's echo") << qint64(0) << 2 << 5;
        QTest::newRow("999 ms still starts a pass") << qint64(999) << 0 << 1;
        // The limit is held against the port's clock as it stands, not counted from the start of
        // the run. At 1000 ms the read times out without having sent anything.
        QTest::newRow("1000 ms starts none") << qint64(1000) << 0 << 0;
    }

    void read_plan()
    {
        QFETCH(qint64, start_ms);
        QFETCH(int, batch_kind);
        QFETCH(int, requests);
        ScriptedBus bus;
        bus.now = start_ms;
        if (batch_kind == 1)
            bus.batch = {frame(0x00130101, 12), frame(0x00220101, 12)};
        else if (batch_kind == 2)
            bus.batch = {frame(0x00010101, 0)};
        CanFD_Msg reply;
        QCOMPARE(CompanyReplyRead(0x00010101).run(bus.port(), &reply), CompanyReplyRead::Result::Timeout);
        QCOMPARE(bus.requests, requests);
    }

    void reply_in_a_later_batch_ends_the_read()
    {
        ScriptedBus bus;
        const auto record = printable_record();
        int receives = 0;
        // The port is a copy in which only the receive is replaced. Requests, waits and clock
        // still work on the same bus, so the new callback has to add its 200 ms to that bus.
        CompanyReplyRead::Port p = bus.port();
        p.receive = [&](CanFD_Msg* buffer, int) {
            bus.now += 200;
            // The first two receives come back empty and the third brings the reply, so the
            // requests go out at 0, 215 and 430 ms.
            if (++receives < 3)
                return 0;
            // The frame in front has another ID, so the read must return the second entry and not
            // simply the first.
            buffer[0] = frame(0x00220101, 12);
            buffer[1] = frame(0x00010101, 14, record.data(), 48);
            return 2;
        };
        CanFD_Msg reply;
        QCOMPARE(CompanyReplyRead(0x00010101).run(p, &reply), CompanyReplyRead::Result::Reply);
        QCOMPARE(bus.requests, 3);
        QCOMPARE(int(reply.data[0]), int('A'));
        // Byte 40 is the joint count, the last one filled in the record. Together with byte 0 it
        // shows that the payload reached the caller from end to end.
        QCOMPARE(int(reply.data[40]), 6);
    }
};

QTEST_MAIN(TestHandInformation)
#include "test_hand_information.moc"
