// How the window's pages take the room they get.
//
// The form is laid out for a 1920 x 1080 screen. On a smaller one each page
// scrolls rather than squeezing its controls under their least sizes; at
// full size the pages look as the form has them.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QVector>
#include <QVBoxLayout>

#include <climits>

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
    const std::initializer_list<QWidget*> marked = {area, area->horizontalScrollBar(), area->verticalScrollBar()};
    for (QWidget* widget : marked)
        widget->setProperty("pageScroll", true);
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

// A layout item that answers for another one's sizes, and takes the place
// it is given without moving anything: a box layout of these lays a row out
// as the real one would.
class StandIn : public QLayoutItem
{
public:
    explicit StandIn(QLayoutItem* real)
        : real(real)
    {
    }
    QSize sizeHint() const override { return real->sizeHint(); }
    QSize minimumSize() const override { return real->minimumSize(); }
    QSize maximumSize() const override { return real->maximumSize(); }
    Qt::Orientations expandingDirections() const override { return real->expandingDirections(); }
    bool isEmpty() const override { return real->isEmpty(); }
    void setGeometry(const QRect& rect) override { at = rect; }
    QRect geometry() const override { return at; }

private:
    QLayoutItem* real;
    QRect at;
};

// A row of headings above columns of edits, laid out on its own with fixed
// spacers: as the page narrows or widens the columns move and the headings
// do not, and the fixed spacers make the row wider than a small page. Where
// the form's spacing keeps each heading over its column and fits the page's
// view (as at 1920 x 1080), it stands. Elsewhere each heading is centred over
// its column, and the row asks for no more width than its headings.
class HeadingsOverColumns : public QObject
{
public:
    struct Heading {
        QWidget* label;
        QList<QWidget*> column;
    };

    HeadingsOverColumns(QBoxLayout* row, QScrollArea* area, const QVector<Heading>& headings, QObject* parent)
        : QObject(parent)
        , row(row)
        , area(area)
        , frame(row->parentWidget())
        , view(area->viewport())
        , headings(headings)
    {
        for (int i = 0; i < row->count(); ++i) {
            QLayoutItem* item = row->itemAt(i);
            if (QSpacerItem* spacer = item->spacerItem()) {
                form_spacers << Spacer{spacer, spacer->sizeHint(), spacer->sizePolicy()};
                form_row.addItem(new QSpacerItem(spacer->sizeHint().width(), spacer->sizeHint().height(),
                                                 spacer->sizePolicy().horizontalPolicy(),
                                                 spacer->sizePolicy().verticalPolicy()));
            } else {
                form_row.addItem(new StandIn(item));
            }
        }
        form_row.setContentsMargins(0, 0, 0, 0);
        frame->installEventFilter(this);
        area->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The frame's layout has placed the rows by the time its events
        // reach a filter.
        const QEvent::Type type = event->type();
        if ((watched == frame && (type == QEvent::Resize || type == QEvent::LayoutRequest || type == QEvent::Show))
            || (watched == view && type == QEvent::Resize))
            place_headings();
        return false;
    }

private:
    struct Spacer {
        QSpacerItem* item;
        QSize size;
        QSizePolicy policy;
    };

    // The x span that every visible edit of the column covers, in the frame.
    QPair<int, int> column_span(const Heading& heading) const
    {
        int left = INT_MIN;
        int right = INT_MAX;
        for (QWidget* edit : heading.column) {
            if (!edit->isVisible())
                continue;
            const int x = edit->mapTo(frame, QPoint(0, 0)).x();
            left = qMax(left, x);
            right = qMin(right, x + edit->width());
        }
        return {left, right};
    }

    bool form_spacing_fits(const QRect& room)
    {
        // Wider than the view, the page scrolls: the room the row would have
        // if it fitted the view.
        const int overflow = qMax(0, area->widget()->width() - area->viewport()->width());
        form_row.setSpacing(row->spacing());
        form_row.invalidate();
        if (form_row.minimumSize().width() > room.width() - overflow)
            return false;
        form_row.setGeometry(room);
        for (const Heading& heading : headings) {
            const QRect at = form_row.itemAt(row->indexOf(heading.label))->geometry();
            const QPair<int, int> under = column_span(heading);
            if (at.left() < under.first || at.left() + at.width() > under.second)
                return false;
        }
        return true;
    }

    // The width of the spacer before each heading that centres the heading
    // over its column.
    QVector<int> centring_gaps(const QRect& room) const
    {
        const int spacing = qMax(0, row->spacing());
        QVector<int> gaps;
        int x = room.left();
        for (const Heading& heading : headings) {
            const int width = row->itemAt(row->indexOf(heading.label))->sizeHint().width();
            const QPair<int, int> under = column_span(heading);
            const int before = gaps.isEmpty() ? 0 : spacing;
            const int gap = qMax(0, under.first + (under.second - under.first - width) / 2 - x - before);
            gaps << gap;
            x += gap + before + width;
        }
        return gaps;
    }

    void place_headings()
    {
        if (!frame->isVisible() || !area)
            return;
        const QRect room = row->geometry();
        if (!room.isValid())
            return;
        // Empty: the form's spacing.
        const QVector<int> gaps = form_spacing_fits(room) ? QVector<int>() : centring_gaps(room);
        if (gaps == applied)
            return;
        applied = gaps;
        for (const Spacer& spacer : form_spacers) {
            const int height = spacer.size.height();
            const QSizePolicy::Policy across = spacer.policy.verticalPolicy();
            if (gaps.isEmpty()) {
                spacer.item->changeSize(spacer.size.width(), height, spacer.policy.horizontalPolicy(), across);
                continue;
            }
            // The spacer just before a heading sets where it stands; the row's
            // spare room goes to the others.
            int gap = -1;
            for (int k = 0; k < headings.size(); ++k)
                if (row->indexOf(headings[k].label) == row->indexOf(spacer.item) + 1)
                    gap = gaps[k];
            if (gap >= 0)
                spacer.item->changeSize(gap, height, QSizePolicy::Preferred, across);
            else
                spacer.item->changeSize(0, height, QSizePolicy::Expanding, across);
        }
        row->invalidate();
    }

    QBoxLayout* row;
    QPointer<QScrollArea> area;
    QWidget* frame;
    // Only compared with, as the window's teardown still sends its events.
    const QObject* view;
    QVector<Heading> headings;
    QVector<Spacer> form_spacers;
    // The row's items with the form's spacers, laid out to see where the
    // headings would stand.
    QHBoxLayout form_row;
    QVector<int> applied;
};

// A spacer between rows that holds the page at its own width, wider than
// any row it separates, makes the page scroll sideways onto empty margin on
// a smaller screen. Its width stays what the rows get where there is room.
void let_spacers_narrow(QLayout* column)
{
    for (int i = 0; i < column->count(); ++i) {
        QSpacerItem* spacer = column->itemAt(i)->spacerItem();
        if (!spacer || (spacer->sizePolicy().horizontalPolicy() & QSizePolicy::ShrinkFlag))
            continue;
        spacer->changeSize(spacer->sizeHint().width(), spacer->sizeHint().height(), QSizePolicy::Preferred,
                           spacer->sizePolicy().verticalPolicy());
    }
    column->invalidate();
}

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

// A label of one line with a minimum width of the form's, narrower than its
// text, is cut short where its row runs out of room (the release date and
// the update's progress in English). Its least width grows to what its text
// needs, in the language shown, so that the page scrolls instead; the form's
// minimum stays the floor. A new text is laid out through its frame's layout
// request, which comes here, or, on a page not shown, as the page shows.
class LabelsKeepTheirText : public QObject
{
public:
    LabelsKeepTheirText(const QList<QLabel*>& labels, QObject* parent)
        : QObject(parent)
    {
        for (QLabel* label : labels) {
            kept << Kept{label, label, label->parentWidget(), label->minimumWidth()};
            label->installEventFilter(this);
            if (QWidget* frame = label->parentWidget())
                frame->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::Show:
        case QEvent::Polish:
        case QEvent::StyleChange:
        case QEvent::FontChange:
            for (const Kept& k : kept)
                if ((watched == k.label_object || watched == k.frame) && k.label)
                    k.label->setMinimumWidth(qMax(k.form_minimum, k.label->minimumSizeHint().width()));
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Kept {
        QPointer<QLabel> label;
        // Only compared with, as the window's teardown still sends their events.
        const QObject* label_object;
        const QObject* frame;
        int form_minimum;
    };
    QVector<Kept> kept;
};

// A joint slider shorter than this is a bare handle that cannot be dragged.
constexpr int joint_slider_min_length = 100;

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
    let_spacers_narrow(ui->verticalLayout_12);
    auto column = [this](const char* ending) {
        QList<QWidget*> edits;
        for (QLineEdit* edit : ui->frame_3->findChildren<QLineEdit*>(QRegularExpression(QLatin1String(ending))))
            edits << edit;
        return edits;
    };
    new HeadingsOverColumns(ui->horizontalLayout_7, ui->tab_2->findChild<QScrollArea*>(),
                            {{ui->label_step, column("^lineEdit_.*_position$")},
                             {ui->label_speed, column("^lineEdit_.*_speed$")}},
                            this);
    for (QSlider* slider : ui->frame_4->findChildren<QSlider*>()) {
        if (slider->orientation() == Qt::Vertical)
            slider->setMinimumHeight(joint_slider_min_length);
        else
            slider->setMinimumWidth(joint_slider_min_length);
    }
    ui->graphicsView_bar->setMinimumHeight(chart_min_height);
    QList<QLabel*> one_line_labels;
    for (QLabel* label : ui->tabWidget->findChildren<QLabel*>())
        if (label->minimumWidth() > 0 && !label->wordWrap())
            one_line_labels << label;
    new LabelsKeepTheirText(one_line_labels, this);
    auto* keeps_text = new ButtonKeepsItsText(this);
    for (QPushButton* button : ui->tabWidget->findChildren<QPushButton*>())
        button->installEventFilter(keeps_text);
}
