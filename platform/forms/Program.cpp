#include "Program.h"

#include "Forms.h"
#include "GraphicsHost_p.h"
#include "Host.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>
#include <cstring>

namespace {
bool HasOption(int argc, char** argv, const char* option) {
    return std::any_of(argv + 1, argv + argc,
                       [option](const char* arg) { return std::strcmp(arg, option) == 0; });
}
} // namespace

TProgram::TProgram(int& argc, char** argv)
    : FToolkit(InitializeHost(argc, argv)), FOuterApplication(Application) {
    FApplication = std::make_unique<TApplication>(nullptr);
    Application = FApplication.get();
    // --desktop-colors: system colours from the desktop's palette, not the classic scheme;
    // --dark-palette: the same in a dark palette, for desktops without one.
    if (HasOption(argc, argv, "--dark-palette")) QApplication::setPalette(DarkPalette());
    if (HasOption(argc, argv, "--desktop-colors") || HasOption(argc, argv, "--dark-palette"))
        UseDesktopColors(true);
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
    UseDesktopColors(false);
    FToolkit.reset();
}
