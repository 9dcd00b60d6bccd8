// Every text the window shows fits its widget: on each tab, in both
// languages, before and after connect, with the labels that code writes
// (connection state, identity, log state, cycle counts) at their longest.
// A widget without word wrap must be as wide as its text needs; a wrapped
// label must be tall enough for its lines. On a 1366 x 768 screen each page
// scrolls rather than squeezing what it holds; at 1920 x 1080 nothing moves.
#include <QtTest/QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QtCharts/QChartView>

#include <climits>
#include <cstring>
#include <functional>
#include <initializer_list>

#include "full_screen_geometry.h"
#include "monitor/chart_view.h"
#include "monitor/line_chart_legend.h"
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
        } else {
            if (label->width() < label->sizeHint().width())
                cut << describe(label, label->text(), label->sizeHint().width(), label->width());
            if (label->height() < label->minimumSizeHint().height())
                cut << describe(label, label->text(), label->minimumSizeHint().height(), label->height())
                           + QStringLiteral(" (height)");
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (!button->text().isEmpty() && button->width() < button->sizeHint().width())
            cut << describe(button, button->text(), button->sizeHint().width(), button->width());
        if (!button->text().isEmpty() && button->height() < button->sizeHint().height())
            cut << describe(button, button->text(), button->sizeHint().height(), button->height())
                       + QStringLiteral(" (height)");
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

// The part of a page the operator sees: the view of the area it scrolls in,
// or the page itself where it does not scroll.
QWidget* page_view(QWidget* page)
{
    auto* area = page->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    return area ? area->viewport() : page;
}

QScrollArea* page_area(QWidget* page)
{
    return page->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
}

// Every widget that a layout of the page places and shows, smaller than the
// least that layout item asks for: a squeezed control.
QStringList squeezed_on_page(QWidget* page)
{
    QStringList squeezed;
    for (QLayout* layout : page->findChildren<QLayout*>()) {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            QWidget* widget = item->widget();
            if (!widget || !widget->isVisible())
                continue;
            const QSize least = item->minimumSize();
            if (widget->width() < least.width() || widget->height() < least.height())
                squeezed << QStringLiteral("%1 %2 in %3: %4 x %5 of at least %6 x %7")
                                .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(),
                                     layout->objectName())
                                .arg(widget->width())
                                .arg(widget->height())
                                .arg(least.width())
                                .arg(least.height());
        }
    }
    return squeezed;
}

// A page that scrolls sideways although every control it holds is in view
// with the page at its left edge: the scroll goes onto empty margin.
QString scrolls_sideways_onto_nothing(QWidget* page)
{
    QScrollArea* area = page_area(page);
    if (!area || area->horizontalScrollBar()->maximum() == 0)
        return QString();
    int right = 0;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        // The pages' frames span the page, margins and all.
        if (!widget->isVisible() || name.isEmpty() || name.startsWith(QLatin1String("qt_"))
            || QByteArray(widget->metaObject()->className()) == "QFrame")
            continue;
        right = qMax(right, widget->mapTo(area->widget(), QPoint(widget->width(), 0)).x());
    }
    if (right > area->viewport()->width())
        return QString();
    return QStringLiteral("scrolls %1 px sideways, its controls end at %2 px in a view %3 px wide")
        .arg(area->horizontalScrollBar()->maximum())
        .arg(right)
        .arg(area->viewport()->width());
}

// The span of x that every one of these widgets covers, in the window.
QPair<int, int> common_span(const QList<QWidget*>& widgets, QWidget* window)
{
    int left = INT_MIN;
    int right = INT_MAX;
    for (QWidget* widget : widgets) {
        const int x = widget->mapTo(window, QPoint(0, 0)).x();
        left = qMax(left, x);
        right = qMin(right, x + widget->width());
    }
    return {left, right};
}

// Axis labels and titles of a chart that the chart cut to "...".
QStringList elided_chart_texts(QtCharts::QChartView* view)
{
    QStringList elided;
    for (QGraphicsItem* item : view->scene()->items()) {
        if (!item->isVisible())
            continue;
        QString text;
        if (auto* rich = dynamic_cast<QGraphicsTextItem*>(item))
            text = rich->toPlainText();
        else if (auto* plain = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            text = plain->text();
        if (text.contains(QStringLiteral("...")) || text.contains(QChar(0x2026)))
            elided << text;
    }
    return elided;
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

    QStringList cut_on_tab(int t, bool with_table_headers = true)
    {
        QStringList cut;
        QTabWidget* tabs = w->ui->tabWidget;
        tabs->setCurrentIndex(t);
        settle();
        for (QWidget* widget : tabs->widget(t)->findChildren<QWidget*>())
            if (widget->isVisible() && (with_table_headers || !qobject_cast<QHeaderView*>(widget)))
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

    // The window at that size and in that language, connected with the
    // longest texts in that layout and laid out; false if that failed.
    bool connected_at(const QSize& size, bool english, const QString& layout)
    {
        w->resize(size);
        to_language(english);
        connect_with_longest_texts(layout);
        if (QTest::currentTestFailed())
            return false;
        settle();
        return true;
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

    // The joint tab's button block beside the identity labels, from recover
    // to connect, with the link state and the e-stop: what the operator
    // needs first.
    QList<QWidget*> joint_button_block()
    {
        return {w->ui->pushButton_recorver_initpos, w->ui->pushButton_error_reset,
                w->ui->pushButton_sensor_calibration, w->ui->pushButton_scram_stop,
                w->ui->pushButton_disconnect,          w->ui->pushButton_test,
                w->ui->pushButton_connect,             w->ui->label_connect_state};
    }

    // Each widget of the block that the joint tab's view does not show whole.
    QStringList block_out_of_view(const char* when)
    {
        settle();
        QStringList out;
        QWidget* view = page_area(w->ui->tab_1)->viewport();
        for (QWidget* widget : joint_button_block()) {
            const QRect at(widget->mapTo(view, QPoint(0, 0)), widget->size());
            if (!widget->isVisible() || !view->rect().contains(at))
                out << QStringLiteral("%1: %2 at %3,%4 %5 x %6 in a view %7 x %8")
                           .arg(QLatin1String(when), widget->objectName())
                           .arg(at.x())
                           .arg(at.y())
                           .arg(at.width())
                           .arg(at.height())
                           .arg(view->width())
                           .arg(view->height());
        }
        return out;
    }

    static void report(const QStringList& cut)
    {
        for (const QString& c : cut)
            qWarning("cut: %s", qPrintable(c));
    }

    // A row for each screen size, in each language.
    static void sizes_in_both_languages(std::initializer_list<QSize> sizes)
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("english");
        for (const QSize& size : sizes) {
            const QByteArray on = QByteArray::number(size.width()) + " x " + QByteArray::number(size.height());
            QTest::newRow(on + ", Chinese") << size << false;
            QTest::newRow(on + ", English") << size << true;
        }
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
    // must not squeeze the action table out of sight, nor push it taller than
    // the page can show.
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
        if (!connected_at(size, english, layout))
            return;

        QTableWidget* table = w->ui->tableWidget_action;
        QVERIFY(table->isVisible());
        // Where the page scrolls, the table is scrolled to; from top to
        // bottom it fits what the page shows.
        QWidget* page = w->ui->tabWidget->widget(0);
        if (QScrollArea* area = page_area(page)) {
            area->ensureWidgetVisible(table, 0, 0);
            settle();
        }
        QWidget* page_shows = page_view(page);
        const int top = table->mapTo(page_shows, QPoint(0, 0)).y();
        QVERIFY2(top >= 0 && top + table->height() <= page_shows->height(),
                 qPrintable(QStringLiteral("the action table, %1 px from the top of the page's %2 px, %3 px tall")
                                .arg(top)
                                .arg(page_shows->height())
                                .arg(table->height())));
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

    // On a 1366 x 768 screen (and 1280 x 720, and smaller still) every page
    // scrolls rather than squeezing: each control keeps the size its layout
    // asks for, no text is cut, the joint sliders stay long enough to drag,
    // and no page scrolls sideways onto empty margin.
    void smallScreenScrollsRatherThanSqueezes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("layout");
        // Smaller than the least size of every page, the update tab's too:
        // each page must scroll.
        QTest::addColumn<bool>("below_every_page");
        const QString calibration = QStringLiteral("checkBox_start_to_calibrate");
        const QString single_motor = QStringLiteral("checkBox_single_motor_model");
        // 1280 x 720: a 1920 x 1080 screen at 150 % scaling.
        for (const QSize& size : {small_screen_size, QSize(1280, 720)}) {
            const QByteArray on = QByteArray::number(size.width()) + " x " + QByteArray::number(size.height());
            QTest::newRow(on + ", Chinese") << size << false << QString() << false;
            QTest::newRow(on + ", English") << size << true << QString() << false;
            QTest::newRow(on + ", Chinese, calibration layout") << size << false << calibration << false;
            QTest::newRow(on + ", English, calibration layout") << size << true << calibration << false;
            QTest::newRow(on + ", Chinese, single-motor mode") << size << false << single_motor << false;
            QTest::newRow(on + ", English, single-motor mode") << size << true << single_motor << false;
        }
        QTest::newRow("1024 x 600, Chinese") << QSize(1024, 600) << false << QString() << false;
        QTest::newRow("1024 x 600, English") << QSize(1024, 600) << true << QString() << false;
        // The update tab needs 808 x 210 in Chinese, 939 x 210 in English.
        QTest::newRow("800 x 480, Chinese") << QSize(800, 480) << false << QString() << true;
        QTest::newRow("800 x 480, English") << QSize(800, 480) << true << QString() << true;
    }
    void smallScreenScrollsRatherThanSqueezes()
    {
        QFETCH(QSize, size);
        QFETCH(bool, english);
        QFETCH(QString, layout);
        QFETCH(bool, below_every_page);
        if (!connected_at(size, english, layout))
            return;
        // The window keeps the screen's size: no page's content makes it grow.
        QCOMPARE(w->size(), size);
        QVERIFY(w->minimumSizeHint().width() <= size.width());
        QVERIFY(w->minimumSizeHint().height() <= size.height());

        QTabWidget* tabs = w->ui->tabWidget;
        tabs->setCurrentIndex(0);
        settle();
        QWidget* joints = tabs->widget(0);
        QStringList short_sliders;
        for (QSlider* slider : joints->findChildren<QSlider*>()) {
            const int length = slider->orientation() == Qt::Vertical ? slider->height() : slider->width();
            if (length < 100)
                short_sliders << QStringLiteral("%1: %2 px").arg(slider->objectName()).arg(length);
        }
        QVERIFY2(short_sliders.isEmpty(), qPrintable(short_sliders.join(QStringLiteral("; "))));

        QStringList faults;
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            settle();
            QScrollArea* page_scrolls = page_area(tabs->widget(t));
            if (!page_scrolls)
                faults << tabs->tabText(t) + QStringLiteral(": not in a scroll area");
            else if (below_every_page && !page_scrolls->horizontalScrollBar()->isVisible()
                     && !page_scrolls->verticalScrollBar()->isVisible())
                faults << tabs->tabText(t) + QStringLiteral(": shows no scroll bar");
            // The action table's columns share out its width, the last one
            // taking what is left: on this screen its header may be cut.
            faults << cut_on_tab(t, t != 0);
            for (const QString& s : squeezed_on_page(tabs->widget(t)))
                faults << tabs->tabText(t) + QStringLiteral(": ") + s;
            const QString sideways = scrolls_sideways_onto_nothing(tabs->widget(t));
            if (!sideways.isEmpty())
                faults << tabs->tabText(t) + QStringLiteral(": ") + sideways;
            if (t == tabs->indexOf(w->ui->tab))
                for (const QString& text : elided_chart_texts(w->ui->graphicsView_bar))
                    faults << QStringLiteral("bar chart: \"%1\"").arg(text);
        }
        report(faults);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(faults.size())));
    }

    // The joint tab is wider than these screens. As the window opens, its
    // view shows the button block whole, "连接" and its state included; a
    // change of the window's size brings the block back into view.
    void jointTabOpensOnItsButtonBlock_data() { sizes_in_both_languages({small_screen_size, QSize(1280, 720)}); }
    void jointTabOpensOnItsButtonBlock()
    {
        QFETCH(QSize, size);
        QFETCH(bool, english);
        // A window of its own, that opens at this size in this language.
        close_window();
        QVERIFY(open_window(WindowFixture::adapter_closed));
        to_language(english);
        w->resize(size);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QScrollArea* area = page_area(w->ui->tab_1);
        QVERIFY(area);
        QStringList out = block_out_of_view("as the window opens");
        QVERIFY(area->horizontalScrollBar()->maximum() > 0);
        area->horizontalScrollBar()->setValue(0);
        w->resize(size + QSize(40, 0));
        out << block_out_of_view("the window wider");
        area->horizontalScrollBar()->setValue(0);
        w->resize(size);
        out << block_out_of_view("the window back at its size");
        report(out);
        QVERIFY2(out.isEmpty(), qPrintable(out.join(QStringLiteral("; "))));
    }

    // Once open, only the operator moves the joint tab's view: scrolled to
    // its left edge, it stays there through a look at another tab, each
    // layout box on and off, either language and the link's status texts.
    void jointTabViewStaysWhereTheOperatorLeftIt_data() { sizes_in_both_languages({small_screen_size, QSize(1280, 720)}); }
    void jointTabViewStaysWhereTheOperatorLeftIt()
    {
        QFETCH(QSize, size);
        QFETCH(bool, english);
        if (!connected_at(size, english, QString()))
            return;
        QTabWidget* tabs = w->ui->tabWidget;
        QScrollArea* area = page_area(w->ui->tab_1);
        QVERIFY(area);
        QCheckBox* calibration = w->ui->checkBox_start_to_calibrate;
        QCheckBox* single_motor = w->ui->checkBox_single_motor_model;
        const QList<QPair<const char*, std::function<void()>>> actions = {
            {"another tab", [&] { tabs->setCurrentIndex(1); }},
            {"back on the joint tab", [&] { tabs->setCurrentIndex(0); }},
            {"the calibration layout on", [&] { calibration->click(); }},
            {"the calibration layout off", [&] { calibration->click(); }},
            {"single-motor mode on", [&] { single_motor->click(); }},
            {"single-motor mode off", [&] { single_motor->click(); }},
            {"the other language", [&] { to_language(!english); }},
            {"its language again", [&] { to_language(english); }},
            {"the status texts written", [&] { write_longest_code_texts(); }},
            {"the link state written", [&] { w->ui->label_connect_state->setText(W::tr("设备不存在")); }},
        };
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
        settle();
        QStringList moved;
        for (const auto& action : actions) {
            action.second();
            settle();
            if (area->horizontalScrollBar()->value() != 0 || area->verticalScrollBar()->value() != 0)
                moved << QStringLiteral("%1: the view at %2,%3")
                             .arg(QLatin1String(action.first))
                             .arg(area->horizontalScrollBar()->value())
                             .arg(area->verticalScrollBar()->value());
            area->horizontalScrollBar()->setValue(0);
            area->verticalScrollBar()->setValue(0);
            settle();
        }
        QVERIFY(!calibration->isChecked() && !single_motor->isChecked());
        report(moved);
        QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QStringLiteral("; "))));
    }

    // The pages' scroll bars on the dark style: a dark groove, like the
    // window around it, and a handle that stands out from it.
    void pageScrollBarsStandOut()
    {
        w->resize(small_screen_size);
        w->ui->tabWidget->setCurrentIndex(0);
        settle();
        QScrollArea* area = page_area(w->ui->tab_1);
        QVERIFY(area);
        QStringList faults;
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            QVERIFY(bar->isVisible());
            bar->setValue(bar->minimum());
            settle();
            QStyleOptionSlider option;
            option.initFrom(bar);
            option.subControls = QStyle::SC_All;
            option.orientation = bar->orientation();
            option.minimum = bar->minimum();
            option.maximum = bar->maximum();
            option.sliderPosition = bar->sliderPosition();
            option.sliderValue = bar->value();
            option.singleStep = bar->singleStep();
            option.pageStep = bar->pageStep();
            QStyle* style = bar->style();
            const QRect handle = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
            const QRect groove = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
            // A point of the groove beyond the handle's end.
            const QPoint beyond = bar->orientation() == Qt::Horizontal
                                      ? QPoint((handle.right() + groove.right()) / 2, groove.center().y())
                                      : QPoint(groove.center().x(), (handle.bottom() + groove.bottom()) / 2);
            QVERIFY(groove.contains(beyond) && !handle.contains(beyond));
            const QImage image = bar->grab().toImage();
            const int handle_grey = qGray(image.pixel(handle.center()));
            const int groove_grey = qGray(image.pixel(beyond));
            const QString which = bar->orientation() == Qt::Horizontal ? QStringLiteral("horizontal")
                                                                       : QStringLiteral("vertical");
            if (groove_grey > 80)
                faults << QStringLiteral("%1: a bright groove (grey %2)").arg(which).arg(groove_grey);
            if (handle_grey - groove_grey < 50)
                faults << QStringLiteral("%1: the handle (grey %2) on its groove (grey %3)")
                              .arg(which)
                              .arg(handle_grey)
                              .arg(groove_grey);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The parameter tab's two headings stand over the columns of edits they
    // name, at every width: where the form's spacing keeps them there (as at
    // 1920 x 1080) it stands, elsewhere each is centred over its column.
    void parameterHeadingsStandOverTheirColumns_data()
    {
        sizes_in_both_languages({QSize(800, 480), QSize(1024, 600), QSize(1280, 720), small_screen_size,
                                 QSize(1600, 900), screen_size, QSize(2560, 1440)});
    }
    void parameterHeadingsStandOverTheirColumns()
    {
        QFETCH(QSize, size);
        QFETCH(bool, english);
        to_language(english);
        w->resize(size);
        w->ui->tabWidget->setCurrentWidget(w->ui->tab_2);
        settle();
        QStringList faults;
        const QPair<QLabel*, QString> headings[] = {{w->ui->label_step, QStringLiteral("_position$")},
                                                    {w->ui->label_speed, QStringLiteral("_speed$")}};
        for (const auto& heading : headings) {
            QList<QWidget*> column;
            for (QLineEdit* edit : w->ui->frame_3->findChildren<QLineEdit*>(QRegularExpression(heading.second)))
                if (edit->isVisible())
                    column << edit;
            QCOMPARE(column.size(), 12);
            const QPair<int, int> under = common_span(column, w);
            const QPair<int, int> over = common_span({heading.first}, w);
            if (over.first < under.first || over.second > under.second)
                faults << QStringLiteral("\"%1\" over %2..%3, its column %4..%5")
                              .arg(heading.first->text())
                              .arg(over.first)
                              .arg(over.second)
                              .arg(under.first)
                              .arg(under.second);
        }
        const QString sideways = scrolls_sideways_onto_nothing(w->ui->tab_2);
        if (!sideways.isEmpty())
            faults << sideways;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // Under the line chart its legend lists all 68 series; on a small
    // screen, in English most of all, the plot where the lines are drawn
    // keeps at least the bar chart's least height (300 px), the legend shows
    // every row, and the page scrolls.
    void lineChartKeepsItsPlot_data()
    {
        sizes_in_both_languages({small_screen_size, QSize(1280, 720), QSize(1024, 600), screen_size});
    }
    void lineChartKeepsItsPlot()
    {
        QFETCH(QSize, size);
        QFETCH(bool, english);
        to_language(english);
        w->resize(size);
        w->ui->tabWidget->setCurrentWidget(w->ui->tab_3);
        settle();
        QCOMPARE(w->size(), size);
        QStringList faults;
        const qreal plot = w->line_chart->plotArea().height();
        if (plot < 300)
            faults << QStringLiteral("the plot %1 px high in a view %2 px high")
                          .arg(plot)
                          .arg(w->line_chart_view->height());
        LineChartLegend* legend = w->line_chart_legend;
        if (legend->height() < legend->heightForWidth(legend->width()))
            faults << QStringLiteral("the legend %1 px high of %2")
                          .arg(legend->height())
                          .arg(legend->heightForWidth(legend->width()));
        for (const QString& s : squeezed_on_page(w->ui->tab_3))
            faults << s;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // At 1920 x 1080 the pages show no scroll bar and every widget sits where
    // the form puts it on that screen, in both languages.
    void fullScreenUnchanged()
    {
        QTabWidget* tabs = w->ui->tabWidget;
        QStringList moved;
        int compared = 0;
        for (const char* language : {"zh", "en"}) {
            to_language(QByteArray(language) == "en");
            for (int t = 0; t < tabs->count(); ++t) {
                tabs->setCurrentIndex(t);
                settle();
                QWidget* page = tabs->widget(t);
                if (QScrollArea* area = page_area(page)) {
                    QVERIFY2(!area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible(),
                             qPrintable(QStringLiteral("%1 %2 shows a scroll bar").arg(QLatin1String(language)).arg(t)));
                }
                QMap<QString, QRect> shown;
                for (QWidget* widget : page->findChildren<QWidget*>()) {
                    const QString name = widget->objectName();
                    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && widget->isVisible())
                        shown.insert(name, QRect(widget->mapTo(w, QPoint(0, 0)), widget->size()));
                }
                for (const FormGeometry& g : full_screen_geometry) {
                    if (QByteArray(g.language) != language || g.tab != t)
                        continue;
                    ++compared;
                    const QRect was(g.x, g.y, g.width, g.height);
                    const QString name = QLatin1String(g.name);
                    if (shown.value(name) != was) {
                        const QRect is = shown.value(name);
                        moved << QStringLiteral("%1 tab %2 %3: %4,%5 %6 x %7, was %8,%9 %10 x %11")
                                     .arg(QLatin1String(language))
                                     .arg(t)
                                     .arg(name)
                                     .arg(is.x())
                                     .arg(is.y())
                                     .arg(is.width())
                                     .arg(is.height())
                                     .arg(was.x())
                                     .arg(was.y())
                                     .arg(was.width())
                                     .arg(was.height());
                    }
                    shown.remove(name);
                }
                for (const QString& name : shown.keys())
                    moved << QStringLiteral("%1 tab %2 %3: newly shown").arg(QLatin1String(language)).arg(t).arg(name);
                for (const QString& s : squeezed_on_page(page))
                    moved << QStringLiteral("%1 tab %2: %3").arg(QLatin1String(language)).arg(t).arg(s);
            }
        }
        QCOMPARE(compared, int(sizeof full_screen_geometry / sizeof full_screen_geometry[0]));
        report(moved);
        QVERIFY2(moved.isEmpty(), qPrintable(QStringLiteral("%1 widgets moved or squeezed").arg(moved.size())));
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
