// Start-up and shut-down of the host toolkit, for programs and tests.
#pragma once

#include <memory>

class QApplication;
class TApplication;

// One run of a program, made first thing in main. It starts the host application object
// (Qt's), registers the bundled and compatible fonts, sets the default font and makes the
// global Application. When it goes, before main returns, the application frees its forms,
// last created first, while it and the toolkit are whole; then the toolkit goes. Nothing
// of ours is left for static destruction.
class THost {
public:
    THost(int& argc, char** argv);
    ~THost();
    THost(const THost&) = delete;
    THost& operator=(const THost&) = delete;

private:
    std::unique_ptr<QApplication> FToolkit; // none when someone else started Qt
    std::unique_ptr<TApplication> FApplication;
    TApplication* FOuterApplication; // a host inside another one gives it back when it goes
};
