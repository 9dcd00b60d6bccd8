/*
 * Sets up a chart widget and turns mouse moves into tooltips. Each move maps the cursor to value
 * coordinates, takes a fresh copy of the line series' names and points, and shows or hides the
 * tooltip by what the hover search returns. The other event handlers pass their events on to the
 * base classes.
 */
#include "monitor/chart_view.h"

#include <QMetaEnum>
#include <QMouseEvent>
#include <QToolTip>

#include <QtCharts/QLineSeries>

#include "app/debug_log.h"

ChartView::ChartView(QtCharts::QChart* chart, QWidget* parent)
    : QtCharts::QChartView(chart, parent)
{
    // Without a chart none of the setup below runs, mouse tracking included.
    if (!chart)
        return;
    chart->setTitle(QStringLiteral("Chart Title"));
    // Without tracking, Qt sends move events only while a button is held, and the tooltip would
    // not follow a free cursor.
    setMouseTracking(true);
    qCDebug(velkLog) << "Mouse tracking enabled:" << hasMouseTracking();
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::RectangleRubberBand);
    setFocusPolicy(Qt::StrongFocus);
    qCDebug(velkLog) << "Focus policy:"
                     << QMetaEnum::fromType<Qt::FocusPolicy>().valueToKey(focusPolicy());
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setAttribute(Qt::WA_NoMousePropagation, false);
    setMinimumSize(400, 300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The view filters its own events, so eventFilter() sees each one before event() does.
    installEventFilter(this);
    show();
    raise();
    update();
    repaint();
}

ChartView::~ChartView() = default;

bool ChartView::event(QEvent* event)
{
    if (event->type() == QEvent::Show)
        qCDebug(velkLog) << "ChartView is being shown";
    return QGraphicsView::event(event);
}

bool ChartView::eventFilter(QObject* watched, QEvent* event)
{
    return QAbstractScrollArea::eventFilter(watched, event);
}

void ChartView::mousePressEvent(QMouseEvent* event)
{
    QChartView::mousePressEvent(event);
}

void ChartView::mouseReleaseEvent(QMouseEvent* event)
{
    QChartView::mouseReleaseEvent(event);
}

void ChartView::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
}

void ChartView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
}

void ChartView::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
}

QVector<HoverLine> ChartView::hover_lines() const
{
    QVector<HoverLine> lines;
    if (!chart())
        return lines;
    const QList<QtCharts::QAbstractSeries*> all = chart()->series();
    lines.reserve(all.size());
    for (QtCharts::QAbstractSeries* s : all) {
        // This test is what makes the static_cast below valid; series of another type are left
        // out, so an index into the result need not match one into chart()->series().
        if (s->type() != QtCharts::QAbstractSeries::SeriesTypeLine)
            continue;
        auto* line = static_cast<QtCharts::QLineSeries*>(s);
        lines.append({line->name(), line->pointsVector()});
    }
    return lines;
}

void ChartView::mouseMoveEvent(QMouseEvent* event)
{
    // The base class goes first so that the rubber band keeps following the drag.
    QChartView::mouseMoveEvent(event);
    if (!chart())
        return;
    // Value coordinates of the cursor; every series shares the chart's two axes.
    const QPointF in_chart = chart()->mapFromScene(mapToScene(event->pos()));
    // The position goes from viewport to scene to chart before this call, which expects chart
    // coordinates.
    const QPointF c = chart()->mapToValue(in_chart);
    if (const std::optional<QString> text = hover_tooltip_text(hover_lines(), c))
        QToolTip::showText(event->globalPos(), *text);
    else
        QToolTip::hideText();
}
