// Keeps the joint sliders showing what the hand was sent.
//
// A slider sends its goal when its handle is released after a drag. The
// other ways a slider can move (the mouse wheel, the arrow, page and home/end
// keys, a click on the groove beside the handle) would move the handle and
// change its value without a release, so nothing would go out: the slider
// would show a goal the hand never got, the action table could copy it, and
// the next release of any slider would send it along in the all-joint frame.
// This filter takes those events away from the sliders it is installed on;
// a press on the handle, and a press with a button the style makes jump the
// handle to the pointer, still start a drag that ends in a release.
#ifndef SLIDER_DRAG_ONLY_H
#define SLIDER_DRAG_ONLY_H

#include <QObject>

class QSlider;

class SliderDragOnly : public QObject
{
public:
    explicit SliderDragOnly(QObject* parent = nullptr) : QObject(parent) {}

    // Whether a press at `pos` (widget coordinates) with `button` starts a
    // drag of `slider`'s handle.
    static bool press_starts_drag(const QSlider* slider, const QPoint& pos, Qt::MouseButton button);
    // Whether `key` moves a slider that has the focus.
    static bool key_moves_slider(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

#endif
