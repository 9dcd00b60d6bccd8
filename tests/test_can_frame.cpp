// Frame records, payload layouts, the length table and the device-ID choice.
#include <QtTest>

#include <cstring>

#include "link/can_frame.h"
#include "link/can_ids.h"

namespace {

// Copies the first bytes for comparison with a hex text; count must not exceed the 64 bytes of the
// payload.
QByteArray data_bytes(const CanFD_Msg& frame, int count)
{
    return QByteArray(reinterpret_cast<const char*>(frame.data), count);
}

// Checks from the given byte through byte 63. Tests pass the used length, so a stray write behind
// the payload is caught, or 0 to ask for an untouched frame.
bool data_zero_from(const CanFD_Msg& frame, int first)
{
    for (int i = first; i < 64; ++i) {
        if (frame.data[i] != 0)
            return false;
    }
    return true;
}

} // namespace

class TestCanFrame : public QObject
{
    Q_OBJECT

private slots:
    void length_table_data();
    void length_table();
    void length_to_code_rounds_up_and_refuses_out_of_range();
    void record_header_and_zero_fill();
    void value_payload_data();
    void value_payload();
    void slot_payload_layout_and_clamp();
    void slot_payload_refuses_wrong_length();
    void byte_payload_stops_at_64();
    void parse_device_id_data();
    void parse_device_id();
    void device_id_replaces_low_nibble();
};

void TestCanFrame::length_table_data()
{
    QTest::addColumn<int>("dlc");
    QTest::addColumn<int>("bytes");
    // Up to 8 the code is the byte count itself. From 9 on the steps widen, so each pair is
    // written out.
    for (int n = 0; n <= 8; ++n)
        QTest::addRow("%d", n) << n << n;
    QTest::newRow("9") << 9 << 12;
    QTest::newRow("10") << 10 << 16;
    QTest::newRow("11") << 11 << 20;
    QTest::newRow("12") << 12 << 24;
    QTest::newRow("13") << 13 << 32;
    QTest::newRow("14") << 14 << 48;
    QTest::newRow("15") << 15 << 64;
}

void TestCanFrame::length_table()
{
    QFETCH(int, dlc);
    QFETCH(int, bytes);
    // Each pair is checked both ways: code 9 gives 12 bytes, and 12 bytes give code 9 again.
    QCOMPARE(canfd_dlc_to_length(dlc), bytes);
    QCOMPARE(canfd_length_to_dlc(bytes), dlc);
}

void TestCanFrame::length_to_code_rounds_up_and_refuses_out_of_range()
{
    // A length between two steps takes the next larger one: 9 bytes need code 9 (12 bytes), 13
    // need code 10 (16) and 49 need code 15 (64). Beyond 64 there is no larger step, so 65 gives
    // -1.
    QCOMPARE(canfd_length_to_dlc(9), 9);
    QCOMPARE(canfd_length_to_dlc(13), 10);
    QCOMPARE(canfd_length_to_dlc(49), 15);
    QCOMPARE(canfd_length_to_dlc(65), -1);
    QCOMPARE(canfd_length_to_dlc(-1), -1);
    QCOMPARE(canfd_dlc_to_length(16), -1);
    QCOMPARE(canfd_dlc_to_length(-1), -1);
}

void TestCanFrame::record_header_and_zero_fill()
{
    // Only the low byte of the frame-type DWORD is the frame type.
    const CanFD_Msg f = make_canfd_frame(0x00130181, 0x1204, dlc_24_bytes);
    QCOMPARE(f.id, 0x00130181u);
    // Of 0x1204 the low byte 0x04 remains and 0x12 is dropped. The dlc of 12 is the code for 24
    // bytes, not a byte count.
    QCOMPARE(int(f.frame_type), 4);
    QCOMPARE(int(f.dlc), 12);
    QCOMPARE(int(f.extended), 1);
    QCOMPARE(int(f.remote), 0);
    QCOMPARE(f.reserved0, 0u);
    QCOMPARE(f.reserved1, 0u);
    QVERIFY(data_zero_from(f, 0));

    // The record goes to the library as raw bytes: padding must be zero too.
    unsigned char raw[sizeof(CanFD_Msg)];
    // Comparing fields cannot see padding, so the whole record is copied out and looked at byte by
    // byte.
    std::memcpy(raw, &f, sizeof raw);
    for (int i : {4, 5, 6, 7, 12, 13, 14, 15})
        QCOMPARE(int(raw[i]), 0);
}

void TestCanFrame::value_payload_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("20") << 20 << QByteArray::fromHex("1400000000000000");
    QTest::newRow("2000") << 2000 << QByteArray::fromHex("d007000000000000");
    // The value fills eight bytes, lowest first, with its sign carried through. -300 is
    // 0xFFFFFED4, which gives d4 fe ff ff and then four more ff; zeros there would make it a large
    // positive number.
    QTest::newRow("-300") << -300 << QByteArray::fromHex("d4feffffffffffff");
    QTest::newRow("-1") << -1 << QByteArray::fromHex("ffffffffffffffff");
    QTest::newRow("0") << 0 << QByteArray(8, '\0');
    // Only the top bit of the 32 is set, so the ff bytes in the upper half can come from nothing
    // but the sign.
    QTest::newRow("int32 min") << int(INT32_MIN) << QByteArray::fromHex("00000080ffffffff");
}

void TestCanFrame::value_payload()
{
    QFETCH(int, value);
    QFETCH(QByteArray, bytes);
    const CanFD_Msg f = make_value_frame(0x01130181, canfd_mode_brs, value);
    QCOMPARE(int(f.dlc), 8);
    QCOMPARE(int(f.frame_type), 12);
    QCOMPARE(data_bytes(f, 8), bytes);
    QVERIFY(data_zero_from(f, 8));
}

void TestCanFrame::slot_payload_layout_and_clamp()
{
    CanFD_Msg f = make_canfd_frame(0x00120181, canfd_mode_brs, dlc_24_bytes);
    // Slot k is motor k + 1, u16 little-endian; values outside 0..2000 clamp.
    QVERIFY(put_slot_payload(&f, {0, 1, 255, 256, 1000, 2000, 2001, 65535, -1, -300, 1234, 7}));
    QCOMPARE(data_bytes(f, 24), QByteArray::fromHex("0000 0100 ff00 0001 e803 d007 d007 d007 0000 0000 d204 0700"));
    QVERIFY(data_zero_from(f, 24));

    put_slot_value(&f, 12, 5);   // no slot 12: nothing past byte 23 changes
    put_slot_value(&f, -1, 5);
    QVERIFY(data_zero_from(f, 24));
    // Slot 0 still holds its 0, so index -1 was ignored and not bent to the first slot.
    QCOMPARE(int(f.data[0]), 0);
}

void TestCanFrame::slot_payload_refuses_wrong_length()
{
    // None, one too few and one too many. The value 1500 is not zero, so a payload partly written
    // before the refusal would show.
    for (int n : {0, 11, 13}) {
        CanFD_Msg f = make_canfd_frame(0x00120181, canfd_mode_brs, dlc_24_bytes);
        QVERIFY(!put_slot_payload(&f, QVector<int>(n, 1500)));
        QVERIFY(data_zero_from(f, 0));
    }
}

void TestCanFrame::byte_payload_stops_at_64()
{
    // The image is 16 bytes longer than the payload. The copy must end at byte 64, because the
    // data array ends there.
    QByteArray image(80, '\x5a');
    CanFD_Msg f = make_canfd_frame(0x00F00181, canfd_mode_brs, dlc_64_bytes);
    put_byte_payload(&f, image);
    QCOMPARE(data_bytes(f, 64), QByteArray(64, '\x5a'));

    CanFD_Msg m = make_canfd_frame(0x00100181, canfd_mode_brs, dlc_12_bytes);
    // Here each entry takes one byte, unlike the two-byte slots above, so twelve entries fill
    // bytes 0 to 11.
    const quint8 modes[12] = {0, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2};
    put_byte_payload(&m, modes, 12);
    QCOMPARE(data_bytes(m, 12), QByteArray::fromHex("000200020000000000000002"));
    QVERIFY(data_zero_from(m, 12));
}

// An accepted text is one hex digit in either case, with an optional 0x and blanks around it. That
// is why "10" is refused: it reads as sixteen, one past the largest ID.
void TestCanFrame::parse_device_id_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("value");
    QTest::newRow("F") << "F" << true << 15;
    QTest::newRow("f") << "f" << true << 15;
    QTest::newRow("0xA") << "0xA" << true << 10;
    QTest::newRow("0XA") << "0XA" << true << 10;
    QTest::newRow("blanks around 3") << " 3 " << true << 3;
    QTest::newRow("tab and newline") << "\t0\n" << true << 0;
    QTest::newRow("10 is sixteen") << "10" << false << 0;
    QTest::newRow("-1") << "-1" << false << 0;
    QTest::newRow("G") << "G" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("0x alone") << "0x" << false << 0;
    QTest::newRow("inner blank") << "1 2" << false << 0;
    QTest::newRow("0x10") << "0x10" << false << 0;
    // Twenty hex digits do not fit 64 bits, so this must be refused and not wrap round to a small
    // number.
    QTest::newRow("huge") << "FFFFFFFFFFFFFFFFFFFF" << false << 0;
}

void TestCanFrame::parse_device_id()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(int, value);
    // No valid ID is -99, so any write made on a refusal shows.
    int got = -99;
    // The leading :: is needed because the test slot has the same name and would hide the function
    // under test.
    QCOMPARE(::parse_device_id(text, &got), accepted);
    QCOMPARE(got, accepted ? value : -99);   // a refusal leaves the target alone
}

void TestCanFrame::device_id_replaces_low_nibble()
{
    QCOMPARE(with_device_id(default_all_motor_control_id, 0), 0x00130180u);
    QCOMPARE(with_device_id(0x00130180, 3), 0x00130183u);
    // Only the lowest hex digit changes: the motor number 0x0C in the top byte stays, and the last
    // digit becomes F. The old digit has to be cleared first, or ID 0 in the first check could not
    // give 0x00130180.
    QCOMPARE(with_device_id(default_motor_control_id(12), 15), 0x0C13018Fu);
    QCOMPARE(with_device_id(default_status_stream_21_id, 1), 0x00210181u);
}

// No widgets are used here, so the guiless macro with its QCoreApplication is enough and the test
// runs without a display.
QTEST_GUILESS_MAIN(TestCanFrame)
#include "test_can_frame.moc"
