// How the window's pages take the room they get.
//
// The form is laid out for a 1920 x 1080 screen. On a smaller one each page
// scrolls rather than squeezing its controls under their least sizes; at
// full size the pages look as the form has them.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Below the size the form is laid out for, a page scrolls rather than
// squeezing its controls under their minimum sizes: the page's own layout,
// with everything it holds, moves onto a widget inside a scroll area that
// fills the page. At full size the area shows no scroll bar and the layout
// gets the page's whole rectangle, as before.
QScrollArea* scroll_page_contents(QWidget* page)
{
    auto* contents = new QWidget;
    contents->setLayout(page->layout());
    auto* area = new QScrollArea(page);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(contents);
    // The page's background shows through, as it did without the area.
    contents->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    // The window's style sheet draws these scroll bars, and only these, in
    // its own colours.
    for (QWidget* marked : std::initializer_list<QWidget*>{area, area->horizontalScrollBar(), area->verticalScrollBar()})
        marked->setProperty("pageScroll", true);
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(area);
    return area;
}

// The joint tab is wider than a small screen, and its view then shows part
// of it. What the operator needs first is the button block beside the
// identity labels: recover and error reset, the e-stop, disconnect and
// connect with the link state. As the window opens or changes size, the view
// moves the least it must to show that block whole (at full size it is in
// view and nothing moves). Nothing else moves it: tab switches, language
// switches, the table layouts and status texts leave it where the operator
// put it. A change of size while another tab is shown is caught up with the
// next time the tab shows.
class OpensOnButtonBlock : public QObject
{
public:
    OpensOnButtonBlock(QScrollArea* area, const QList<QWidget*>& block, QObject* parent)
        : QObject(parent)
        , area(area)
        , page(area->parentWidget())
        , window(area->window())
    {
        for (QWidget* widget : block)
            this->block << widget;
        area->parentWidget()->installEventFilter(this);
        area->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window && event->type() == QEvent::Resize) {
            placement_due = true;
            place_soon();
        } else if (watched == page && event->type() == QEvent::Show && placement_due) {
            place_soon();
        }
        return false;
    }

private:
    // Once the change at hand has been laid out.
    void place_soon()
    {
        if (queued)
            return;
        queued = true;
        QTimer::singleShot(0, this, [this] {
            queued = false;
            place();
        });
    }

    void place()
    {
        if (!area || !area->isVisible())
            return;
        // Layout requests still queued would move the block after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QRect shown;
        for (const QPointer<QWidget>& widget : block)
            if (widget && widget->isVisible())
                shown |= QRect(widget->mapTo(area->widget(), QPoint(0, 0)), widget->size());
        if (shown.isEmpty())
            return;
        shown.adjust(-margin, -margin, margin, margin);
        const QPoint centre = shown.center();
        area->ensureVisible(centre.x(), centre.y(), shown.width() / 2, shown.height() / 2);
        placement_due = false;
    }

    static constexpr int margin = 6;
    QPointer<QScrollArea> area;
    QList<QPointer<QWidget>> block;
    // Only compared with: the window's teardown still sends their events
    // here while it destroys them.
    const QObject* page;
    const QObject* window;
    // The window has opened or changed size since the view was placed.
    bool placement_due = true;
    bool queued = false;
};

// The window's style sheet gives every push button an explicit minimum width
// (its min-width with padding and border), which a layout then takes in place
// of what the button's text needs: short of room, a longer text is cut.
// Dropping that minimum each time the sheet is applied leaves the button its
// size hint, in the language shown, as the least it gets; the hint itself
// keeps the sheet's min-width.
class ButtonKeepsItsText : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
            static_cast<QWidget*>(watched)->setMinimumWidth(0);
        return false;
    }
};

// A joint slider shorter than this is a bare handle that cannot be dragged.
constexpr int joint_slider_min_length = 100;
// Below this the bar chart elides its axis labels to "...".
constexpr int bar_chart_min_height = 300;

} // namespace

void Velk_ui_mainwindow::lay_out_pages()
{
    for (int page = 0; page < ui->tabWidget->count(); ++page) {
        QScrollArea* area = scroll_page_contents(ui->tabWidget->widget(page));
        if (ui->tabWidget->widget(page) == ui->tab_1)
            new OpensOnButtonBlock(area,
                                   {ui->pushButton_recorver_initpos, ui->pushButton_error_reset,
                                    ui->pushButton_sensor_calibration, ui->pushButton_scram_stop,
                                    ui->pushButton_disconnect, ui->pushButton_test, ui->pushButton_connect,
                                    ui->label_connect_state},
                                   this);
    }
    for (QSlider* slider : ui->frame_4->findChildren<QSlider*>()) {
        if (slider->orientation() == Qt::Vertical)
            slider->setMinimumHeight(joint_slider_min_length);
        else
            slider->setMinimumWidth(joint_slider_min_length);
    }
    ui->graphicsView_bar->setMinimumHeight(bar_chart_min_height);
    auto* keeps_text = new ButtonKeepsItsText(this);
    for (QPushButton* button : ui->tabWidget->findChildren<QPushButton*>())
        button->installEventFilter(keeps_text);
}
