// The action table's readers in the window: read the cells, tell the
// operator what stops the read.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QCheckBox>

#include <array>

#include "app/message_boxes.h"
#include "motion/action_table_readers.h"
#include "motion/motor_check_boxes.h"
#include "motion/table_widget_cells.h"

namespace {

// One modal box per note, in order.
class ReaderNotes
{
    // Puts the tr() calls below in the window's translation context, so these texts share its
    // catalogue entries although the class is no QObject.
    Q_DECLARE_TR_FUNCTIONS(Velk_ui_mainwindow)

public:
    static void show(QWidget* window, const QVector<ReaderNote>& notes)
    {
        for (const ReaderNote& note : notes) {
            switch (note.kind) {
            case ReaderNote::empty_cell:
                MessageBoxes::information(nullptr, QStringLiteral("Info"), tr("有单元格为空"), QMessageBox::Ok);
                break;
            case ReaderNote::not_a_number:
                MessageBoxes::warning(window, tr("输入错误"), tr("请输入数字！"), QMessageBox::Ok);
                break;
            case ReaderNote::row_missing:
                // The note's row is already 1-based, so it goes into the text without adding 1.
                MessageBoxes::warning(window, tr("错误"), tr("第 %1 行不存在！").arg(note.row), QMessageBox::Ok);
                break;
            case ReaderNote::row_empty:
                MessageBoxes::warning(window, tr("无效值"), tr("第 %1 行数据为空！").arg(note.row), QMessageBox::Ok);
                break;
            }
        }
    }
};

} // namespace

// An empty vector means the read failed and the operator has already been told, so a caller needs
// no message of its own.
QVector<int> Velk_ui_mainwindow::get_action_table_current_row()
{
    // currentRow() is -1 when no cell is current; it is passed on unchanged and the reader has to
    // deal with it.
    const ReaderResult result =
        read_goal_row(TableWidgetCells(ui->tableWidget_action), ui->tableWidget_action->currentRow());
    ReaderNotes::show(this, result.notes);
    return result.values;
}

QVector<int> Velk_ui_mainwindow::get_action_table_rows()
{
    // No values can mean two things here: a table without goals, which shows no box, or a failed
    // read, which shows one.
    const ReaderResult result = read_goal_rows(TableWidgetCells(ui->tableWidget_action));
    ReaderNotes::show(this, result.notes);
    return result.values;
}

QVector<int> Velk_ui_mainwindow::read_action_current_row()
{
    const auto boxes = motor_check_boxes(ui);
    std::array<bool, 12> checked{};
    // Box i must belong to goal column i, because the reader pairs ticks and cells by index alone.
    for (size_t i = 0; i < checked.size(); ++i)
        checked[i] = boxes[i]->isChecked();
    const ReaderResult result =
        read_motor_row(TableWidgetCells(ui->tableWidget_action), ui->tableWidget_action->currentRow(), checked);
    // Notes do not mean an empty result here: twelve values come back regardless, with -1 in the
    // places that have none.
    ReaderNotes::show(this, result.notes);
    return result.values;
}

QVector<int> Velk_ui_mainwindow::read_action_column(int column)
{
    const ReaderResult result = read_goal_column(TableWidgetCells(ui->tableWidget_action), column);
    ReaderNotes::show(this, result.notes);
    return result.values;
}
