// The action table's editing menu, through the real window.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QSlider>
#include <QTableWidget>

#include "slider_names.h"
#include "test_support.h"
#include "ui_velk_ui_mainwindow.h"

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Labels are read through the model because it supplies the default numbers too; a vertical header
// item exists only where one was set.
QStringList row_labels(QTableWidget* t)
{
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r)
        out << t->model()->headerData(r, Qt::Vertical).toString();
    return out;
}

// Gives "1" to "n", used both as the expected row labels and as filler texts in which each cell
// names its own column.
QStringList numbers(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QString::number(i);
    return out;
}

QString text_at(QTableWidget* t, int r, int c)
{
    const QTableWidgetItem* item = t->item(r, c);
    return item ? item->text() : QStringLiteral("<none>");
}

} // namespace

class TestActionTable : public WindowTest
{
    Q_OBJECT

    QTableWidget* t = nullptr;

    // Columns beyond the list keep what they hold, so {"x"} touches column 0 alone. The table owns
    // the new items.
    void fill_row(int r, const QStringList& texts)
    {
        for (int c = 0; c < texts.size(); ++c)
            t->setItem(r, c, new QTableWidgetItem(texts[c]));
    }

private slots:
    void initTestCase() { register_meta_types(); }
    // Runs before each test function, so each starts with a new window and its ten-row table. If
    // opening fails, Qt Test skips the function, and t is not used unset.
    void init()
    {
        QVERIFY(open_window(WindowFixture::adapter_closed));
        // The window owns the table, so this pointer holds only until cleanup() and must be
        // fetched again for the next window.
        t = w->ui->tableWidget_action;
    }
    void cleanup()
    {
        close_window();
    }

    void menu_holds_eight_actions_in_order()
    {
        QMenu menu;
        w->fill_action_table_menu(&menu);
        QStringList texts;
        // The order is part of what is tested: the checks below pick actions by position, 5 being
        // insert below.
        for (QAction* a : menu.actions())
            texts << a->text();
        QCOMPARE(texts, (QStringList{u("复制"), u("粘贴"), u("清除行内容"), u("清除整表内容"), u("上行位置插入"),
                                     u("下行位置插入"), u("获取滑动条当前位置值"), u("获取标定目标位置和实际位置")}));
        // Each action reaches its operation: insert below adds a row.
        t->setCurrentCell(0, 0);
        menu.actions()[5]->trigger();
        QCOMPARE(t->rowCount(), 11);

        w->switchToEnglish();
        QMenu english;
        // The second menu is filled after the switch, so its texts come in English. Positions 0
        // and 7 check both ends of the list.
        w->fill_action_table_menu(&english);
        QCOMPARE(english.actions()[0]->text(), QStringLiteral("Copy"));
        QCOMPARE(english.actions()[7]->text(),
                 QStringLiteral("Get the calibration target location and the actual location"));
        // The other tests compare Chinese labels and box texts, so that language is put back.
        w->switchToChinese();
    }

    void copy_and_paste()
    {
        fill_row(0, numbers(15));
        // The current column is 3, yet the whole row is copied: the row alone matters. Each of the
        // 15 fields is followed by a tab, the last one too.
        t->setCurrentCell(0, 3);
        w->slotActionCopy(false);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t"));

        fill_row(4, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "start", "end", "900"});
        t->setCurrentCell(4, 0);
        // The clipboard holds 15 fields but only the first twelve are written, so the row keeps
        // its own "start" and "900".
        w->slotActionPaste(false);
        for (int c = 0; c < 12; ++c)
            QCOMPARE(text_at(t, 4, c), QString::number(c + 1));
        QCOMPARE(text_at(t, 4, 12), QStringLiteral("start"));
        QCOMPARE(text_at(t, 4, 14), QStringLiteral("900"));

        // Empty fields become empty cells; a short text leaves the rest alone.
        QApplication::clipboard()->setText(QStringLiteral("7\t\t9"));
        w->slotActionPaste(false);
        QCOMPARE(text_at(t, 4, 0), QStringLiteral("7"));
        QCOMPARE(text_at(t, 4, 1), QString());
        QCOMPARE(text_at(t, 4, 2), QStringLiteral("9"));
        QCOMPARE(text_at(t, 4, 3), QStringLiteral("4"));
        QCOMPARE(text_at(t, 4, 11), QStringLiteral("12"));

        // No current row: fifteen tabs, and paste changes nothing.
        t->setCurrentCell(-1, -1);
        // Copying without a current row still replaces the clipboard, here with 15 empty fields.
        w->slotActionCopy(false);
        QCOMPARE(QApplication::clipboard()->text(), QString(15, QLatin1Char('\t')));
        // A text unlike anything in row 4 is put in place first, so a paste that wrongly reached
        // that row would show.
        QApplication::clipboard()->setText(QStringLiteral("x\tx"));
        w->slotActionPaste(false);
        QCOMPARE(text_at(t, 4, 0), QStringLiteral("7"));
    }

    void clear_row_and_inserts_renumber()
    {
        t->setCurrentCell(-1, -1);
        w->slotActionClear_row(false);
        QCOMPARE(boxes->boxes.size(), 1);
        QCOMPARE(boxes->boxes[0].title, QStringLiteral("Info"));
        QCOMPARE(boxes->boxes[0].text, u("请选择一行"));
        QCOMPARE(boxes->boxes[0].icon, QMessageBox::Information);
        // With no current row there is no place to insert at, so the table stays at ten rows.
        w->slotActionInsert_up(false);
        QCOMPARE(t->rowCount(), 10);

        // Calibration labels give way to plain numbers.
        w->ui->checkBox_start_to_calibrate->click();
        // click() acts as a user would and emits clicked, which setChecked() does not. The label
        // check proves that the special labels were there before the renumbering.
        QCOMPARE(row_labels(t)[0], u("目标位置"));
        fill_row(2, numbers(15));
        fill_row(3, {"x"});
        t->setCurrentCell(2, 0);
        // Clearing removes the items, not the row: the count stays at ten, the cells have no items
        // rather than empty ones, and the "x" below does not move up.
        w->slotActionClear_row(false);
        QCOMPARE(t->rowCount(), 10);
        QCOMPARE(row_labels(t), numbers(10));
        QCOMPARE(t->item(2, 0), static_cast<QTableWidgetItem*>(nullptr));
        QCOMPARE(text_at(t, 3, 0), QStringLiteral("x"));

        t->setCurrentCell(3, 0);
        // The new row takes index 3 and pushes "x" to 4. Inserting below row 4 then puts the next
        // one at 5, which makes twelve rows.
        w->slotActionInsert_up(false);
        QCOMPARE(t->rowCount(), 11);
        QCOMPARE(t->item(3, 0), static_cast<QTableWidgetItem*>(nullptr));
        QCOMPARE(text_at(t, 4, 0), QStringLiteral("x"));
        t->setCurrentCell(4, 0);
        w->slotActionInsert_down(false);
        QCOMPARE(t->rowCount(), 12);
        QCOMPARE(t->item(5, 0), static_cast<QTableWidgetItem*>(nullptr));
        QCOMPARE(row_labels(t), numbers(12));
    }

    void clear_table_leaves_six_empty_items()
    {
        fill_row(0, numbers(15));
        fill_row(7, numbers(15));
        w->slotActionClear_table(false);
        QCOMPARE(t->rowCount(), 10);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 15; ++c) {
                // Of the 150 cells only the first six of row 0 hold an item, with empty text. Code
                // that takes an item as a sign of data must expect these after a clear.
                const bool item = r == 0 && c < 6;
                QCOMPARE(t->item(r, c) != nullptr, item);
                if (item)
                    QCOMPARE(t->item(r, c)->text(), QString());
            }
    }

    void slider_values_by_layout()
    {
        // Slider number N gets the value N * 100.
        for (int n = 1; n <= 12; ++n)
            child<QSlider>(w, slider_names[n - 1])->setValue(n * 100);

        t->setCurrentCell(1, 0);
        w->slotActionGet_value(false);
        // Joint order: slider numbers 1, 4, 6, 8, 9, 10, 11, 12, 3, 5, 7, 2.
        const int joint_slider[12] = {1, 4, 6, 8, 9, 10, 11, 12, 3, 5, 7, 2};
        for (int c = 0; c < 12; ++c)
            QCOMPARE(text_at(t, 1, c), QString::number(joint_slider[c] * 100));

        w->ui->checkBox_single_motor_model->click();
        // The values are set anew after the layout switch, so the check does not depend on what
        // the switch does to the sliders.
        for (int n = 1; n <= 12; ++n)
            child<QSlider>(w, slider_names[n - 1])->setValue(n * 100);
        t->setCurrentCell(2, 0);
        w->slotActionGet_value(false);
        // Column 1 tells the layouts apart: it read "400" in joint order and reads "200" when
        // columns follow the slider numbers.
        QCOMPARE(text_at(t, 2, 1), QStringLiteral("200"));
        for (int c = 0; c < 12; ++c)
            QCOMPARE(text_at(t, 2, c), QString::number((c + 1) * 100));
    }

    void calibration_values_before_any_report()
    {
        RecordedWaits waits(w);
        w->slotActionGet_real_value();
        // The operation waits once, for 500 ms. With no positions reported it then writes 0 into
        // the twelve goal columns of the second row, rather than leaving them without items.
        QCOMPARE(waits.waits, QList<double>{500});
        for (int c = 0; c < 12; ++c)
            QCOMPARE(text_at(t, 1, c), QStringLiteral("0"));
    }

    // Tables shorter than the rows these operations write: a one-row table
    // (as an empty waypoint file leaves it), one emptied during the 500 ms
    // wait, and one without rows. Only the rows there are are written.
    void writes_into_a_short_table()
    {
        t->setRowCount(1);
        RecordedWaits waits(w);
        w->slotActionGet_real_value();
        QCOMPARE(t->rowCount(), 1);
        // The first row is still filled up to column 11. The second has nowhere to go and must not
        // be added.
        QVERIFY(t->item(0, 11) != nullptr);

        // The handler empties the table in the middle of the operation. A row count taken before
        // the wait is therefore stale, and the rows must be checked again before writing.
        w->set_wait_handler([&](double) { t->setRowCount(0); });
        w->slotActionGet_real_value();
        QCOMPARE(t->rowCount(), 0);

        w->slotActionClear_table(false);
        QCOMPARE(t->rowCount(), 0);
        // Growing the table again shows that the clear left nothing behind, not even the six empty
        // items it puts into a ten-row table.
        t->setRowCount(2);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 15; ++c)
                QCOMPARE(t->item(r, c), static_cast<QTableWidgetItem*>(nullptr));
    }
};

QTEST_MAIN(TestActionTable)
#include "test_action_table.moc"
