// Every text the window shows fits its widget: on each tab, in both
// languages, before and after connect, with the labels that code writes
// (connection state, identity, log state, cycle counts) at their longest.
// A widget without word wrap must be as wide as its text needs; a wrapped
// label must be tall enough for its lines. On a 1366 x 768 screen a label may
// clip, but the action table keeps two whole rows in view.
#include <QtTest/QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <cstring>

#include "test_support.h"
#include "ui_velk_ui_mainwindow.h"

namespace {

using W = Velk_ui_mainwindow;

// The size the tool's window takes on the 1920 x 1080 screen it is used on.
const QSize screen_size(1920, 1080);
// A small screen; the form is laid out for the one above.
const QSize small_screen_size(1366, 768);

QString describe(QWidget* widget, const QString& text, int needed, int has)
{
    return QStringLiteral("%1 \"%2\": needs %3, has %4").arg(widget->objectName(), text).arg(needed).arg(has);
}

// What of the widget's own text is cut, or nothing.
QStringList cut_texts(QWidget* widget)
{
    QStringList cut;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text().isEmpty())
            return cut;
        if (label->wordWrap()) {
            // No word wider than the label, and room for every line.
            if (label->width() < label->minimumSizeHint().width())
                cut << describe(label, label->text(), label->minimumSizeHint().width(), label->width());
            const int lines_height = label->heightForWidth(label->width());
            if (label->height() < lines_height)
                cut << describe(label, label->text(), lines_height, label->height()) + QStringLiteral(" (height)");
        } else if (label->width() < label->sizeHint().width()) {
            cut << describe(label, label->text(), label->sizeHint().width(), label->width());
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (!button->text().isEmpty() && button->width() < button->sizeHint().width())
            cut << describe(button, button->text(), button->sizeHint().width(), button->width());
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        if (!box->title().isEmpty() && box->width() < box->minimumSizeHint().width())
            cut << describe(box, box->title(), box->minimumSizeHint().width(), box->width());
    } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
        const QString table = header->parentWidget() ? header->parentWidget()->objectName() : QString();
        QAbstractItemModel* model = header->model();
        if (!model)
            return cut;
        if (header->orientation() == Qt::Horizontal) {
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i))
                    continue;
                if (header->sectionSize(i) < header->sectionSizeHint(i))
                    cut << QStringLiteral("%1 column %2 \"%3\": needs %4, has %5")
                               .arg(table)
                               .arg(i)
                               .arg(model->headerData(i, Qt::Horizontal).toString())
                               .arg(header->sectionSizeHint(i))
                               .arg(header->sectionSize(i));
            }
        } else if (header->width() < header->sizeHint().width()) {
            cut << QStringLiteral("%1 row headers: need %2, have %3")
                       .arg(table)
                       .arg(header->sizeHint().width())
                       .arg(header->width());
        }
    }
    return cut;
}

// The identity record at its longest: twelve model and thirteen serial
// characters, versions 255.255.255.255 and 255.255.255.RC255, 65 V, 255 joints.
QVector<int> longest_company_record()
{
    QVector<int> values(48, 0);
    const char text[] = "SIMHAND-R12A....SN-0000000001";
    for (int i = 0; i < int(std::strlen(text)); ++i)
        values[i] = text[i];
    for (int i = 30; i < 38; ++i)
        values[i] = 255;
    values[38] = 0xFF;
    values[39] = 0xFF;
    values[40] = 255;
    return values;
}

} // namespace

class TestTextFit : public WindowTest
{
    Q_OBJECT

    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // The longest texts the code writes into the labels it owns, in the
    // language shown (as the code writes them).
    void write_longest_code_texts()
    {
        w->get_company_information(longest_company_record());
        w->get_device_information({15, 0, 2, 0, 2});
        w->get_save_successful();
        w->get_row_num(100000);
        // Cycle counts go up to the cycle edit's limit; the pose count is not translated.
        w->ui->label_table_circle_num->setText(W::tr("已循环次数：%1次").arg(100000));
        w->ui->label_handpose_circle_num->setText(QString::fromUtf8("已循环次数：%1次").arg(100000));
        // The error display would write its current codes again every 50 ms.
        w->timer_motor_error->stop();
        for (int motor = 1; motor <= 12; ++motor) {
            w->motor_error_count[motor - 1] = 100000;
            w->show_motor_error(motor, 255);
        }
    }

    QStringList cut_on_tab(int t)
    {
        QStringList cut;
        QTabWidget* tabs = w->ui->tabWidget;
        tabs->setCurrentIndex(t);
        settle();
        for (QWidget* widget : tabs->widget(t)->findChildren<QWidget*>())
            if (widget->isVisible())
                for (const QString& c : cut_texts(widget))
                    cut << tabs->tabText(t) + QStringLiteral(": ") + c;
        return cut;
    }

    QStringList cut_on_every_tab()
    {
        QStringList cut;
        for (int t = 0; t < w->ui->tabWidget->count(); ++t)
            cut << cut_on_tab(t);
        w->ui->tabWidget->setCurrentIndex(0);
        return cut;
    }

    void to_language(bool english)
    {
        if (english)
            w->ui->actionEnglish->trigger();
        else
            w->ui->actionchinese->trigger();
    }

    // Connected, in the layout a check box gives (or the plain one), with the
    // longest texts the code writes.
    void connect_with_longest_texts(const QString& layout)
    {
        w->ui->pushButton_connect->click();
        QCOMPARE(w->ui->label_connect_state->text(), W::tr("初始化CAN设备成功"));
        if (!layout.isEmpty()) {
            QCheckBox* box = w->findChild<QCheckBox*>(layout);
            box->click();
            QVERIFY(box->isChecked());
        }
        write_longest_code_texts();
    }

    static void report(const QStringList& cut)
    {
        for (const QString& c : cut)
            qWarning("cut: %s", qPrintable(c));
    }

private slots:
    void initTestCase()
    {
        register_meta_types();
        // The desktop's font, as the tool gets it on the screen (9 points, the
        // generic sans face); the offscreen platform has no desktop theme and
        // would fall back to Qt's 12 points.
        QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
    }

    void init()
    {
        QVERIFY(open_window(WindowFixture::adapter_closed));
        w->resize(screen_size);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    void cleanup() { close_window(); }

    void everyTextFits_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("connected");
        // A check box that changes the action table's headers and the slider
        // labels, or none.
        QTest::addColumn<QString>("layout");
        const QString calibration = QStringLiteral("checkBox_start_to_calibrate");
        const QString single_motor = QStringLiteral("checkBox_single_motor_model");
        QTest::newRow("Chinese, not connected") << false << false << QString();
        QTest::newRow("English, not connected") << true << false << QString();
        QTest::newRow("Chinese, connected") << false << true << QString();
        QTest::newRow("English, connected") << true << true << QString();
        QTest::newRow("Chinese, calibration layout") << false << true << calibration;
        QTest::newRow("English, calibration layout") << true << true << calibration;
        QTest::newRow("Chinese, single-motor mode") << false << true << single_motor;
        QTest::newRow("English, single-motor mode") << true << true << single_motor;
    }
    void everyTextFits()
    {
        QFETCH(bool, english);
        QFETCH(bool, connected);
        QFETCH(QString, layout);
        to_language(english);
        if (connected)
            connect_with_longest_texts(layout);
        if (QTest::currentTestFailed())
            return;
        const QStringList cut = cut_on_every_tab();
        report(cut);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 texts cut").arg(cut.size())));
    }

    // The wrapped identity and error labels grow as the window narrows; they
    // must not squeeze the action table out of sight.
    void actionTableKeepsTwoWholeRows_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("layout");
        const QString calibration = QStringLiteral("checkBox_start_to_calibrate");
        const QString single_motor = QStringLiteral("checkBox_single_motor_model");
        QTest::newRow("1366 x 768, Chinese") << small_screen_size << false << QString();
        QTest::newRow("1366 x 768, English") << small_screen_size << true << QString();
        QTest::newRow("1366 x 768, Chinese, calibration layout") << small_screen_size << false << calibration;
        QTest::newRow("1366 x 768, English, calibration layout") << small_screen_size << true << calibration;
        QTest::newRow("1366 x 768, Chinese, single-motor mode") << small_screen_size << false << single_motor;
        QTest::newRow("1366 x 768, English, single-motor mode") << small_screen_size << true << single_motor;
        QTest::newRow("1920 x 1080, Chinese") << screen_size << false << QString();
        QTest::newRow("1920 x 1080, English") << screen_size << true << QString();
    }
    void actionTableKeepsTwoWholeRows()
    {
        QFETCH(QSize, size);
        QFETCH(bool, english);
        QFETCH(QString, layout);
        w->resize(size);
        to_language(english);
        connect_with_longest_texts(layout);
        if (QTest::currentTestFailed())
            return;
        settle();

        QTableWidget* table = w->ui->tableWidget_action;
        QVERIFY(table->isVisible());
        const QRect in_window(table->mapTo(w, QPoint(0, 0)), table->size());
        QVERIFY2(w->rect().contains(in_window), "the action table reaches past the window");
        QWidget* view = table->viewport();
        int whole_rows = 0;
        for (int row = 0; row < table->rowCount(); ++row) {
            const int top = table->rowViewportPosition(row);
            if (top >= 0 && top + table->rowHeight(row) <= view->height())
                ++whole_rows;
        }
        QVERIFY2(whole_rows >= 2, qPrintable(QStringLiteral("%1 whole rows in view: %2 px of rows in a %3 px table")
                                                 .arg(whole_rows)
                                                 .arg(view->height())
                                                 .arg(table->height())));
    }

    // Each text the connection paths write, with the identity shown beside it.
    void everyConnectionStateFits_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("Chinese") << false;
        QTest::newRow("English") << true;
    }
    void everyConnectionStateFits()
    {
        QFETCH(bool, english);
        to_language(english);
        write_longest_code_texts();
        const char* const states[] = {"初始化CAN设备成功", "初始化CAN设备失败", "打开CAN设备失败",
                                      "打开CAN设备成功",   "关闭CAN设备失败",   "关闭CAN设备成功",
                                      "设备不存在",        "连接状态",          "没有搜索到设备"};
        QStringList cut;
        for (const char* state : states) {
            w->ui->label_connect_state->setText(W::tr(state));
            cut << cut_on_tab(0);
        }
        report(cut);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 texts cut").arg(cut.size())));
    }
};

QTEST_MAIN(TestTextFit)
#include "test_text_fit.moc"
