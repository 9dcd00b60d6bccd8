// Saving and loading the action table as waypoint files.
#include "velk_ui_mainwindow.h"
#include "app/debug_log.h"
#include "ui_velk_ui_mainwindow.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QHeaderView>
#include <QTableWidget>

#include "app/file_dialogs.h"
#include "app/motor_joint_names.h"
#include "app/message_boxes.h"
#include "motion/action_table_readers.h"
#include "motion/table_widget_cells.h"
#include "motion/waypoint_file_format.h"

namespace {

enum class SaveResult { not_opened, failed, saved };

// Writes `bytes` as the file at `path`. The new content goes into a file
// beside the old one, which it replaces only once it is complete, so a failed
// write leaves the old file as it was. A target that is no regular file (a
// device, a pipe) is written in place: there is nothing to keep, and it must
// not be replaced by a file. Where no file can be made beside the old one
// (a folder without write access), the old file is written in place.
SaveResult save_file_bytes(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return SaveResult::not_opened;
        const bool written = file.write(bytes) == bytes.size() && file.flush();
        file.close();
        return written && file.error() == QFileDevice::NoError ? SaveResult::saved : SaveResult::failed;
    }
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return SaveResult::not_opened;
    // The last of the content leaves the buffer in a flush of its own: the
    // one inside commit() would put the new file in place even when it fails.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return SaveResult::failed;
    }
    return file.commit() ? SaveResult::saved : SaveResult::failed;
}

} // namespace

void Velk_ui_mainwindow::on_pushButton_save_actionfile_clicked()
{
    const QString default_name = QStringLiteral("data_")
                                 + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss"))
                                 + QStringLiteral(".txt");
    const QString path =
        FileDialogs::get_save_file_name(this, tr("保存路点文件"), default_name, QStringLiteral("(*.txt)"));
    if (path.isEmpty())
        return; // cancelled

    const QByteArray bytes = write_waypoint_file(waypoint_rows_of(TableWidgetCells(ui->tableWidget_action)));

    switch (save_file_bytes(path, bytes)) {
    case SaveResult::not_opened:
        qCWarning(velkLog) << "Cannot open file for writing";
        MessageBoxes::warning(this, tr("错误"), tr("无法打开文件以写入：%1").arg(path), QMessageBox::Ok);
        return;
    case SaveResult::failed:
        MessageBoxes::warning(this, tr("错误"), tr("路点文件保存失败：%1").arg(path), QMessageBox::Ok);
        return;
    case SaveResult::saved:
        break;
    }
    MessageBoxes::information(this, QStringLiteral("Info"), tr("路点步数文件保存成功"), QMessageBox::Ok);
}

void Velk_ui_mainwindow::on_pushButton_read_actionfile_clicked()
{
    const QString path =
        FileDialogs::get_open_file_name(this, tr("选择txt文件"), QString(), QStringLiteral("(*.txt)"));
    if (path.isEmpty())
        return; // cancelled: the table stays as it is

    // The whole file is read before the table is touched, so a file that
    // cannot be read leaves the waypoints in the table.
    QFile file(path);
    QByteArray bytes;
    bool read_ok = file.open(QIODevice::ReadOnly);
    if (read_ok) {
        bytes = file.readAll();
        read_ok = file.error() == QFileDevice::NoError;
        file.close();
    }
    if (!read_ok) {
        MessageBoxes::information(this, QStringLiteral("Info"), tr("文件打开失败"), QMessageBox::Ok);
        return;
    }
    load_waypoint_rows(read_waypoint_file(bytes));
}

void Velk_ui_mainwindow::load_waypoint_rows(const QVector<QStringList>& rows)
{
    QTableWidget* table = ui->tableWidget_action;
    // Sizing the columns to their contents after every new item would
    // measure the whole column each time; size them once, when all is in.
    QHeaderView* header = table->horizontalHeader();
    QVector<QHeaderView::ResizeMode> modes;
    for (int column = 0; column < header->count(); ++column)
        modes << header->sectionResizeMode(column);
    header->setSectionResizeMode(QHeaderView::Interactive);
    table->setUpdatesEnabled(false);
    table->clearContents();
    table->setRowCount(0);
    // One row more than the file has: the last one stays empty for editing.
    table->setRowCount(rows.size() + 1);
    renumber_action_rows();

    for (int column = 0; column < action_goal_columns; ++column) {
        const QString name = tr(joint_column_names[column]);
        if (column < action_table_h_headers.size())
            action_table_h_headers[column] = name;
        table->setHorizontalHeaderItem(column, new QTableWidgetItem(name));
    }

    for (int row = 0; row < rows.size(); ++row) {
        const QStringList& fields = rows.at(row);
        for (int column = 0; column < fields.size() && column < waypoint_field_count; ++column)
            table->setItem(row, column, new QTableWidgetItem(fields.at(column)));
    }
    for (int column = 0; column < modes.size(); ++column)
        header->setSectionResizeMode(column, modes.at(column));
    table->setUpdatesEnabled(true);
}
