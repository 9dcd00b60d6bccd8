/*
 * Starts Qt, registers the queued argument types before the window makes its connections, and
 * shows the window at the primary screen's size.
 */
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "meta_types.h"
#include "velk_ui_mainwindow.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    register_meta_types();

    Velk_ui_mainwindow window;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.resize(screen->size());
    window.show();
    return app.exec();
}
