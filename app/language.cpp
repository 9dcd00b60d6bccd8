// Switching the window between Chinese and English.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

void Velk_ui_mainwindow::switchToChinese()
{
}

void Velk_ui_mainwindow::switchToEnglish()
{
}

void Velk_ui_mainwindow::apply_chinese_language()
{
}

void Velk_ui_mainwindow::apply_english_language()
{
}
