/*
 * Decides, event by event, whether a watched slider gets to see its input. The filter swallows
 * wheel turns and the keys that would move the handle, and hands presses and double clicks to a
 * hit test that asks the slider's own style whether the pointer is on the handle. Returning true
 * stops an event before it reaches the slider, false lets it through, and objects other than
 * sliders are left alone.
 */
#include "link/slider_drag_only.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

// The slider's style option, as the slider builds it for painting and for
// its own hit tests.
QStyleOptionSlider style_option_of(const QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = slider->orientation();
    option.maximum = slider->maximum();
    option.minimum = slider->minimum();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    // Must be worked out before direction is overwritten below. A horizontal slider in a
    // right-to-left layout without inverted appearance gives false != true, so it is mirrored
    // once, through this flag, and not again through the direction.
    option.upsideDown = slider->orientation() == Qt::Horizontal
                            ? slider->invertedAppearance() != (option.direction == Qt::RightToLeft)
                            : !slider->invertedAppearance();
    option.direction = Qt::LeftToRight;
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    if (slider->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return option;
}

} // namespace

bool SliderDragOnly::press_starts_drag(const QSlider* slider, const QPoint& pos, Qt::MouseButton button)
{
    QStyle* style = slider->style();
    const auto jump_buttons = Qt::MouseButtons(style->styleHint(QStyle::SH_Slider_AbsoluteSetButtons));
    if (jump_buttons & button)
        return true;
    if (button != Qt::LeftButton)
        return false;
    const QStyleOptionSlider option = style_option_of(slider);
    return style->hitTestComplexControl(QStyle::CC_Slider, &option, pos, slider) == QStyle::SC_SliderHandle;
}

bool SliderDragOnly::key_moves_slider(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

bool SliderDragOnly::eventFilter(QObject* watched, QEvent* event)
{
    const auto* slider = qobject_cast<const QSlider*>(watched);
    if (slider == nullptr)
        return false;
    switch (event->type()) {
    case QEvent::Wheel:
        return true;
    case QEvent::KeyPress:
        return key_moves_slider(static_cast<const QKeyEvent*>(event)->key());
    case QEvent::MouseButtonPress:
    // Qt delivers the second of two quick presses as a double click, which a widget handles like a
    // press by default, so both need the same test.
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        return !press_starts_drag(slider, mouse->pos(), mouse->button());
    }
    default:
        return false;
    }
}
