/*
 * A list widget that mirrors the names and colours of a set of chart series and makes itself as
 * tall as its wrapped rows need. set_series creates one item per series and connects its change
 * signals, which lead to refresh_entry for text and swatch and, when a name changes, to
 * refresh_grid for new widths. Both refresh_grid and a resize end in fit_height, which relies on
 * heightForWidth to predict the wrapping. Items and series are matched by row number, so the two
 * lists must stay in step.
 */
#include "monitor/line_chart_legend.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>

namespace {
constexpr int swatch = 10;
constexpr int entry_gap = 12;

QIcon colour_swatch(const QColor& colour)
{
    QPixmap pixmap(swatch, swatch);
    pixmap.fill(colour);
    return QIcon(pixmap);
}
}

LineChartLegend::LineChartLegend(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("line_chart_legend"));
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setSpacing(1);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    // It takes the height all its rows need, so it never scrolls.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setIconSize(QSize(swatch, swatch));
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A point smaller than the window's text, so the chart keeps its room.
    QFont small = font();
    // A font sized in pixels reports -1 here and is left alone. Otherwise 12 points become 11, and
    // 8 stays 8 because of the floor.
    if (small.pointSizeF() > 0)
        small.setPointSizeF(qMax(8.0, small.pointSizeF() - 1.0));
    setFont(small);
}

void LineChartLegend::set_series(const QList<QtCharts::QXYSeries*>& series)
{
    // The lambdas below capture row numbers, so a series from the previous set would go on
    // refreshing rows that now belong to others. The series are held by plain pointer and must
    // still exist at this call.
    for (QtCharts::QXYSeries* s : series_list)
        disconnect(s, nullptr, this, nullptr);
    clear();
    series_list = series;
    for (int row = 0; row < series_list.size(); ++row) {
        QtCharts::QXYSeries* s = series_list[row];
        addItem(new QListWidgetItem);
        connect(s, &QtCharts::QAbstractSeries::nameChanged, this, [this, row] {
            refresh_entry(row);
            refresh_grid();
        });
        // A colour does not affect the entry's width, so no new layout is needed.
        connect(s, &QtCharts::QXYSeries::colorChanged, this, [this, row] { refresh_entry(row); });
        refresh_entry(row);
    }
    refresh_grid();
}

QStringList LineChartLegend::entry_texts() const
{
    QStringList texts;
    for (int row = 0; row < count(); ++row)
        texts << item(row)->text();
    return texts;
}

void LineChartLegend::refresh_entry(int row)
{
    QListWidgetItem* entry = item(row);
    if (!entry)
        return;
    entry->setText(series_list[row]->name());
    entry->setIcon(colour_swatch(series_list[row]->color()));
}

void LineChartLegend::refresh_grid()
{
    // Each entry as wide as its own name, with room for the swatch and the
    // item's margins; the view wraps them into rows.
    ensurePolished();
    // Measured after polishing, so that a style sheet's font is already in effect.
    const QFontMetrics metrics(font());
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem* entry = item(row);
        // Adds 38 pixels to the text: a name 60 wide gets an entry 98 wide.
        entry->setSizeHint(QSize(metrics.horizontalAdvance(entry->text()) + swatch + entry_gap + 16,
                                 metrics.height() + 6));
    }
    doItemsLayout();
    fit_height(width());
}

void LineChartLegend::fit_height(int width)
{
    // Ask for the height that this width needs; the layout settles on it.
    const int wanted = heightForWidth(width);
    // Setting the minimum can cause a resize, which calls this again; skipping equal values lets
    // that settle.
    if (wanted != minimumHeight())
        setMinimumHeight(wanted);
    updateGeometry();
}

int LineChartLegend::heightForWidth(int width) const
{
    // The rows the view's left-to-right wrapping makes at this width.
    const int usable = width - 2 * frameWidth() - 2 * spacing() - 4;
    int rows = 0;
    int row_width = 0;
    int row_height = 0;
    int height = 0;
    for (int i = 0; i < count(); ++i) {
        const QSize entry = item(i)->sizeHint() + QSize(2 * spacing(), 2 * spacing());
        // With 300 usable and entries 120 wide, the third would reach 360 and starts row two. An
        // entry wider than the whole row still gets a row to itself.
        if (rows == 0 || row_width + entry.width() > usable) {
            height += row_height;
            ++rows;
            row_width = 0;
            row_height = 0;
        }
        row_width += entry.width();
        row_height = qMax(row_height, entry.height());
    }
    // The loop adds a row's height when the next row opens, so the last one is added here.
    return height + row_height + 2 * frameWidth() + 4;
}

QSize LineChartLegend::sizeHint() const
{
    const int width = qMax(400, QListWidget::sizeHint().width());
    return QSize(width, heightForWidth(width));
}

void LineChartLegend::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    fit_height(event->size().width());
}
