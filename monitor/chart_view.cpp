#include "monitor/chart_view.h"

ChartView::ChartView(QtCharts::QChart* chart, QWidget* parent)
    : QtCharts::QChartView(chart, parent)
{
    if (!chart)
        return;
    chart->setTitle(QStringLiteral("Chart Title"));
    setMouseTracking(true);
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::RectangleRubberBand);
    setFocusPolicy(Qt::StrongFocus);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setMinimumSize(400, 300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    installEventFilter(this);
    show();
    raise();
}
