// The operator's device-ID choice and the frame-type boxes, through the window.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "test_support.h"

// Each test builds its own window, types or clicks as an operator would, and then reads the
// window's CAN IDs and frame type directly. A device ID set by one row therefore cannot reach the
// next.
class TestDeviceId : public QObject
{
    Q_OBJECT
    NoSelfEnd no_end;

private slots:
    void initTestCase() { register_meta_types(); }

    void set_id_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("device"); // -1: refused
        // The text is read as hexadecimal, with or without a 0x prefix: F gives 15, while 10 gives
        // 16 and is refused as above the highest device ID, 15.
        QTest::newRow("F") << "F" << 15;
        QTest::newRow("0xA") << "0xA" << 10;
        QTest::newRow("0XA") << "0XA" << 10;
        QTest::newRow("blanks around 3") << " 3 " << 3;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("10 is sixteen") << "10" << -1;
        QTest::newRow("-1") << "-1" << -1;
        QTest::newRow("G") << "G" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void set_id()
    {
        QFETCH(QString, text);
        QFETCH(int, device);
        RecordedBoxes boxes;
        boxes.install();
        Velk_ui_mainwindow w;
        QVector<DWORD> before;
        // The list holds pointers, so the values are copied before the click; the same pointers
        // later show what the click wrote.
        for (DWORD* id : w.id_pointer_list)
            before << *id;
        child<QLineEdit>(&w, "lineEdit_set_ID")->setText(text);
        QTest::mouseClick(child<QPushButton>(&w, "pushButton_set_ID"), Qt::LeftButton);

        if (device < 0) {
            QCOMPARE(boxes.boxes.size(), 1);
            QCOMPARE(boxes.boxes[0].icon, QMessageBox::Warning);
            QCOMPARE(boxes.boxes[0].title, QStringLiteral("输入错误"));
            QCOMPARE(boxes.boxes[0].text, QStringLiteral("请输入0-15之间的整数（十六进制0-F）"));
            QCOMPARE(boxes.boxes[0].parent, &w);
            for (int i = 0; i < before.size(); ++i)
                QCOMPARE(*w.id_pointer_list[i], before[i]);
            return;
        }
        QVERIFY(boxes.boxes.isEmpty());
        // Only the low four bits take the device ID. With F, 0x00130181 becomes 0x0013018F: the
        // mask keeps 0x00130180 and the OR puts in 15.
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(*w.id_pointer_list[i], (before[i] & 0xFFFFFFF0u) | DWORD(device));
        // The IDs outside the list keep device ID 1.
        QCOMPARE(w.all_joint_position_id, DWORD(0x00130181));
        QCOMPARE(w.scram_stop_id, DWORD(0x00090181));
        QCOMPARE(w.company_info_request_id, DWORD(0x00010101));
        QCOMPARE(w.ota_request_id_1, DWORD(0x01F10181));
        QCOMPARE(w.firmware_data_id, DWORD(0x00F00181));
    }

    // Zero clears the low four bits, so an ID ending in 0x81 ends in 0x80. Comparing whole values
    // of named members shows that the list points to them; scram_stop_id is outside it and stays.
    void device_zero_ends_the_list_in_0x80()
    {
        Velk_ui_mainwindow w;
        child<QLineEdit>(&w, "lineEdit_set_ID")->setText("0");
        QTest::mouseClick(child<QPushButton>(&w, "pushButton_set_ID"), Qt::LeftButton);
        QCOMPARE(w.all_motor_control_id, DWORD(0x00130180));
        QCOMPARE(w.motor_12_control_id, DWORD(0x0C130180));
        QCOMPARE(w.motor_3_zero_fist_id, DWORD(0x03310180));
        QCOMPARE(w.status_stream_21_id, DWORD(0x00210180));
        QCOMPARE(w.scram_stop_id, DWORD(0x00090181));
    }

    void frame_type_boxes()
    {
        Velk_ui_mainwindow w;
        auto* fd = child<QCheckBox>(&w, "checkBox_canfd");
        auto* brs = child<QCheckBox>(&w, "checkBox_canfdbrs");
        QVERIFY(!fd->isChecked() && !brs->isChecked());
        // The clicks build on each other: BRS alone gives frame type 12, and the next click on the
        // FD box must clear BRS and bring the type down to 4.
        QTest::mouseClick(brs, Qt::LeftButton);
        QCOMPARE(w.canfd_mode, DWORD(12));
        QTest::mouseClick(fd, Qt::LeftButton); // checks fd, unchecks brs
        QVERIFY(fd->isChecked() && !brs->isChecked());
        QCOMPARE(w.canfd_mode, DWORD(4));
        QTest::mouseClick(fd, Qt::LeftButton); // unchecking still sets 4
        QVERIFY(!fd->isChecked() && !brs->isChecked());
        QCOMPARE(w.canfd_mode, DWORD(4));
    }
};

QTEST_MAIN(TestDeviceId)
#include "test_device_id.moc"
