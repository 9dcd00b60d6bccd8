// Building the bar chart, the line-chart series and the data table.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QtMath>

#include "monitor/chart_view.h"
#include "monitor/line_chart_legend.h"

namespace {
// Lists the touch series in blocks of four per finger, from little finger to thumb. Callers rely
// on this: i / 4 is the finger and i % 4 the quantity, so entry 13 is finger 3 (index), quantity 1
// (tangential). It copies the pointers as they are now, so create_torch_sensor_series must have
// run.
QList<QLineSeries*> torch_series(Velk_ui_mainwindow* w)
{
    return {w->line_series_little_normal, w->line_series_little_tangential, w->line_series_little_direction,
            w->line_series_little_proximity, w->line_series_ring_normal, w->line_series_ring_tangential,
            w->line_series_ring_direction, w->line_series_ring_proximity, w->line_series_middle_normal,
            w->line_series_middle_tangential, w->line_series_middle_direction, w->line_series_middle_proximity,
            w->line_series_index_normal, w->line_series_index_tangential, w->line_series_index_direction,
            w->line_series_index_proximity, w->line_series_thumb_normal, w->line_series_thumb_tangential,
            w->line_series_thumb_direction, w->line_series_thumb_proximity};
}

// Lists the motor series family by family, twelve each: targets at 0 to 11, real positions at 12
// to 23, temperatures at 24 to 35, currents at 36 to 47. Needs create_motor_series to have run.
QList<QLineSeries*> motor_series(Velk_ui_mainwindow* w)
{
    QList<QLineSeries*> all;
    for (QLineSeries** family : {w->line_series_target, w->line_series_real, w->line_series_temperature,
                                 w->line_series_current})
        for (int i = 0; i < 12; ++i)
            all << family[i];
    return all;
}

// The finger columns are 108 pixels wide, or wider where a header needs it.
void size_read_data_columns(QTableWidget* table)
{
    // Only the five finger columns are sized; the sixth is stretched over the remaining width. The
    // hint depends on the header text, so this must follow the setting of the labels.
    for (int c = 0; c < 5; ++c)
        table->setColumnWidth(c, qMax(108, table->horizontalHeader()->sectionSizeHint(c)));
}
}

// Gives the table its shape, labels and sizes; the readings are not filled in here.
void Velk_ui_mainwindow::init_read_data_table()
{
    QTableWidget* table = ui->tableWidget_Read_data;
    // The counts come before the labels, since a QTableWidget drops header labels for rows and
    // columns it does not have.
    table->setRowCount(14);
    table->setColumnCount(6);
    set_read_data_table_headers();
    table->verticalHeader()->setMinimumWidth(300);
    size_read_data_columns(table);
    for (int r = 0; r < 4; ++r)
        table->setRowHeight(r, 40);
    table->setShowGrid(true);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setStretchLastSection(true);
    table->resizeRowsToContents();
    // Tall enough for all fourteen rows, so no reading hides behind a scroll bar.
    int rows_height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    // Added up after resizeRowsToContents, because only then are the row heights the ones to be
    // shown. The starting value covers the header and the frame at top and bottom.
    for (int r = 0; r < table->rowCount(); ++r)
        rows_height += table->rowHeight(r);
    table->setMinimumHeight(rows_height);
    // Kept as a member for code that turns the read button back on; it goes through
    // set_enabled_past_update so that a running update keeps its hold on the button.
    read_data_button_reenable_lambda = [this] { set_enabled_past_update(ui->pushButton_read_data, true); };
}

// Also called on a language change, so both lists are emptied before tr() fills them again. The
// order of the names fixes what each of the six columns and fourteen rows stands for.
void Velk_ui_mainwindow::set_read_data_table_headers()
{
    read_data_table_h_headers.clear();
    read_data_table_v_headers.clear();
    read_data_table_h_headers << tr("大拇指") << tr("食指") << tr("中指") << tr("无名指") << tr("小手指")
                              << tr("补充列");
    read_data_table_v_headers << tr("指根角度°") << tr("横摆角度°") << tr("指尖角度°") << tr("旋转角度°")
                              << tr("法向力大小") << tr("切向力大小") << tr("切向力方向")
                              << tr("触觉传感器在线状态") << tr("电机1-6电流") << tr("电机7-12电流")
                              << tr("电机1-6温度") << tr("电机7-12温度") << tr("电机1-6错误码")
                              << tr("电机7-12错误码");
    ui->tableWidget_Read_data->setHorizontalHeaderLabels(read_data_table_h_headers);
    ui->tableWidget_Read_data->setVerticalHeaderLabels(read_data_table_v_headers);
}

// First of three steps: init_bar_series puts the sets created here into the series and the chart,
// and init_bar_chart_axes then attaches the axes. The later steps use these pointers unchecked.
void Velk_ui_mainwindow::init_bar_chart()
{
    bar_set_torque = new QBarSet(tr("Velk电机受力"));
    bar_set_current = new QBarSet(tr("Velk电机电流"));
    bar_series_torque = new QBarSeries;
    bar_series_current = new QBarSeries;
    bar_chart = new QChart;
    bar_chart->setTitle(tr("关节电机受力与关节电机电流柱状图"));
    bar_chart->setAnimationOptions(QChart::SeriesAnimations);
    // Each transition ends before the next refresh, 100 ms later; with the
    // library's default of one second the bars would never come to rest and
    // the chart would be redrawn without pause.
    bar_chart->setAnimationDuration(80);
    ui->graphicsView_bar->setRenderHint(QPainter::Antialiasing);
    ui->graphicsView_bar->setChart(bar_chart);
}

// Torque and current go into two series rather than two sets of one series, because a value axis
// is attached to a whole series and the two quantities need different scales.
void Velk_ui_mainwindow::init_bar_series()
{
    for (QBarSeries* series : {bar_series_torque, bar_series_current}) {
        series->setLabelsVisible(true);
        series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    }
    // append and addSeries hand over ownership: each series owns its set from here on, and the
    // chart owns the series.
    bar_series_torque->append(bar_set_torque);
    bar_series_current->append(bar_set_current);
    bar_chart->addSeries(bar_series_torque);
    bar_chart->addSeries(bar_series_current);
}

// Translated on each call, so a caller gets the names in the current language. The names must
// differ from one another, since a category axis does not take the same category twice.
QStringList Velk_ui_mainwindow::bar_category_texts()
{
    return {tr("1号电机"), tr("2号电机"), tr("3号电机"),  tr("4号电机"),  tr("5号电机"),  tr("6号电机"),
            tr("7号电机"), tr("8号电机"), tr("9号电机"), tr("10号电机"), tr("11号电机"), tr("12号电机")};
}

// Needs the series to be in the chart already, as attachAxis works only between a series and an
// axis of the same chart.
void Velk_ui_mainwindow::init_bar_chart_axes()
{
    bar_axis_x = new QBarCategoryAxis;
    bar_axis_x->append(bar_category_texts());
    bar_axis_torque = new QValueAxis;
    bar_axis_torque->setTitleText(tr("力/N"));
    // The range is fixed and does not follow the data; a larger torque runs out of the plot.
    bar_axis_torque->setRange(0, 2000);
    bar_axis_torque->setTickCount(10);
    bar_axis_current = new QValueAxis;
    bar_axis_current->setTitleText(tr("电流/A"));
    bar_axis_current->setRange(0, 5);
    // Equal tick counts make the marks of both value axes line up. Ten ticks make nine steps,
    // about 222 on the torque axis and 0.56 on the current axis.
    bar_axis_current->setTickCount(10);
    bar_chart->addAxis(bar_axis_x, Qt::AlignBottom);
    bar_chart->addAxis(bar_axis_torque, Qt::AlignLeft);
    bar_chart->addAxis(bar_axis_current, Qt::AlignRight);
    // The two series share the motor names but not the value axis. A current of 2 fills 40% of the
    // height on its 0 to 5 axis; on the torque axis it would be 0.1% and invisible.
    bar_series_torque->attachAxis(bar_axis_x);
    bar_series_current->attachAxis(bar_axis_x);
    bar_series_torque->attachAxis(bar_axis_torque);
    bar_series_current->attachAxis(bar_axis_current);
}

// Goes through the addresses of the members, as the pointers themselves have to be set;
// torch_series could only return copies of their unset values. The window is the parent until
// addSeries passes a series to the chart.
void Velk_ui_mainwindow::create_torch_sensor_series()
{
    QLineSeries** members[] = {&line_series_little_normal, &line_series_little_tangential,
                             &line_series_little_direction, &line_series_little_proximity,
                             &line_series_ring_normal, &line_series_ring_tangential,
                             &line_series_ring_direction, &line_series_ring_proximity,
                             &line_series_middle_normal, &line_series_middle_tangential,
                             &line_series_middle_direction, &line_series_middle_proximity,
                             &line_series_index_normal, &line_series_index_tangential,
                             &line_series_index_direction, &line_series_index_proximity,
                             &line_series_thumb_normal, &line_series_thumb_tangential,
                             &line_series_thumb_direction, &line_series_thumb_proximity};
    for (QLineSeries** slot : members)
        *slot = new QLineSeries(this);
}

// Index i is used for one slot in all four families; the arrays must be filled before motor_series
// is used.
void Velk_ui_mainwindow::create_motor_series()
{
    for (int i = 0; i < 12; ++i) {
        line_series_target[i] = new QLineSeries(this);
        line_series_real[i] = new QLineSeries(this);
        line_series_temperature[i] = new QLineSeries(this);
        line_series_current[i] = new QLineSeries(this);
    }
}

// Adding fixes the order in the chart. Must come after the creation and before the axes are
// attached.
void Velk_ui_mainwindow::add_torch_sensor_series()
{
    for (QLineSeries* s : torch_series(this))
        line_chart->addSeries(s);
}

void Velk_ui_mainwindow::add_motor_series()
{
    for (QLineSeries* s : motor_series(this))
        line_chart->addSeries(s);
}

// Touch and motor series share the same two axes, so every quantity in the line chart is drawn on
// one value scale. Both axes and the series must already be in the chart.
void Velk_ui_mainwindow::attach_torch_sensor_series_axes()
{
    const QList<QLineSeries*> all = torch_series(this);
    for (QLineSeries* s : all)
        s->attachAxis(line_axis_x);
    for (QLineSeries* s : all)
        s->attachAxis(line_axis_y);
}

void Velk_ui_mainwindow::attach_motor_series_axes()
{
    const QList<QLineSeries*> all = motor_series(this);
    for (QLineSeries* s : all)
        s->attachAxis(line_axis_x);
    for (QLineSeries* s : all)
        s->attachAxis(line_axis_y);
    // Motor series show labels on all their points, unlike the touch series, where
    // name_torch_sensor_series leaves proximity out.
    for (QLineSeries* s : all)
        s->setPointLabelsVisible(true);
}

// Sets only the names, so that a language change can repeat it without touching colours or labels.
// The five proximity series share one name and cannot be told apart by it.
void Velk_ui_mainwindow::set_torch_sensor_series_names()
{
    line_series_little_normal->setName(tr("小拇指法向压力"));
    line_series_little_tangential->setName(tr("小拇指切向压力"));
    line_series_little_direction->setName(tr("小拇指切向压力方向"));
    line_series_little_proximity->setName(tr("接近感应"));
    line_series_ring_normal->setName(tr("无名指法向压力"));
    line_series_ring_tangential->setName(tr("无名指切向压力"));
    line_series_ring_direction->setName(tr("无名指切向压力方向"));
    line_series_ring_proximity->setName(tr("接近感应"));
    line_series_middle_normal->setName(tr("中指法向压力"));
    line_series_middle_tangential->setName(tr("中指切向压力"));
    line_series_middle_direction->setName(tr("中指切向压力方向"));
    line_series_middle_proximity->setName(tr("接近感应"));
    line_series_index_normal->setName(tr("食指法向压力"));
    line_series_index_tangential->setName(tr("食指切向压力"));
    line_series_index_direction->setName(tr("食指切向压力方向"));
    line_series_index_proximity->setName(tr("接近感应"));
    line_series_thumb_normal->setName(tr("大拇指法向压力"));
    line_series_thumb_tangential->setName(tr("大拇指切向压力"));
    line_series_thumb_direction->setName(tr("大拇指切向压力方向"));
    line_series_thumb_proximity->setName(tr("接近感应"));
}

void Velk_ui_mainwindow::name_torch_sensor_series()
{
    // The same four colours on every finger: normal, tangential, direction, proximity.
    const QColor colours[4] = {QColor(235, 51, 36), QColor(117, 249, 77), QColor(0, 35, 245),
                               QColor(255, 158, 21)};
    set_torch_sensor_series_names();
    const QList<QLineSeries*> all = torch_series(this);
    // Relies on the blocks of four in torch_series: entries 2, 6, 10, 14 and 18 are the directions
    // and all get colours[2].
    for (int i = 0; i < all.size(); ++i)
        all[i]->setColor(colours[i % 4]);
    // Point labels for the force series only; proximity never gets points.
    for (int i = 0; i < all.size(); ++i) {
        // Remainder 3 is proximity, the last of each finger's four.
        if (i % 4 != 3)
            all[i]->setPointLabelsVisible(true);
    }
}

// Sets names only, so it serves both the first setup and a language change. Targets and real
// positions are named by joint, temperatures and currents by motor number; sharing slot i does not
// mean that motor i + 1 moves that joint, as the index and middle roots have two motors each.
void Velk_ui_mainwindow::name_motor_series()
{
    const QStringList target = {
        tr("拇指根目标弯曲位置"),
        tr("食指根目标弯曲位置"),
        tr("中指根目标弯曲位置"),
        tr("无名指根目标弯曲位置"),
        tr("小手指根目标弯曲位置"),
        tr("拇指侧摆目标弯曲位置"),
        tr("食指侧摆目标弯曲位置"),
        tr("中指侧摆目标弯曲位置"),
        tr("拇指尖目标弯曲位置"),
        tr("食指尖目标弯曲位置"),
        tr("中指尖目标弯曲位置"),
        tr("拇指旋转目标弯曲位置")};
    const QStringList real = {
        tr("拇指实际弯曲位置"),
        tr("食指实际弯曲位置"),
        tr("中指实际弯曲位置"),
        tr("无名指实际弯曲位置"),
        tr("小指实际弯曲位置"),
        tr("拇指侧摆实际弯曲位置"),
        tr("食指侧摆实际弯曲位置"),
        tr("中指侧摆实际弯曲位置"),
        tr("拇指尖实际弯曲位置"),
        tr("食指尖实际弯曲位置"),
        tr("中指尖实际弯曲位置"),
        tr("拇指旋转实际弯曲位置")};
    const QStringList temperature = {
        tr("1号电机温度"),
        tr("2号电机温度"),
        tr("3号电机温度"),
        tr("4号电机温度"),
        tr("5号电机温度"),
        tr("6号电机温度"),
        tr("7号电机温度"),
        tr("8号电机温度"),
        tr("9号电机温度"),
        tr("10号电机温度"),
        tr("11号电机温度"),
        tr("12号电机温度")};
    const QStringList current = {
        tr("1号电机电流"),
        tr("2号电机电流"),
        tr("3号电机电流"),
        tr("4号电机电流"),
        tr("5号电机电流"),
        tr("6号电机电流"),
        tr("7号电机电流"),
        tr("8号电机电流"),
        tr("9号电机电流"),
        tr("10号电机电流"),
        tr("11号电机电流"),
        tr("12号电机电流")};
    // Each list needs twelve entries in slot order; a name left out would shift those after it and
    // make the last access run past the end.
    for (int i = 0; i < 12; ++i) {
        line_series_target[i]->setName(target[i]);
        line_series_real[i]->setName(real[i]);
        line_series_temperature[i]->setName(temperature[i]);
        line_series_current[i]->setName(current[i]);
    }
}

void Velk_ui_mainwindow::show_torch_sensor_series_points()
{
    for (QLineSeries* s : torch_series(this)) {
        s->setPointsVisible(true);
        // Labels show the value alone; the default format would print the x coordinate as well.
        s->setPointLabelsFormat(QStringLiteral("@yPoint"));
    }
}

// Only sets how points and labels look; whether labels appear is decided in
// attach_motor_series_axes.
void Velk_ui_mainwindow::show_motor_series_points()
{
    for (QLineSeries* s : motor_series(this)) {
        s->setPointsVisible(true);
        s->setPointLabelsFormat(QStringLiteral("@yPoint"));
    }
}

// The 20 touch series followed by the 48 motor series, 68 in all. An index into the motor part is
// thus offset by 20: the current of motor 3 is at 20 + 36 + 2 = 58.
QList<QLineSeries*> Velk_ui_mainwindow::line_series_in_chart_order()
{
    return torch_series(this) + motor_series(this);
}

void Velk_ui_mainwindow::place_line_chart_legend()
{
    // All 68 names at once, in columns under the chart; the chart's own
    // one-row legend would cut every one of them short.
    line_chart->legend()->hide();
    line_chart_legend = new LineChartLegend(ui->graphicsView_line);
    // A list of QLineSeries pointers does not convert to a list of QXYSeries pointers, so the
    // entries are copied one by one.
    QList<QXYSeries*> series;
    for (QLineSeries* s : line_series_in_chart_order())
        series << s;
    line_chart_legend->set_series(series);
    // The view must already have a layout here, since the result of layout() is used unchecked.
    ui->graphicsView_line->layout()->addWidget(line_chart_legend);
}

void Velk_ui_mainwindow::keep_charts_readable()
{
    // Each chart's title, margins and axis labels and titles take their
    // part of its view, and the plot gets the rest. A view asks for what
    // leaves its plot readable; on a small window the page scrolls instead.
    //
    // The line chart's plot stays at least as high as the bar chart's least
    // height (with all 68 names, the legend under it takes much of the tab
    // in English).
    ChartView* line_view = line_chart_view;
    // The view is the context object, so the connection ends with it and the lambda never runs on
    // a deleted view. line_chart and line_chart_view must be set before this is called.
    connect(line_chart, &QChart::plotAreaChanged, line_view, [line_view](const QRectF& plot) {
        if (line_view->height() <= 0 || plot.height() <= 0)
            return;
        // What the view needs besides the plot, plus the plot's least height. A view 500 high with
        // a plot of 320.5 has 500 - 320 = 180 around it, so the minimum becomes 180 +
        // chart_min_height.
        const int least = qMax(0, line_view->height() - qFloor(plot.height())) + chart_min_height;
        // Setting a new minimum can resize the view and bring this signal again; writing only a
        // changed value lets that settle.
        if (least != line_view->minimumHeight())
            line_view->setMinimumHeight(least);
    });
    // The bar chart's plot stays wide enough for each motor's name under its
    // bars; narrower, the axis cuts them to "...".
    QChartView* bar_view = ui->graphicsView_bar;
    QBarCategoryAxis* categories = bar_axis_x;
    connect(bar_chart, &QChart::plotAreaChanged, bar_view, [bar_view, categories](const QRectF& plot) {
        // The category count is zero for a moment while retranslate_monitor_views swaps the names;
        // a width worked out then would leave no room for them.
        if (bar_view->width() <= 0 || plot.width() <= 0 || categories->count() == 0)
            return;
        const QFontMetrics metrics(categories->labelsFont());
        int widest = 0;
        for (const QString& name : categories->categories())
            widest = qMax(widest, metrics.horizontalAdvance(name));
        constexpr int name_gap = 12;
        const int around = qMax(0, bar_view->width() - qFloor(plot.width()));
        // Every category gets the width of the longest name plus the gap. With 120 around the
        // plot, twelve motors and a widest name of 50 this gives 120 + 12 * 62 = 864.
        const int least = around + categories->count() * (widest + name_gap);
        if (least != bar_view->minimumWidth())
            bar_view->setMinimumWidth(least);
    });
}

// Rewrites the texts on the existing charts and table after a language change, keeping series,
// values and axes. All the init functions must have run before.
void Velk_ui_mainwindow::retranslate_monitor_views()
{
    bar_chart->setTitle(tr("关节电机受力与关节电机电流柱状图"));
    bar_set_torque->setLabel(tr("Velk电机受力"));
    bar_set_current->setLabel(tr("Velk电机电流"));
    // append adds to what is there, so without clear the old names would stay as twelve extra
    // categories.
    bar_axis_x->clear();
    bar_axis_x->append(bar_category_texts());
    bar_axis_torque->setTitleText(tr("力/N"));
    bar_axis_current->setTitleText(tr("电流/A"));
    set_read_data_table_headers();
    // Header texts differ in length between languages, so the widths are worked out again from the
    // new labels.
    size_read_data_columns(ui->tableWidget_Read_data);
    set_torch_sensor_series_names();
    name_motor_series();
    // Whatever quantity preset titled the value axis, it goes back to the default.
    line_axis_y->setTitleText(tr("返回值"));
}
