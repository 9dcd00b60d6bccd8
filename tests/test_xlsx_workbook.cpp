// The workbook layer: cell references, text and number cells, replaced cells
// and failed saves, each file read back through openpyxl.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/xlsx/xlsx_workbook.h"
#include "xlsx_reader.h"

// Checks how XlsxWorkbook turns cell references into rows and columns, stores cells and saves
// them. A table of references runs through both the parser and the text form of write, which must
// agree on what is valid. The save tests write to a temporary folder and read the file back with
// read_workbook, so they judge the file's content and not the object in memory. Each test builds
// its own workbook, so no cells carry over.
class TestXlsxWorkbook : public QObject
{
    Q_OBJECT

private slots:
    void cell_references_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("A1") << "A1" << true << 1 << 1;
        QTest::newRow("Z9") << "Z9" << true << 9 << 26;
        QTest::newRow("AA10") << "AA10" << true << 10 << 27;
        // Columns count as base-26 digits from A = 1: B is 2 and Q is 17, so BQ is 2 * 26 + 17 =
        // 69.
        QTest::newRow("BQ1") << "BQ1" << true << 1 << 69;
        QTest::newRow("lower case") << "bq1" << true << 1 << 69;
        // XFD is 24 * 676 + 6 * 26 + 4 = 16384, the last column; the XFE and 1048577 rows below go
        // one past each limit.
        QTest::newRow("last cell") << "XFD1048576" << true << 1048576 << 16384;
        QTest::newRow("empty") << "" << false << 0 << 0;
        QTest::newRow("no row") << "AB" << false << 0 << 0;
        QTest::newRow("no column") << "12" << false << 0 << 0;
        QTest::newRow("row 0") << "A0" << false << 0 << 0;
        QTest::newRow("leading zero") << "A01" << false << 0 << 0;
        QTest::newRow("column past XFD") << "XFE1" << false << 0 << 0;
        QTest::newRow("row past the sheet") << "A1048577" << false << 0 << 0;
        QTest::newRow("trailing letter") << "A1B" << false << 0 << 0;
        QTest::newRow("absolute") << "$A$1" << false << 0 << 0;
    }

    void cell_references()
    {
        QFETCH(QString, reference);
        QFETCH(bool, valid);
        QFETCH(int, row);
        QFETCH(int, column);
        // Neither number is a possible row or column, so a valid reference passes only if the
        // parser really fills both. After a refusal their content is not checked.
        int r = -7, c = -7;
        QCOMPARE(XlsxWorkbook::parse_cell_reference(reference, &r, &c), valid);
        if (valid) {
            QCOMPARE(r, row);
            QCOMPARE(c, column);
        }
        // The text form of write must accept and refuse exactly the references the parser does.
        XlsxWorkbook book;
        QCOMPARE(book.write(reference, QStringLiteral("x")), valid);
    }

    void cells_read_back_with_their_types()
    {
        QTemporaryDir dir;
        XlsxWorkbook book;
        QVERIFY(book.write(QStringLiteral("A1"), QStringLiteral("Time")));
        QVERIFY(book.write(QStringLiteral("B1"), QStringLiteral("old")));
        QVERIFY(book.write(QStringLiteral("B1"), QStringLiteral("温度")));  // replaces
        QVERIFY(book.write(2, 1, QStringLiteral("2024-01-05 09:30:00.007")));
        QVERIFY(book.write(2, 2, -1));
        QVERIFY(book.write(2, 3, 65535));
        QVERIFY(book.write(2, 4, 2.5));
        QVERIFY(book.write(2, 5, QStringLiteral("12")));  // digits as text stay text
        QVERIFY(book.write(5, 69, 7));
        QVERIFY(book.write(2, 6, 1));
        QVERIFY(book.write(2, 6, QVariant()));  // cleared
        // Rows and columns start at 1, and 16385 is one past the last column. A QPoint is neither
        // text nor number, so it is refused too.
        QVERIFY(!book.write(0, 1, 1));
        QVERIFY(!book.write(1, 16385, 1));
        QVERIFY(!book.write(3, 1, QVariant::fromValue(QPoint(1, 2))));
        // The cell at row 5, column 69 sets this, although rows 3 and 4 hold nothing.
        QCOMPARE(book.last_row(), 5);

        const QString path = dir.filePath(QStringLiteral("cells.xlsx"));
        QVERIFY(book.saveAs(path));
        const ReadWorkbook read = read_workbook(path);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.sheets.size(), 1);
        // Nine positions were written: B1 counts once despite two writes, and the cleared cell in
        // row 2, column 6 must not appear.
        QCOMPARE(read.cells.size(), 8);
        // A failed check leaves only this lambda, so the remaining cells are still compared.
        // Presence is checked first because at() needs a cell to look at.
        const auto expect = [&](int r, int c, char type, const QVariant& v) {
            QVERIFY2(read.has(r, c), qPrintable(QStringLiteral("cell %1,%2 missing").arg(r).arg(c)));
            QCOMPARE(read.at(r, c).type, QChar(type));
            QCOMPARE(read.at(r, c).value, v);
        };
        expect(1, 1, 's', QStringLiteral("Time"));
        expect(1, 2, 's', QStringLiteral("温度"));
        expect(2, 1, 's', QStringLiteral("2024-01-05 09:30:00.007"));
        expect(2, 2, 'n', qint64(-1));
        expect(2, 3, 'n', qint64(65535));
        expect(2, 4, 'n', 2.5);
        expect(2, 5, 's', QStringLiteral("12"));
        expect(5, 69, 'n', qint64(7));
    }

    void a_failed_save_keeps_the_cells()
    {
        QTemporaryDir dir;
        XlsxWorkbook book;
        QVERIFY(book.write(1, 1, QStringLiteral("kept")));
        // The parent folders do not exist, so this save has to fail. The same workbook is then
        // saved to a good path to show its cell survived both failures.
        QVERIFY(!book.saveAs(dir.filePath(QStringLiteral("no/such/folder/x.xlsx"))));
        QVERIFY(!book.saveAs(QString()));
        const QString path = dir.filePath(QStringLiteral("x.xlsx"));
        QVERIFY(book.saveAs(path));
        const ReadWorkbook read = read_workbook(path);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.at(1, 1).value, QVariant(QStringLiteral("kept")));
    }

    void an_empty_workbook_is_a_valid_file()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("empty.xlsx"));
        QVERIFY(XlsxWorkbook().saveAs(path));
        const ReadWorkbook read = read_workbook(path);
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        // One sheet is expected even though nothing was written.
        QCOMPARE(read.sheets.size(), 1);
        QVERIFY(read.cells.isEmpty());
    }
};

QTEST_MAIN(TestXlsxWorkbook)
#include "test_xlsx_workbook.moc"
