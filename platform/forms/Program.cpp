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
    // Application stays set while the application frees its forms: their handlers may ask.
    FApplication.reset();
    Application = FOuterApplication;
    FToolkit.reset();
}
