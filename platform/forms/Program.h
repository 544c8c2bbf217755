// One run of a program, from the start of main to its end.
#pragma once

#include <memory>

class QApplication;
class TApplication;

// Made first thing in main: starts the host toolkit (InitializeHost) and makes the global
// Application. When it goes, before main returns, the application frees its forms, last
// created first, while it and the toolkit are whole; then the toolkit goes. Nothing of
// ours is left for static destruction. A program inside another (a test) gives the outer
// one's Application back.
class TProgram {
public:
    TProgram(int& argc, char** argv);
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

private:
    std::unique_ptr<QApplication> FToolkit; // none when someone else started Qt
    std::unique_ptr<TApplication> FApplication;
    TApplication* FOuterApplication;
};
