// The view of the line chart: mouse tracking, rubber-band zoom, and a hover
// tooltip that names the line under the cursor and the value at its height.
#ifndef CHART_VIEW_H
#define CHART_VIEW_H

#include <QtCharts/QChartView>

#include "monitor/chart_tooltip.h"

class ChartView : public QtCharts::QChartView
{
    Q_OBJECT

public:
    explicit ChartView(QtCharts::QChart* chart, QWidget* parent = nullptr);
    ~ChartView() override;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The chart's line series, in the chart's order, as the hover search sees them.
    QVector<HoverLine> hover_lines() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

#endif
