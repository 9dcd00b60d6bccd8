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

    // Every stop ends a run that could not finish on its own, at once: no
    // tick runs between the stop and the checks (the waits inside the stops
    // serve nothing here), and clearing the flag later, as recover, error
    // reset or a reconnect do, does not bring the run back.
    void a_stop_ends_the_run_where_it_happens_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<bool>("start_enabled_after");
        QTest::newRow("e-stop") << "e-stop" << true;
        QTest::newRow("pose stop") << "pose stop" << true;
        QTest::newRow("disconnect, then connect") << "disconnect" << false;
        QTest::newRow("close") << "close" << false;
    }
    void a_stop_ends_the_run_where_it_happens()
    {
        QFETCH(QString, stop);
        QFETCH(bool, start_enabled_after);
        fill_rows(3);
        start(QStringLiteral("20"), QStringLiteral("100000"));
        QTRY_VERIFY(rows_sent.size() >= 1);

        w->set_wait_handler([](double) {});
        if (stop == QLatin1String("e-stop"))
            w->ui->pushButton_scram_stop->click();
        else if (stop == QLatin1String("pose stop"))
            w->ui->pushButton_handpose_stop->click();
        else if (stop == QLatin1String("disconnect"))
            w->ui->pushButton_disconnect->click();
        else
            w->close();
        QVERIFY(!w->timer_ms_sender->isActive());
        QVERIFY(w->ms_rows.isEmpty());
        if (stop != QLatin1String("close"))
            QCOMPARE(w->ui->pushButton_timer_ms_start->isEnabled(), start_enabled_after);
        w->set_wait_handler({});

        const int sent = rows_sent.size();
        QTest::qWait(100);
        QCOMPARE(rows_sent.size(), sent);
        if (stop == QLatin1String("disconnect")) {
            // Its tick does not give the start button back on a closed adapter.
            QVERIFY(!w->ui->pushButton_timer_ms_start->isEnabled());
            w->ui->pushButton_connect->click();
        } else {
            w->scram_stop_flag = false;
        }
        QTest::qWait(100);
        QCOMPARE(rows_sent.size(), sent);
    }

    // A flag raised without a stop (nothing else raises it) still ends the
    // run at its next tick.
    void a_raised_flag_ends_the_run_at_the_next_tick()
    {
        fill_rows(3);
        start(QStringLiteral("20"), QStringLiteral("100000"));
        QTRY_VERIFY(rows_sent.size() >= 1);
        w->scram_stop_flag = true;
        QTRY_VERIFY_WITH_TIMEOUT(!w->timer_ms_sender->isActive(), 1000);
        const int sent = rows_sent.size();
        QVERIFY(w->ui->pushButton_timer_ms_start->isEnabled());
        QVERIFY(w->ms_rows.isEmpty());
        QTest::qWait(100);
        QCOMPARE(rows_sent.size(), sent);
    }

    // A start after an e-stop runs, as a pose click after one does.
    void a_start_after_a_stop_runs()
    {
        fill_rows(1);
        w->scram_stop_flag = true;
        start(QStringLiteral("20"), QStringLiteral("2"));
        QVERIFY(!w->scram_stop_flag);
        QTRY_COMPARE(rows_sent.size(), 2);
        QTRY_VERIFY(w->ui->pushButton_timer_ms_start->isEnabled());
        QCOMPARE(w->last_joint_position, QVector<int>(12, 1100));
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
