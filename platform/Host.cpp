/*
 * Creates Qt's application object unless the process already has one.
 */
#include "Host.h"

#include <QApplication>

void InitializeHost(int& argc, char** argv)
{
    if (QApplication::instance())
        return;
    new QApplication(argc, argv);
}
