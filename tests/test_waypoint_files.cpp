// Waypoint files: the bytes written for a table, what a reader makes of a
// file, and the save and load buttons with their boxes and dialogs.
#include <QtTest>

#include <QCheckBox>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/resource.h>
#endif

#include "motion/table_widget_cells.h"
#include "motion/waypoint_file_format.h"
#include "test_support.h"
#include "ui_velk_ui_mainwindow.h"

namespace {

// Checks waypoint files byte by byte, first by calling the writer and reader directly, then
// through the window's save and load buttons. save_to() and load_from() store a path in `answer`
// and click; the handler set in init() records the dialog request and returns that path. Results
// are then read from the file, the table `t` and the recorded message boxes. Each test opens its
// own window, but the scratch directory serves the whole run, so tests use different file names.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// Returns a marker instead of empty bytes when the file cannot be opened, so a missing file does
// not pass for a correctly saved empty one.
QByteArray read_bytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

// True only if the file opened and took every byte. Tests check it so that a failed setup is not
// mistaken for a failed load.
bool write_bytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString text_at(QTableWidget* t, int r, int c)
{
    const QTableWidgetItem* item = t->item(r, c);
    return item ? item->text() : QStringLiteral("<none>");
}

// One line of a written file: twelve goals 1..12, empty time cells, delay 500.
const QByteArray goal_line = "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t\t\t500\t\n";

} // namespace

class TestWaypointFiles : public WindowTest
{
    Q_OBJECT

    QTableWidget* t = nullptr;
    QTemporaryDir dir;
    QString answer; // what the file dialog returns
    QList<FileDialogRequest> dialogs;

    // Makes each of the first rows write out as goal_line. Columns 12 and 13 get no item and come
    // out as empty fields. The rows must already exist, as setItem() adds none; the table owns the
    // items.
    void fill_goal_rows(int rows)
    {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < 12; ++c)
                t->setItem(r, c, new QTableWidgetItem(QString::number(c + 1)));
            t->setItem(r, 14, new QTableWidgetItem(QStringLiteral("500")));
        }
    }

    // The path must be set before the click, because the handler reads it while click() runs. An
    // empty path stands for a cancelled dialog.
    void save_to(const QString& path)
    {
        answer = path;
        w->ui->pushButton_save_actionfile->click();
    }
    void load_from(const QString& path)
    {
        answer = path;
        w->ui->pushButton_read_actionfile->click();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

private slots:
    void initTestCase()
    {
        register_meta_types();
        QVERIFY(dir.isValid());
    }
    void init()
    {
        dialogs.clear();
        // Captures this and reads `answer` at the time of the call, so one handler serves several
        // saves and loads in a test.
        FileDialogs::set_handler([this](const FileDialogRequest& r) {
            dialogs << r;
            return answer;
        });
        QVERIFY(open_window(WindowFixture::adapter_closed));
        // Fetched again for each window. bytes_of_a_table() also leaves `t` pointing at a local
        // table that no longer exists.
        t = w->ui->tableWidget_action;
    }
    void cleanup()
    {
        // The window goes first, so that a dialog requested while closing would still reach the
        // handler.
        close_window();
        FileDialogs::set_handler({});
    }

    void bytes_of_a_table()
    {
        QTableWidget table(10, 15);
        // fill_goal_rows() writes through `t`, so it is pointed at the local table. Seven of the
        // ten rows stay without items and must add no lines.
        t = &table;
        fill_goal_rows(3);
        QCOMPARE(write_waypoint_file(waypoint_rows_of(TableWidgetCells(&table))), goal_line + goal_line + goal_line);

        // A row with only its column-5 cell is kept; a TAB, CR or LF in a
        // cell is written as a blank.
        table.setItem(5, 5, new QTableWidgetItem(QStringLiteral("700")));
        // Three control characters become three blanks, so CR LF leaves two between b and c.
        table.setItem(6, 0, new QTableWidgetItem(QStringLiteral("a\tb\r\nc")));
        const QByteArray bytes = write_waypoint_file(waypoint_rows_of(TableWidgetCells(&table)));
        QCOMPARE(bytes.mid(3 * goal_line.size()), QByteArray("\t\t\t\t\t700\t\t\t\t\t\t\t\t\t\t\n"
                                                                 "a b  c\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n"));
        QCOMPARE(bytes.count('\n'), 5);
        // Every field ends in a TAB, the fifteenth too: 5 lines of 15 make 75. The TAB inside the
        // cell was replaced and does not count.
        QCOMPARE(bytes.count('\t'), 75);
    }

    void reading_rules()
    {
        // Four lines, two rows: the empty line and the one with only blanks and a TAB are dropped,
        // while the empty field between 1 and 3 is kept.
        const QByteArray lf = "1\t\t3\n\n   \t\n5\t6\n";
        QByteArray crlf = lf;
        crlf.replace("\n", "\r\n");
        const QVector<QStringList> rows = read_waypoint_file(lf);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0], (QStringList{"1", "", "3"}));
        QCOMPARE(rows[1], (QStringList{"5", "6"}));
        QCOMPARE(read_waypoint_file(crlf), rows);

        // Twenty fields: the first fifteen; a written line's trailing empty field goes too.
        QByteArray twenty;
        for (int i = 1; i <= 20; ++i)
            twenty += QByteArray::number(i) + '\t';
        QCOMPARE(read_waypoint_file(twenty).at(0).size(), 15);
        QCOMPARE(read_waypoint_file(twenty).at(0).last(), QStringLiteral("15"));
        // The line ends in a TAB, so splitting it gives sixteen fields.
        QCOMPARE(read_waypoint_file(goal_line).at(0).size(), 15);
        // A last line without its LF still counts.
        QCOMPARE(read_waypoint_file("7\t8").size(), 1);
    }

    void save_writes_the_table_and_says_so()
    {
        fill_goal_rows(3);
        save_to(path("three.txt"));
        QCOMPARE(read_bytes(path("three.txt")), goal_line + goal_line + goal_line);
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs[0].kind, FileDialogKind::SaveFile);
        QCOMPARE(dialogs[0].caption, u("保存路点文件"));
        QCOMPARE(dialogs[0].filter, QStringLiteral("(*.txt)"));
        // The suggested name holds the current time, so only its shape can be checked.
        QVERIFY2(QRegularExpression(QStringLiteral("^data_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.txt$"))
                     .match(dialogs[0].dir)
                     .hasMatch(),
                 qPrintable(dialogs[0].dir));
        QCOMPARE(boxes->boxes.size(), 1);
        QCOMPARE(boxes->boxes[0].icon, QMessageBox::Information);
        QCOMPARE(boxes->boxes[0].title, QStringLiteral("Info"));
        QCOMPARE(boxes->boxes[0].text, u("路点步数文件保存成功"));

        // Load gives the rows back with one empty row below, then saves the same bytes.
        load_from(path("three.txt"));
        QCOMPARE(t->rowCount(), 4);
        QCOMPARE(t->model()->headerData(3, Qt::Vertical).toString(), QStringLiteral("4"));
        QCOMPARE(text_at(t, 2, 14), QStringLiteral("500"));
        QCOMPARE(text_at(t, 2, 12), QString());
        QCOMPARE(t->item(3, 0), static_cast<QTableWidgetItem*>(nullptr));
        // The added empty row has no items and writes no line, so the bytes stay the same.
        save_to(path("again.txt"));
        QCOMPARE(read_bytes(path("again.txt")), read_bytes(path("three.txt")));
    }

    void empty_and_cleared_tables()
    {
        save_to(path("empty.txt"));
        QCOMPARE(read_bytes(path("empty.txt")), QByteArray());
        QCOMPARE(boxes->count_with_text(u("路点步数文件保存成功")), 1);

        w->slotActionClear_table(false);
        save_to(path("cleared.txt"));
        // After clearing, one row still counts for the writer and gives fifteen empty fields. The
        // reader drops such a blank line, so loading this file leaves only the added empty row.
        QCOMPARE(read_bytes(path("cleared.txt")), QByteArray(15, '\t') + '\n');
        load_from(path("cleared.txt"));
        QCOMPARE(t->rowCount(), 1);
        QCOMPARE(t->item(0, 0), static_cast<QTableWidgetItem*>(nullptr));
    }

    void crlf_file_loads_like_lf()
    {
        QVERIFY(write_bytes(path("lf.txt"), goal_line + "\n" + goal_line));
        QByteArray crlf = goal_line + "\n" + goal_line;
        crlf.replace("\n", "\r\n");
        QVERIFY(write_bytes(path("crlf.txt"), crlf));
        load_from(path("crlf.txt"));
        // Two goal lines plus the added empty row; the blank CR LF line between them is dropped.
        QCOMPARE(t->rowCount(), 3);
        QCOMPARE(text_at(t, 1, 14), QStringLiteral("500"));
        save_to(path("from_crlf.txt"));
        QCOMPARE(read_bytes(path("from_crlf.txt")), goal_line + goal_line);
    }

    void load_relabels_joint_columns()
    {
        // Switches the headers to motor names first, so the joint names seen after the load must
        // come from the load.
        w->ui->checkBox_single_motor_model->click();
        QCOMPARE(t->model()->headerData(0, Qt::Horizontal).toString(), u("1号电机"));
        QVERIFY(write_bytes(path("one.txt"), "1\t\t3\n"));
        load_from(path("one.txt"));
        QCOMPARE(dialogs.last().kind, FileDialogKind::OpenFile);
        QCOMPARE(dialogs.last().caption, u("选择txt文件"));
        QCOMPARE(t->model()->headerData(0, Qt::Horizontal).toString(), u("拇指根弯曲"));
        QCOMPARE(t->model()->headerData(11, Qt::Horizontal).toString(), u("拇指旋转"));
        QCOMPARE(t->model()->headerData(14, Qt::Horizontal).toString(), u("设置延时时间单位ms"));
        QCOMPARE(text_at(t, 0, 1), QString());
        QCOMPARE(text_at(t, 0, 2), QStringLiteral("3"));
        // The line has three fields, so columns from 3 on get no item.
        QCOMPARE(t->item(0, 3), static_cast<QTableWidgetItem*>(nullptr));
    }

    // Cancel and an unreadable file leave unsaved waypoints where they are.
    void failed_load_keeps_the_table()
    {
        fill_goal_rows(2);
        load_from(QString());
        // A load that went through would have changed the row count, so 10 shows that the table
        // was not touched.
        QCOMPARE(t->rowCount(), 10);
        QCOMPARE(text_at(t, 1, 14), QStringLiteral("500"));
        QVERIFY(boxes->boxes.isEmpty());

        load_from(path("no_such_file.txt"));
        QCOMPARE(boxes->boxes.size(), 1);
        QCOMPARE(boxes->boxes[0].title, QStringLiteral("Info"));
        QCOMPARE(boxes->boxes[0].text, u("文件打开失败"));
        QCOMPARE(t->rowCount(), 10);
        QCOMPARE(text_at(t, 1, 0), QStringLiteral("1"));
    }

    // A save that did not happen is never reported as one.
    void failed_save_warns()
    {
        fill_goal_rows(1);
        save_to(QString());
        QVERIFY(boxes->boxes.isEmpty());

        save_to(path("missing_dir/x.txt"));
        QCOMPARE(boxes->boxes.size(), 1);
        QCOMPARE(boxes->boxes[0].icon, QMessageBox::Warning);
        QVERIFY(boxes->boxes[0].text.contains(path("missing_dir/x.txt")));

        if (!QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full to fail a write");
        // On Linux this device opens normally but fails writes with "no space left", which reaches
        // the error path after a successful open.
        save_to(QStringLiteral("/dev/full"));
        QCOMPARE(boxes->boxes.size(), 2);
        QCOMPARE(boxes->boxes[1].icon, QMessageBox::Warning);
        QCOMPARE(boxes->count_with_text(u("路点步数文件保存成功")), 0);
    }

    // A save whose write fails after the file was opened (the process may
    // write no more than 64 bytes to a file) keeps the old file whole, its
    // access rights included, and says it failed; the next save replaces it.
    void a_failed_write_keeps_the_old_file()
    {
#ifndef Q_OS_UNIX
        QSKIP("needs a file size limit to fail a write");
#else
        QTemporaryDir own;
        QVERIFY(own.isValid());
        const QString name = own.filePath(QStringLiteral("kept.txt"));
        QVERIFY(write_bytes(name, goal_line));
        // Narrow rights, so that a replacement file created with default ones would show in the
        // last check.
        QVERIFY(QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // Five lines of 34 bytes make 170, well over the limit of 64 set below.
        fill_goal_rows(5);

        rlimit before{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
        rlimit small = before;
        // Only the soft limit is lowered; the hard limit stays, so the process may raise it again.
        small.rlim_cur = 64;
        // The default action of SIGXFSZ ends the process. Ignored, it lets the write return an
        // error instead, so this must come before the limit is set.
        void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        save_to(name);
        // Limit and signal apply to the whole process, so they are restored before any check that
        // could leave the function early.
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, previous);

        QCOMPARE(boxes->boxes.size(), 1);
        QCOMPARE(boxes->boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(read_bytes(name), goal_line);
        // The failed save must not leave a temporary file beside the old one.
        QCOMPARE(QDir(own.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.txt")});

        save_to(name);
        QCOMPARE(boxes->count_with_text(u("路点步数文件保存成功")), 1);
        QCOMPARE(read_bytes(name), goal_line.repeated(5));
        // Selects the owner, group and other bits. Qt also reports bits for the current user,
        // which would upset the comparison.
        const QFileDevice::Permissions owner_group_other(0x7077);
        QCOMPARE(QFile::permissions(name) & owner_group_other, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
    }

    void odd_cells_survive_a_round_trip()
    {
        t->setItem(4, 5, new QTableWidgetItem(QStringLiteral("700")));
        t->setItem(6, 0, new QTableWidgetItem(QStringLiteral("1\t2")));
        save_to(path("odd.txt"));
        load_from(path("odd.txt"));
        // Rows 4 and 6 move up to 0 and 1, because rows without items are not written; the third
        // is the added empty row.
        QCOMPARE(t->rowCount(), 3);
        QCOMPARE(text_at(t, 0, 5), QStringLiteral("700"));
        QCOMPARE(text_at(t, 0, 0), QString());
        // The TAB was saved as a blank, so the text returns as one cell and does not spill into
        // column 1.
        QCOMPARE(text_at(t, 1, 0), QStringLiteral("1 2"));
        QCOMPARE(text_at(t, 1, 1), QString());
    }
};

QTEST_MAIN(TestWaypointFiles)
#include "test_waypoint_files.moc"
