// The line chart's legend, laid out in as many columns as the width allows.
//
// The chart library lays its own legend out in one row or one column and cuts
// every name to "…" when 68 entries do not fit; this one wraps its entries
// into columns so every name shows in full at 1920x1080. It follows each
// series' name and colour as they change (language switch, theme), in the
// chart's series order.
#ifndef LINE_CHART_LEGEND_H
#define LINE_CHART_LEGEND_H

#include <QList>
#include <QListWidget>

#include <QtCharts/QXYSeries>

class LineChartLegend : public QListWidget
{
    Q_OBJECT

public:
    explicit LineChartLegend(QWidget* parent = nullptr);

    // One entry per series, in this order.
    void set_series(const QList<QtCharts::QXYSeries*>& series);

    // The texts of the entries, in order.
    QStringList entry_texts() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh_entry(int row);
    void refresh_grid();
    void fit_height(int width);
    QList<QtCharts::QXYSeries*> series_list;
};

#endif
