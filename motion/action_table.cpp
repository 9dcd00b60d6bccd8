// The action table of waypoints and its editing menu.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QSlider>
#include <QTableWidget>

#include "app/message_boxes.h"
#include "link/joint_slider_table.h"
#include "motion/action_table_readers.h"
#include "motion/table_widget_cells.h"
#include "motion/waypoint_file_format.h"

// Columns 0 to 11 hold the joint goals, 12 and 13 the start and end time that a playback writes,
// and 14 the row's delay in ms. Playback addresses them by these numbers, so the headers must keep
// this order.
void Velk_ui_mainwindow::init_action_table()
{
    QTableWidget* table = ui->tableWidget_action;
    // The counts come first, because QTableWidget applies labels only to rows and columns that
    // exist.
    table->setRowCount(10);
    table->setColumnCount(15);

    action_table_h_headers.clear();
    action_table_h_headers << tr("拇指根弯曲") << tr("食指根弯曲") << tr("中指根弯曲") << tr("无名指根弯曲")
                           << tr("小拇指根弯曲") << tr("拇指侧摆") << tr("食指侧摆") << tr("中指侧摆")
                           << tr("拇指尖弯曲") << tr("食指尖弯曲") << tr("中指尖弯曲") << tr("拇指旋转")
                           << tr("开始时间") << tr("结束时间") << tr("设置延时时间单位ms");
    action_table_v_headers.clear();
    for (int row = 1; row <= 10; ++row)
        action_table_v_headers << QString::number(row);
    table->setHorizontalHeaderLabels(action_table_h_headers);
    table->setVerticalHeaderLabels(action_table_v_headers);

    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int row = 0; row < 4; ++row)
        table->setRowHeight(row, 40);
    table->setShowGrid(true);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setStretchLastSection(true);
    table->setAlternatingRowColors(true);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
}

void Velk_ui_mainwindow::fill_action_table_menu(QMenu* menu)
{
    using Slot = void (Velk_ui_mainwindow::*)(bool);
    const struct {
        QString text;
        Slot slot;
    } entries[] = {
        {tr("复制"), &Velk_ui_mainwindow::slotActionCopy},
        {tr("粘贴"), &Velk_ui_mainwindow::slotActionPaste},
        {tr("清除行内容"), &Velk_ui_mainwindow::slotActionClear_row},
        {tr("清除整表内容"), &Velk_ui_mainwindow::slotActionClear_table},
        {tr("上行位置插入"), &Velk_ui_mainwindow::slotActionInsert_up},
        {tr("下行位置插入"), &Velk_ui_mainwindow::slotActionInsert_down},
        {tr("获取滑动条当前位置值"), &Velk_ui_mainwindow::slotActionGet_value},
    };
    for (const auto& entry : entries) {
        QAction* action = menu->addAction(entry.text);
        connect(action, &QAction::triggered, this, entry.slot);
    }
    QAction* calibration = menu->addAction(tr("获取标定目标位置和实际位置"));
    connect(calibration, &QAction::triggered, this, [this] { slotActionGet_real_value(); });
}

void Velk_ui_mainwindow::mouse_right_button_function_slot(const QPoint& /*pos*/)
{
    // The menu lives on the stack: exec() blocks until it closes, and the actions go with it.
    // Entries that need a row take the table's current one, not the clicked point.
    QMenu menu;
    fill_action_table_menu(&menu);
    menu.exec(QCursor::pos());
}

// Has to follow an insert or removal, because labels travel with their rows: with a row inserted
// above the one labelled 3, that row would still read 3 although it is now the fourth.
void Velk_ui_mainwindow::renumber_action_rows()
{
    QTableWidget* table = ui->tableWidget_action;
    QStringList labels;
    for (int row = 1; row <= table->rowCount(); ++row)
        labels << QString::number(row);
    // A stretched last section makes the header lay out all rows again for
    // every label; lay them out once.
    QHeaderView* header = table->verticalHeader();
    const bool stretch = header->stretchLastSection();
    header->setStretchLastSection(false);
    table->setVerticalHeaderLabels(labels);
    header->setStretchLastSection(stretch);
}

// Writes a tab after each field, the last included. A missing cell gives an empty field, so the
// columns keep their places; with no current row the text is tabs only.
void Velk_ui_mainwindow::slotActionCopy(bool /*checked*/)
{
    const QTableWidget* table = ui->tableWidget_action;
    const int row = table->currentRow();
    QString text;
    for (int column = 0; column < waypoint_field_count; ++column) {
        const QTableWidgetItem* item = row >= 0 ? table->item(row, column) : nullptr;
        if (item)
            text += item->text();
        text += QLatin1Char('\t');
    }
    auto* data = new QMimeData;
    data->setText(text);
    clipboard->setMimeData(data, QClipboard::Clipboard);
}

void Velk_ui_mainwindow::slotActionPaste(bool /*checked*/)
{
    QTableWidget* table = ui->tableWidget_action;
    const int row = table->currentRow();
    if (row < 0)
        return;
    // Empty parts must stay: in 10, tab, tab, 30 the 30 belongs to column 2 and would slip to
    // column 1 without them. The loop stops at the goal columns, so copied times and delay are not
    // pasted.
    const QStringList parts = clipboard->text(QClipboard::Clipboard).split(QLatin1Char('\t'), Qt::KeepEmptyParts);
    // A shorter text fills the columns it has; the others keep their cells.
    for (int column = 0; column < action_goal_columns && column < parts.size(); ++column)
        table->setItem(row, column, new QTableWidgetItem(parts.at(column)));
}

void Velk_ui_mainwindow::slotActionClear_row(bool /*checked*/)
{
    QTableWidget* table = ui->tableWidget_action;
    const int row = table->currentRow();
    if (row < 0) {
        MessageBoxes::information(nullptr, QStringLiteral("Info"), tr("请选择一行"), QMessageBox::Ok);
        return;
    }
    // Taking the row out and putting a blank one back drops the items of all its columns, times
    // and delay included, and keeps the row count. The new row has no label of its own, hence the
    // renumbering.
    table->removeRow(row);
    table->insertRow(row);
    renumber_action_rows();
}

void Velk_ui_mainwindow::slotActionClear_table(bool /*checked*/)
{
    QTableWidget* table = ui->tableWidget_action;
    table->clearContents();
    // These cells get items with empty text, while the rest of the table has no items. is_empty()
    // treats both alike, but read_goal_column() reports row_empty for the first kind and
    // row_missing for the second.
    for (int column = 0; column < 6 && table->rowCount() > 0; ++column)
        table->setItem(0, column, new QTableWidgetItem(QString()));
}

void Velk_ui_mainwindow::slotActionInsert_up(bool /*checked*/)
{
    QTableWidget* table = ui->tableWidget_action;
    const int row = table->currentRow();
    if (row < 0)
        return;
    table->insertRow(row);
    renumber_action_rows();
}

void Velk_ui_mainwindow::slotActionInsert_down(bool /*checked*/)
{
    QTableWidget* table = ui->tableWidget_action;
    const int row = table->currentRow();
    // Without this check, no current row (-1) would insert at row 0. On the last row, row + 1
    // equals the row count, which insertRow() accepts as appending.
    if (row < 0)
        return;
    table->insertRow(row + 1);
    renumber_action_rows();
}

void Velk_ui_mainwindow::slotActionGet_value(bool /*checked*/)
{
    QTableWidget* table = ui->tableWidget_action;
    const int row = table->currentRow();
    if (row < 0)
        return;
    if (ui->checkBox_single_motor_model->isChecked()) {
        const auto sliders = joint_sliders(ui);
        for (int n = 1; n <= slider_count; ++n)
            table->setItem(row, n - 1, new QTableWidgetItem(QString::number(sliders[size_t(n - 1)].slider->value())));
    } else {
        const QVector<int> position = get_slider_positions();
        for (int column = 0; column < action_goal_columns; ++column)
            table->setItem(row, column, new QTableWidgetItem(QString::number(position.at(column))));
    }
}

// Fills rows 0 and 1 whatever row is current: the slider values above, the motors' reported
// positions below, as a pair to compare.
void Velk_ui_mainwindow::slotActionGet_real_value()
{
    QTableWidget* table = ui->tableWidget_action;
    const auto sliders = joint_sliders(ui);
    // A table shortened by a waypoint file may lack these rows; the table
    // would drop (and leak) items for rows it does not have.
    for (int n = 1; n <= slider_count && table->rowCount() > 0; ++n)
        table->setItem(0, n - 1, new QTableWidgetItem(QString::number(sliders[size_t(n - 1)].slider->value())));

    // Give the status store time to take in fresh position reports.
    delay_ms(500);

    // The window stays live during the wait and the table may have shrunk, so the row count is
    // tested again. A position missing from the store is written as 0, the default of value().
    for (int k = 0; k < action_goal_columns && table->rowCount() > 1; ++k)
        table->setItem(1, k, new QTableWidgetItem(QString::number(motor_actual_position.value(k))));
}

// Applies the readers' own rule, so both agree on what is empty; row -1 has no items and counts as
// empty.
bool Velk_ui_mainwindow::row_has_empty_cell(QTableWidget* table, int row)
{
    return goal_row_has_empty_cell(TableWidgetCells(table), row);
}
