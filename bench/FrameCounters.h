// Per-frame counters that see every thread of the process: Qt's raster engine may hand
// parts of a fill to its thread pool, and the calling thread's CPU time alone hides that.
#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <cstdint>

class TFrameCounters {
public:
    TFrameCounters() { Read(FStart); }

    // Adds per-frame averages to state: CPU time of all threads and of the other threads
    // than this one (the pool's share), and the context switches, voluntary ones apart
    // (a paint waiting for the pool switches voluntarily).
    void Report(benchmark::State& state) const {
        TSample end;
        Read(end);
        const auto perFrame = benchmark::Counter::kAvgIterations;
        const double processUs = (end.ProcessNs - FStart.ProcessNs) / 1000.0;
        const double threadUs = (end.ThreadNs - FStart.ThreadNs) / 1000.0;
        state.counters["cpu_all_us"] = benchmark::Counter(processUs, perFrame);
        state.counters["cpu_workers_us"] = benchmark::Counter(processUs - threadUs, perFrame);
        state.counters["csw"] = benchmark::Counter(
            double(end.Voluntary + end.Involuntary - FStart.Voluntary - FStart.Involuntary),
            perFrame);
        state.counters["csw_vol"] =
            benchmark::Counter(double(end.Voluntary - FStart.Voluntary), perFrame);
    }

private:
    struct TSample {
        int64_t ProcessNs = 0, ThreadNs = 0;
        long Voluntary = 0, Involuntary = 0;
    };

    static int64_t Nanoseconds(clockid_t clock) {
        timespec ts{};
        clock_gettime(clock, &ts);
        return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    static void Read(TSample& sample) {
        sample.ProcessNs = Nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
        sample.ThreadNs = Nanoseconds(CLOCK_THREAD_CPUTIME_ID);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        sample.Voluntary = usage.ru_nvcsw;
        sample.Involuntary = usage.ru_nivcsw;
    }

    TSample FStart;
};
