// The window's dark style.
//
// One sheet on the main window reaches every widget of the form and every
// child created later; the tab widget gets one more rule of its own that
// centres its tab bar. Where two rules match equally, the later one wins, so
// the order below matters (a pressed button under the mouse keeps the hover
// colour, a hovered selected cell is drawn as hovered, and a disabled button,
// check box or slider as disabled, in muted greys). Labels have no disabled
// look: they keep their frame whatever the state of the controls beside them.
// The pages' own scroll bars (marked pageScroll, app/page_layout.cpp) are drawn
// in the same dark colours, the bars of tables and lists inside a page as the
// platform draws them.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QTabWidget>

namespace {

// Raw string, so the quotes in pageScroll="true" and the parentheses of the gradients need no
// escaping; the text ends only at the delimiter )css". The Chinese comments are part of the string
// and are skipped by Qt's style sheet parser. Rules merge property by property: a pressed button
// under the mouse takes its background #6B6B6B from the hover rule, yet keeps the border #424242
// of the pressed rule, since hover sets no border colour. Sizes add up around the content: a
// button's min-width of 80 px becomes 80 + 2 * 16 padding + 2 * 1 border = 114 px on screen.
const char window_style_sheet[] = R"css(
/* 主窗口：深色背景，白色文字 */
QMainWindow {
    background-color: #1A1A1A;
    color: #FFFFFF;
}

/* 中央区域：绿色圆角边框，左深右浅的渐变底色 */
QWidget#centralwidget {
    border: 2px solid #4CAF50;
    border-radius: 12px;
    background: qlineargradient(x1:0 y1:0, x2:1 y2:0, stop:0 #263238, stop:1 #1A1A1A);
}

/* 按钮：灰色圆角 */
QPushButton {
    border: 1px solid #4A4A4A;
    padding: 8px 16px;
    background-color: #5D5D5D;
    color: #FFFFFF;
    border-radius: 15px;
    min-width: 80px;
}

/* 按下时变暗；写在悬停之前，按下且悬停时以悬停为准 */
QPushButton:pressed {
    border-color: #424242;
    background-color: #424242;
}

/* 鼠标悬停时变亮 */
QPushButton:hover {
    background-color: #6B6B6B;
}

/* 禁用的按钮：底色更暗，文字灰色；写在悬停之后，禁用时以禁用为准 */
QPushButton:disabled {
    border-color: #3A3A3A;
    background-color: #383838;
    color: #7A7A7A;
}

/* 水平滑条：凹槽 */
QSlider::groove:horizontal {
    height: 8px;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #333333, stop:1 #444444);
    border-radius: 4px;
}

/* 水平滑条：绿色圆形滑块 */
QSlider::handle:horizontal {
    width: 20px;
    height: 20px;
    background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #4CAF50, stop:1 #45A049);
    border: 2px solid #FFFFFF;
    border-radius: 10px;
    margin: -6px 0;
}

/* 水平滑块悬停时变为浅绿 */
QSlider::handle:horizontal:hover {
    background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #66BB6A, stop:1 #4CAF50);
}

/* 水平滑条：滑块左侧已走过的部分为绿色 */
QSlider::sub-page:horizontal {
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #4CAF50, stop:1 #45A049);
    border-radius: 4px;
}

/* 水平滑条：滑块右侧为灰色 */
QSlider::add-page:horizontal {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #333333, stop:1 #444444);
    border-radius: 4px;
}

/* 竖直滑条：凹槽 */
QSlider::groove:vertical {
    width: 8px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #333333, stop:1 #444444);
    border-radius: 4px;
    margin: 2px 0;
}

/* 竖直滑条：蓝色圆形滑块 */
QSlider::handle:vertical {
    width: 20px;
    height: 20px;
    background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #2196F3, stop:1 #1976D2);
    border: 2px solid #FFFFFF;
    border-radius: 10px;
    margin: -4px -4px;
}

/* 竖直滑块悬停时变为浅绿 */
QSlider::handle:vertical:hover {
    background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #66BB6A, stop:1 #4CAF50);
}

/* 竖直滑条：滑块下方为蓝色 */
QSlider::add-page:vertical {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2196F3, stop:1 #1976D2);
    border-radius: 4px;
    margin: 4px 0;
}

/* 竖直滑条：滑块上方为灰色 */
QSlider::sub-page:vertical {
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #333333, stop:1 #444444);
    border-radius: 4px;
    margin: 4px 0;
}

/* 禁用的滑条：滑块与走过的部分变灰 */
QSlider::handle:horizontal:disabled, QSlider::handle:vertical:disabled {
    background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 #6B6B6B, stop:1 #5D5D5D);
    border: 2px solid #7A7A7A;
}

QSlider::sub-page:horizontal:disabled, QSlider::add-page:vertical:disabled {
    background: #4A4A4A;
}

/* 选项卡页面区域 */
QTabWidget::pane {
    border: 0px solid #C4C4C3;
    background-color: #1A1A1A;
}

/* 选项卡栏居中 */
QTabWidget::tab-bar {
    alignment: center;
}

/* 选项卡：灰色渐变，绿色边框 */
QTabBar::tab {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #333333, stop:1 #444444);
    border: 1px solid #4CAF50;
    border-bottom-color: #C2C7CB;
    border-top-left-radius: 4px;
    border-top-right-radius: 4px;
    min-width: 80px;
    padding: 5px;
    color: #FFFFFF;
}

/* 选中或悬停的选项卡为绿色 */
QTabBar::tab:selected, QTabBar::tab:hover {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4CAF50, stop:1 #45A049);
}

/* 选中的选项卡 */
QTabBar::tab:selected {
    border-color: #45A049;
    border-bottom-color: #C2C7CB;
}

/* 未选中的选项卡略低一些 */
QTabBar::tab:!selected {
    margin-top: 3px;
}

/* 标签：深蓝灰底色，蓝色边框，粗体白字 */
QLabel {
    background-color: #37474F;
    border: 1px solid #2196F3;
    border-radius: 4px;
    padding: 8px;
    margin: 10px;
    font-weight: bold;
    color: white;
}

/* 表格 */
QTableWidget {
    background-color: #333333;
    border: 1px solid #444444;
    gridline-color: #444444;
    color: #FFFFFF;
}

/* 表头 */
QHeaderView::section {
    background-color: #5D5D5D;
    color: #FFFFFF;
    padding: 4px;
    border: 1px solid #4A4A4A;
    font-weight: bold;
}

/* 表头悬停 */
QHeaderView::section:hover {
    background-color: #6B6B6B;
}

/* 表头按下 */
QHeaderView::section:pressed {
    background-color: #424242;
}

/* 单元格 */
QTableWidget::item {
    padding: 5px;
    border-right: 1px solid #444444;
    border-bottom: 1px solid #444444;
    font-weight: bold;
}

/* 隔行底色 */
QTableWidget::item:alternate {
    background-color: #2E2E2E;
}

/* 选中的单元格：浅绿底黑字；写在悬停之前，选中且悬停时以悬停为准 */
QTableWidget::item:selected {
    background-color: #66BB6A;
    color: #000000;
}

/* 悬停的单元格 */
QTableWidget::item:hover {
    background-color: #555555;
}

/* 复选框：文字始终为白色 */
QCheckBox {
    color: #FFFFFF !important;
}

QCheckBox:hover, QCheckBox:focus, QCheckBox:checked {
    color: #FFFFFF;
}

/* 禁用的复选框：文字灰色 */
QCheckBox:disabled {
    color: #7A7A7A;
}

/* 禁用的输入框：深色底，灰色文字 */
QLineEdit:disabled {
    background-color: #2E2E2E;
    color: #7A7A7A;
}

/* 页面滚动条：深色凹槽上的绿色滑块，看得出视图在页面中的位置 */
QScrollBar[pageScroll="true"] {
    background: #333333;
    border: none;
    margin: 0px;
}

QScrollBar[pageScroll="true"]:horizontal {
    height: 14px;
}

QScrollBar[pageScroll="true"]:vertical {
    width: 14px;
}

QScrollBar[pageScroll="true"]::handle {
    background: #4CAF50;
    border: 1px solid #45A049;
    border-radius: 5px;
    margin: 2px;
}

QScrollBar[pageScroll="true"]::handle:horizontal {
    min-width: 40px;
}

QScrollBar[pageScroll="true"]::handle:vertical {
    min-height: 40px;
}

/* 悬停时变亮，按住时变暗 */
QScrollBar[pageScroll="true"]::handle:hover {
    background: #66BB6A;
}

QScrollBar[pageScroll="true"]::handle:pressed {
    background: #45A049;
}

/* 没有箭头按钮：拖动滑块、点击凹槽或滚动滚轮 */
QScrollBar[pageScroll="true"]::add-line, QScrollBar[pageScroll="true"]::sub-line {
    width: 0px;
    height: 0px;
    border: none;
    background: none;
}

QScrollBar[pageScroll="true"]::add-page, QScrollBar[pageScroll="true"]::sub-page {
    background: none;
}

/* 两条滚动条相交的角落与窗口同色 */
QScrollArea[pageScroll="true"]::corner {
    background: #1A1A1A;
}
)css";

// Names the same alignment as the QTabWidget::tab-bar rule in the window's sheet. A widget's own
// sheet takes precedence over one inherited from its parent, whatever the selectors, so once this
// one is set, a new alignment has to be written here; changing it in the window's sheet alone
// leaves the bar centred.
const char tab_bar_style_sheet[] = "QTabWidget::tab-bar { alignment: center;}";

} // namespace

// Qt keeps one sheet per widget, so this replaces whatever sheet the window had, while sheets set
// on children, such as the tab widget's, stay and are combined with it. Applying it styles the
// existing children again and sends them StyleChange events; the filters that lay_out_pages
// installs answer these by dropping the buttons' explicit minimum width and measuring the labels
// anew. The pageScroll selectors are matched when a widget is styled, so a bar marked after that
// needs to be styled again before it takes on these colours.
void Velk_ui_mainwindow::load_style_sheet_3()
{
    // The array goes in as a null-terminated char pointer, and its non-ASCII comments are decoded
    // as UTF-8, so this source has to stay in that encoding. Qt parses the sheet as a whole: a
    // syntax error in one rule makes it print a warning and drop the entire sheet, not just that
    // rule.
    setStyleSheet(QString::fromUtf8(window_style_sheet));
}

// Needs the form to be set up first, as it reaches the tab widget through ui. It can run before or
// after load_style_sheet_3, because the two sheets sit on different widgets and neither call
// overwrites the other's.
void Velk_ui_mainwindow::set_tab_bar_style()
{
    // Replaces any sheet the tab widget already carries, so further rules for it belong in the
    // same string, not in a second call. The pages are children of the tab widget and are styled
    // again too, which brings the buttons' StyleChange filter into play once more.
    ui->tabWidget->setStyleSheet(QString::fromUtf8(tab_bar_style_sheet));
}
