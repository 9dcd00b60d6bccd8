// Every message box of the tool goes through here. The real program shows
// modal boxes; tests install a handler that records the box and answers it.
#ifndef MESSAGE_BOXES_H
#define MESSAGE_BOXES_H

#include <QMessageBox>
#include <QString>
#include <functional>

// The helpers in MessageBoxes fill this by position with braces, so a field moved or inserted here
// needs the same change in all four of them.
struct MessageBoxRequest {
    QMessageBox::Icon icon;
    QWidget* parent;
    QString title;
    QString text;
    // Flags joined with |, such as Yes | No; default_button names one of them, or NoButton.
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton default_button;
};

// Static functions only; the handler is the sole state. Its answer is returned as it is, without a
// check against the requested buttons, so a handler has to pick a button that the caller knows how
// to treat.
class MessageBoxes
{
public:
    using Handler = std::function<QMessageBox::StandardButton(const MessageBoxRequest&)>;

    static QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                   QMessageBox::StandardButton default_button = QMessageBox::NoButton);
    static QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                               QMessageBox::StandardButton default_button = QMessageBox::NoButton);
    static QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton default_button = QMessageBox::NoButton);
    // Offers Yes and No unless told otherwise, where the three calls above offer Ok alone.
    static QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                                QMessageBox::StandardButton default_button = QMessageBox::NoButton);

    // Replaces the modal box; an empty handler restores it.
    static void set_handler(Handler handler);

private:
    // The common path of the four calls above, and the one place where handler or real box is
    // chosen.
    static QMessageBox::StandardButton show(const MessageBoxRequest& request);
};

#endif
