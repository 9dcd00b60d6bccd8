// The window's dark style.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::load_style_sheet_3()
{
}

void Velk_ui_mainwindow::set_tab_bar_style()
{
}
