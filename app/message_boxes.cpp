/*
 * Turns each of the four calls into a MessageBoxRequest that differs in its icon and hands it to
 * show, which asks the installed handler or else runs a modal box. The handler is one per process
 * and is looked up at each call, so set_handler counts from the next box on.
 */
#include "message_boxes.h"

namespace {
MessageBoxes::Handler& current_handler()
{
    static MessageBoxes::Handler handler;
    return handler;
}
}

void MessageBoxes::set_handler(Handler handler)
{
    current_handler() = std::move(handler);
}

QMessageBox::StandardButton MessageBoxes::show(const MessageBoxRequest& request)
{
    if (current_handler())
        return current_handler()(request);
    QMessageBox box(request.icon, request.title, request.text, request.buttons, request.parent);
    // With NoButton no default is set here, and Qt picks one itself.
    box.setDefaultButton(request.default_button);
    // exec blocks until the box is answered and returns the value of the standard button, which is
    // why the cast holds. With a lone Ok button, closing the box or pressing Escape also answers
    // Ok.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton MessageBoxes::information(QWidget* parent, const QString& title, const QString& text,
                                                      QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton default_button)
{
    return show({QMessageBox::Information, parent, title, text, buttons, default_button});
}

QMessageBox::StandardButton MessageBoxes::warning(QWidget* parent, const QString& title, const QString& text,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::StandardButton default_button)
{
    return show({QMessageBox::Warning, parent, title, text, buttons, default_button});
}

QMessageBox::StandardButton MessageBoxes::critical(QWidget* parent, const QString& title, const QString& text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton default_button)
{
    return show({QMessageBox::Critical, parent, title, text, buttons, default_button});
}

QMessageBox::StandardButton MessageBoxes::question(QWidget* parent, const QString& title, const QString& text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton default_button)
{
    return show({QMessageBox::Question, parent, title, text, buttons, default_button});
}
