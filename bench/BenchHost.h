// The entry point of every benchmark program: the registered benchmarks on an initialised
// host.
#pragma once

#include "Program.h"

#include <benchmark/benchmark.h>

#include <functional>

// release runs while Qt is still up: windows destroyed later, during static destruction,
// would outlive Qt's own statics.
inline int RunBenchmarksOnHost(int argc, char** argv, const std::function<void()>& release = {}) {
    TProgram program(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (release) release();
    benchmark::Shutdown();
    return 0;
}
