// Building the bar chart, the line-chart series and the data table.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QHeaderView>

namespace {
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

QList<QLineSeries*> motor_series(Velk_ui_mainwindow* w)
{
    QList<QLineSeries*> all;
    for (QLineSeries** family : {w->line_series_target, w->line_series_real, w->line_series_temperature,
                                 w->line_series_current})
        for (int i = 0; i < 12; ++i)
            all << family[i];
    return all;
}
}

void Velk_ui_mainwindow::init_read_data_table()
{
    ui->tableWidget_Read_data->setRowCount(14);
    ui->tableWidget_Read_data->setColumnCount(6);
    read_data_table_h_headers.clear();
    read_data_table_v_headers.clear();
    for (int c = 0; c < 6; ++c)
        read_data_table_h_headers << QString();
    for (int r = 0; r < 14; ++r)
        read_data_table_v_headers << QString();
    ui->tableWidget_Read_data->setHorizontalHeaderLabels(read_data_table_h_headers);
    ui->tableWidget_Read_data->setVerticalHeaderLabels(read_data_table_v_headers);
    for (int c = 0; c < 5; ++c)
        ui->tableWidget_Read_data->setColumnWidth(c, 108);
    for (int r = 0; r < 4; ++r)
        ui->tableWidget_Read_data->setRowHeight(r, 40);
    ui->tableWidget_Read_data->setShowGrid(true);
    ui->tableWidget_Read_data->horizontalHeader()->setStretchLastSection(true);
    ui->tableWidget_Read_data->verticalHeader()->setStretchLastSection(true);
}

void Velk_ui_mainwindow::init_bar_chart()
{
    bar_set_torque = new QBarSet(tr("Velk电机受力"));
    bar_set_current = new QBarSet(tr("Velk电机电流"));
    bar_series_torque = new QBarSeries;
    bar_series_current = new QBarSeries;
    bar_axis_x = new QBarCategoryAxis;
    bar_chart = new QChart;
    bar_chart->setTitle(tr("关节电机受力与关节电机电流柱状图"));
    bar_chart->setAnimationOptions(QChart::SeriesAnimations);
    bar_chart_view = new QChartView(bar_chart);
    bar_chart_view->setRenderHint(QPainter::Antialiasing);
    ui->graphicsView_bar->setChart(bar_chart);
}

void Velk_ui_mainwindow::init_bar_series()
{
    bar_series_torque->setLabelsVisible(true);
    bar_series_current->setLabelsVisible(true);
    bar_series_torque->append(bar_set_torque);
    bar_series_current->append(bar_set_current);
    bar_chart->addSeries(bar_series_torque);
}

void Velk_ui_mainwindow::init_bar_chart_axes()
{
    bar_axis_x = new QBarCategoryAxis;
    const QStringList categories = {
        tr("1号电机"),
        tr("2号电机"),
        tr("3号电机"),
        tr("4号电机"),
        tr("5号电机"),
        tr("6号电机"),
        tr("7号电机"),
        tr("8号电机"),
        tr("9号电机"),
        tr("10号电机"),
        tr("11号电机"),
        tr("12号电机")};
    bar_axis_x->append(categories);
    bar_axis_joint = new QValueAxis;
    bar_axis_torque = new QValueAxis;
    bar_axis_torque->setTitleText(tr("力/N"));
    bar_axis_torque->setTickCount(10);
    bar_axis_current = new QValueAxis;
    bar_axis_current->setTitleText(tr("电流/A"));
    bar_axis_current->setTickCount(10);
    bar_chart->addAxis(bar_axis_x, Qt::AlignBottom);
    bar_chart->addAxis(bar_axis_torque, Qt::AlignLeft);
    bar_chart->addAxis(bar_axis_current, Qt::AlignRight);
    bar_series_torque->attachAxis(bar_axis_x);
    bar_series_torque->attachAxis(bar_axis_torque);
}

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

void Velk_ui_mainwindow::create_motor_series()
{
    for (int i = 0; i < 12; ++i) {
        line_series_target[i] = new QLineSeries(this);
        line_series_real[i] = new QLineSeries(this);
        line_series_temperature[i] = new QLineSeries(this);
        line_series_current[i] = new QLineSeries(this);
    }
}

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

void Velk_ui_mainwindow::attach_torch_sensor_series_axes()
{
    for (QLineSeries* s : torch_series(this)) {
        s->attachAxis(line_axis_x);
        s->attachAxis(line_axis_y);
    }
}

void Velk_ui_mainwindow::attach_motor_series_axes()
{
    for (QLineSeries* s : motor_series(this)) {
        s->attachAxis(line_axis_x);
        s->attachAxis(line_axis_y);
    }
}

void Velk_ui_mainwindow::name_torch_sensor_series()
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
        s->setPointLabelsVisible(true);
        s->setPointLabelsFormat(QStringLiteral("@yPoint"));
    }
}

void Velk_ui_mainwindow::show_motor_series_points()
{
    for (QLineSeries* s : motor_series(this)) {
        s->setPointLabelsVisible(true);
        s->setPointLabelsFormat(QStringLiteral("@yPoint"));
    }
}
