// The interactive chart view of the line chart.
#ifndef CHART_VIEW_H
#define CHART_VIEW_H

#include <QtCharts/QChartView>

class ChartView : public QtCharts::QChartView
{
    Q_OBJECT

public:
    explicit ChartView(QtCharts::QChart* chart, QWidget* parent = nullptr);
};

#endif
