#include "Program.h"

#include "Forms.h"
#include "Host.h"

#include <QApplication>

TProgram::TProgram(int& argc, char** argv)
    : FToolkit(InitializeHost(argc, argv)), FOuterApplication(Application) {
    FApplication = std::make_unique<TApplication>(nullptr);
    Application = FApplication.get();
}

TProgram::~TProgram() {
    // What waits for the event loop (windows freed under Qt's delivery, released forms)
    // goes while everything it refers to is whole.
    if (FToolkit) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Application stays set while the application frees its forms: their handlers may ask.
    FApplication.reset();
    Application = FOuterApplication;
    FToolkit.reset();
}
