// Reads a saved workbook back through openpyxl (python3-openpyxl), a reader
// that is not ours: every non-empty cell of the first sheet with its type.
#ifndef XLSX_READER_H
#define XLSX_READER_H

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariant>

struct ReadCell {
    QChar type;      // 'n' number, 's' text (openpyxl's data types)
    QVariant value;  // a number as qint64 or double, a text as QString
};

struct ReadWorkbook {
    QString error;                          // empty when the file was read
    QStringList sheets;
    QMap<QPair<int, int>, ReadCell> cells;  // (row, column), both 1-based

    bool has(int row, int column) const { return cells.contains({row, column}); }
    ReadCell at(int row, int column) const { return cells.value({row, column}); }
    int max_row() const
    {
        int m = 0;
        for (auto it = cells.begin(); it != cells.end(); ++it)
            m = qMax(m, it.key().first);
        return m;
    }
    // Rows that hold at least one cell, in order.
    QList<int> rows() const
    {
        QList<int> out;
        for (auto it = cells.begin(); it != cells.end(); ++it)
            if (out.isEmpty() || out.last() != it.key().first)
                out << it.key().first;
        return out;
    }
};

inline QString python_with_openpyxl()
{
    // The distribution's interpreter carries python3-openpyxl.
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                  : QStringLiteral("python3");
}

inline ReadWorkbook read_workbook(const QString& path)
{
    static const char* const script = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
# The cells the file holds, without walking the empty rows between them.
stored = getattr(ws, "_cells", None)
found = sorted(stored.values(), key=lambda c: (c.row, c.column)) if stored is not None else [c for r in ws.iter_rows() for c in r]
cells = [[c.row, c.column, c.data_type, c.value] for c in found if c.value is not None]
print(json.dumps({"sheets": wb.sheetnames, "cells": cells}))
)";
    ReadWorkbook out;
    QProcess p;
    p.start(python_with_openpyxl(), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        out.error = QStringLiteral("openpyxl could not read %1: %2")
                        .arg(path, QString::fromUtf8(p.readAllStandardError()));
        return out;
    }
    const QJsonObject doc = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    for (const QJsonValue& s : doc.value(QStringLiteral("sheets")).toArray())
        out.sheets << s.toString();
    for (const QJsonValue& v : doc.value(QStringLiteral("cells")).toArray()) {
        const QJsonArray c = v.toArray();
        ReadCell cell;
        cell.type = c.at(2).toString().at(0);
        const QJsonValue value = c.at(3);
        if (value.isString())
            cell.value = value.toString();
        else if (value.toDouble() == double(qint64(value.toDouble())))
            cell.value = qint64(value.toDouble());
        else
            cell.value = value.toDouble();
        out.cells.insert({c.at(0).toInt(), c.at(1).toInt()}, cell);
    }
    return out;
}

#endif
