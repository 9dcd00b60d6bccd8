#include "monitor/data_table_cells.h"

#include "monitor/finger_pair_estimate.h"

namespace {
// (row, column, element of the snapshot) for the cells that show one value.
struct Single {
    int row;
    int column;
    int element;
};
constexpr Single single_motor_cells[] = {
    {0, 0, 11}, // thumb root: motor 12
    {1, 0, 4},  // thumb swing: motor 5
    {2, 0, 10}, // thumb tip: motor 11
    {3, 0, 5},  // thumb rotation: motor 6
    {2, 1, 6},  // index tip: motor 7
    {2, 2, 7},  // middle tip: motor 8
    {0, 3, 8},  // ring root: motor 9
    {0, 4, 9},  // little root: motor 10
};
}

QVector<DataTableCell> data_table_cells(const QVector<int>& v)
{
    QVector<DataTableCell> cells;
    cells.reserve(72);
    const int n = v.size();
    auto put = [&](int row, int column, int element) {
        if (element < n)
            cells.append({row, column, v[element]});
    };

    for (const Single& s : single_motor_cells)
        put(s.row, s.column, s.element);

    // Index (motors 1, 2) and middle (motors 3, 4): root and swing from the pair.
    for (int finger = 1; finger <= 2; ++finger) {
        const int first = 2 * (finger - 1);
        if (first + 1 < n) {
            cells.append({0, finger, finger_pair_root(v[first], v[first + 1])});
            cells.append({1, finger, finger_pair_swing(v[first], v[first + 1])});
        }
    }

    // Fingertips: quad f at 48 + 4f = online, normal, tangential, direction.
    for (int f = 0; f < 5; ++f) {
        put(4, f, 49 + 4 * f);
        put(5, f, 50 + 4 * f);
        put(6, f, 51 + 4 * f);
        put(7, f, 48 + 4 * f);
    }

    for (int k = 0; k < 6; ++k) {
        put(8, k, 36 + k);
        put(9, k, 42 + k);
        put(10, k, 12 + k);
        put(11, k, 18 + k);
        put(12, k, 24 + k);
        put(13, k, 30 + k);
    }
    return cells;
}

QString data_table_cell_text(int value)
{
    return QString::number(static_cast<double>(value), 'f', 0);
}
