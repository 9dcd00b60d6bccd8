// How the window's pages take the room they get.
//
// The form is laid out for a 1920 x 1080 screen. On a smaller one each page
// scrolls rather than squeezing its controls under their least sizes; at
// full size the pages look as the form has them.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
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
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(area);
    return area;
}

// Narrower than the joint tab, the tab scrolls sideways as well, and the
// e-stop, in the button block beside the identity labels, lies beyond the
// right edge of the tab's view. Each time the tab is shown, its view changes
// size, or the language or the slider layout changes, the view moves the
// least it must to show the e-stop whole; where it is in view already, as at
// full size, nothing moves.
class KeepsInView : public QObject
{
public:
    KeepsInView(QScrollArea* area, QWidget* target, QObject* parent)
        : QObject(parent)
        , area(area)
        , target(target)
        , page(area->parentWidget())
        , view(area->viewport())
    {
        area->parentWidget()->installEventFilter(this);
        area->viewport()->installEventFilter(this);
    }

    // Once the change at hand has been laid out.
    void bring_into_view_soon()
    {
        if (pending)
            return;
        pending = true;
        QTimer::singleShot(0, this, [this] {
            pending = false;
            bring_into_view();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A change of translator reaches the page as a queued event, and
        // the new texts are laid out only then.
        if ((watched == page && (event->type() == QEvent::Show || event->type() == QEvent::LanguageChange))
            || (watched == view && event->type() == QEvent::Resize))
            bring_into_view_soon();
        return false;
    }

private:
    void bring_into_view()
    {
        if (!area || !target || !target->isVisible())
            return;
        // Layout requests still queued would move the target after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        area->ensureWidgetVisible(target, margin, margin);
    }

    static constexpr int margin = 6;
    QPointer<QScrollArea> area;
    QPointer<QWidget> target;
    // Only compared with: the window's teardown still sends their events
    // here while it destroys them.
    const QObject* page;
    const QObject* view;
    bool pending = false;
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
        if (ui->tabWidget->widget(page) == ui->tab_1) {
            auto* stop_in_view = new KeepsInView(area, ui->pushButton_scram_stop, this);
            const auto bring = [stop_in_view] { stop_in_view->bring_into_view_soon(); };
            for (QCheckBox* layout : {ui->checkBox_start_to_calibrate, ui->checkBox_single_motor_model})
                connect(layout, &QCheckBox::toggled, stop_in_view, bring);
        }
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
