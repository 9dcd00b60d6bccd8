// The bar chart of motor torque and current.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QCoreApplication>

#include "monitor/status_vectors.h"

void Velk_ui_mainwindow::timeout_bar()
{
    const QVector<int> bar_result_vector = bar_result_values(motor_torque, motor_current);
    emit send_result_torque_temperature(bar_result_vector);
}

void Velk_ui_mainwindow::get_torque_temperature_result(QVector<int> data)
{
    update_bar_chart(data);
}

void Velk_ui_mainwindow::update_bar_chart(QVector<int> result)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Every changed value makes the chart lay its bars and labels out
    // again; a value that stays is left alone.
    auto write = [](QBarSet* set, int i, double value) {
        if (set->at(i) != value)
            set->replace(i, value);
    };
    const int n = result.size();
    for (int i = 0; i < 12 && i < n; ++i)
        write(bar_set_torque, i, result[i]);
    for (int i = 0; i < 12 && 12 + i < n; ++i)
        write(bar_set_current, i, result[12 + i]);
    bar_chart->update();
}

void Velk_ui_mainwindow::on_pushButton_update_clicked()
{
    for (int i = 0; i < 12; ++i) {
        bar_set_torque->replace(i, 0.0);
        bar_set_current->replace(i, 0.0);
    }
    bar_chart->update();
}
