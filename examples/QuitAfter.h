// The test suite starts each example with --quit-after <milliseconds>.
#pragma once

#include <QApplication>
#include <QStringList>
#include <QTimer>

inline void quitAfterRequested(QApplication& app) {
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf("--quit-after"); i >= 0 && i + 1 < args.size())
        QTimer::singleShot(args[i + 1].toInt(), &app, &QApplication::quit);
}
