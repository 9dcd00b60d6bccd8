// The millisecond sender on the simulated hand: rows one interval apart,
// passes, stops and clean starts.
#include <QtTest>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "hcanbus_sim.h"
#include "test_support.h"
#include "ui_velk_ui_mainwindow.h"

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

class TestMsSender : public WindowTest
{
    Q_OBJECT

    QTableWidget* t = nullptr;
    // Rows handed to the timed goal sender, first value of each, with the
    // time since the start click.
    QList<int> rows_sent;
    QList<qint64> sent_at;
    QElapsedTimer clock;

    void fill_rows(int n)
    {
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < 12; ++c)
                t->setItem(r, c, new QTableWidgetItem(QString::number(1000 + 100 * (r + 1))));
    }
    void start(const QString& interval, const QString& count)
    {
        w->ui->lineEdit_ms_interval->setText(interval);
        w->ui->lineEdit_ms_num->setText(count);
        rows_sent.clear();
        sent_at.clear();
        clock.start();
        w->ui->pushButton_timer_ms_start->click();
    }
    QList<int> row_numbers() const
    {
        QList<int> out;
        for (int v : rows_sent)
            out << (v - 1000) / 100;
        return out;
    }

private slots:
    void initTestCase() { register_meta_types(); }

    void init()
    {
        QVERIFY(open_window(WindowFixture::adapter_closed));
        t = w->ui->tableWidget_action;
        connect(w, &Velk_ui_mainwindow::startFingerSignal, this, [this](QVector<int> row, DWORD, DWORD) {
            rows_sent << row.value(0);
            sent_at << clock.elapsed();
        });
        w->ui->pushButton_connect->click();
        QVERIFY(w->ui->pushButton_timer_ms_start->isEnabled());
    }

    void cleanup()
    {
        close_window();
    }

    void rows_go_out_one_interval_apart()
    {
        fill_rows(3);
        start(QStringLiteral("100"), QStringLiteral("2"));
        QVERIFY(!w->ui->pushButton_timer_ms_start->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(rows_sent.size(), 6, 10000);
        QCOMPARE(row_numbers(), (QList<int>{1, 2, 3, 1, 2, 3}));
        // Row k goes out k intervals after the click; a coarse timer keeps
        // that schedule and may fire up to 5 % early.
        for (int i = 0; i < sent_at.size(); ++i)
            QVERIFY2(sent_at[i] >= 95 * (i + 1) - 1, qPrintable(QString::number(sent_at[i])));
        QTRY_VERIFY(w->ui->pushButton_timer_ms_start->isEnabled());
        QVERIFY(!w->timer_ms_sender->isActive());
        QVERIFY(w->ms_rows.isEmpty());
        QTest::qWait(250);
        QCOMPARE(rows_sent.size(), 6);
        // The last row went out as a goal frame too.
        QCOMPARE(w->last_joint_position, QVector<int>(12, 1300));
    }

    void refused_start_then_reconnect_starts_clean()
    {
        fill_rows(3);
        start(QString(), QStringLiteral("1"));
        QVERIFY(!w->timer_ms_sender->isActive());
        QVERIFY(!w->ui->pushButton_timer_ms_start->isEnabled());
        QVERIFY(boxes->boxes.isEmpty());

        w->ui->pushButton_disconnect->click();
        w->ui->pushButton_connect->click();
        QVERIFY(w->ui->pushButton_timer_ms_start->isEnabled());
        start(QStringLiteral("20"), QStringLiteral("2"));
        QTRY_VERIFY_WITH_TIMEOUT(w->ui->pushButton_timer_ms_start->isEnabled(), 10000);
        QCOMPARE(row_numbers(), (QList<int>{1, 2, 3, 1, 2, 3}));
    }

    void stop_mid_pass_and_next_start_from_the_top()
    {
        fill_rows(3);
        start(QStringLiteral("30"), QStringLiteral("5"));
        QTRY_VERIFY(rows_sent.size() >= 2);
        w->ui->pushButton_timer_ms_stop->click();
        const int sent = rows_sent.size();
        QVERIFY(w->ui->pushButton_timer_ms_start->isEnabled());
        QTest::qWait(120);
        QCOMPARE(rows_sent.size(), sent);

        start(QStringLiteral("30"), QStringLiteral("1"));
        QTRY_COMPARE(rows_sent.size(), 3);
        QCOMPARE(row_numbers(), (QList<int>{1, 2, 3}));
    }

    void a_stop_flag_ends_the_run()
    {
        fill_rows(3);
        start(QStringLiteral("20"), QStringLiteral("50"));
        QTRY_VERIFY(rows_sent.size() >= 1);
        w->scram_stop_flag = true;
        QTRY_VERIFY(!w->timer_ms_sender->isActive());
        const int sent = rows_sent.size();
        QVERIFY(w->ui->pushButton_timer_ms_start->isEnabled());
        QVERIFY(w->ms_rows.isEmpty());
        QTest::qWait(100);
        QCOMPARE(rows_sent.size(), sent);
    }

    void refused_tables_start_no_timer_data()
    {
        QTest::addColumn<QString>("bad"); // the text put into row 2, column 3
        QTest::addColumn<QString>("box");
        QTest::newRow("out of range") << "2500" << u("有单元格数据不在正确范围");
        QTest::newRow("not a number") << "x" << u("请输入数字！");
        QTest::newRow("empty cell") << "" << u("有单元格为空");
    }
    void refused_tables_start_no_timer()
    {
        QFETCH(QString, bad);
        QFETCH(QString, box);
        fill_rows(3);
        t->item(1, 3)->setText(bad);
        start(QStringLiteral("20"), QStringLiteral("1"));
        QCOMPARE(boxes->boxes.size(), 1);
        QCOMPARE(boxes->boxes[0].text, box);
        QVERIFY(!w->timer_ms_sender->isActive());
        QVERIFY(w->ui->pushButton_timer_ms_start->isEnabled());
        QTest::qWait(60);
        QVERIFY(rows_sent.isEmpty());
    }
};

QTEST_MAIN(TestMsSender)
#include "test_ms_sender.moc"
