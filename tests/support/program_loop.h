#pragma once

#include <QApplication>
#include <QTimer>

// Runs the program's own event loop until something ends it, as the program runs it, and gives its
// result. A program left without a way to end would run on: after limitMs the loop is ended with 1.
inline int RunProgramLoop(int limitMs = 20000)
{
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stuck.start(limitMs);
    return QApplication::exec();
}
