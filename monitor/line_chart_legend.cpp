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
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setIconSize(QSize(swatch, swatch));
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void LineChartLegend::set_series(const QList<QtCharts::QXYSeries*>& series)
{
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
    // Every cell as wide as the longest name, so the columns line up.
    const QFontMetrics metrics(font());
    int widest = 0;
    for (int row = 0; row < count(); ++row)
        widest = qMax(widest, metrics.horizontalAdvance(item(row)->text()));
    setGridSize(QSize(widest + swatch + entry_gap + 8, metrics.height() + 4));
    updateGeometry();
}

int LineChartLegend::heightForWidth(int width) const
{
    const QSize cell = gridSize();
    if (cell.width() <= 0 || count() == 0)
        return 0;
    const int columns = qMax(1, (width - 2 * frameWidth()) / cell.width());
    const int rows = (count() + columns - 1) / columns;
    return rows * cell.height() + 2 * frameWidth() + 4;
}

QSize LineChartLegend::sizeHint() const
{
    const int width = qMax(400, QListWidget::sizeHint().width());
    return QSize(width, heightForWidth(width));
}

void LineChartLegend::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    // Ask for the height that this width needs; the layout settles on it.
    const int wanted = heightForWidth(event->size().width());
    if (wanted != minimumHeight())
        setMinimumHeight(wanted);
}
