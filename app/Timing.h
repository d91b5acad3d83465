#pragma once
// What --timing reports: when the first frame was presented (wall clock, so
// a script can subtract its launch time) and CPU time per frame after it.

#include <time.h>

#include <cstdio>

namespace App {

inline double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Timing {
    long long firstPresentNs = 0;
    double cpuAtFirst = 0, threadAtFirst = 0, cpuAtLast = 0, threadAtLast = 0;
    long long frames = 0;
    void Presented(long long frame) {
        if (frame == 1) {
            timespec t{};
            clock_gettime(CLOCK_REALTIME, &t);
            firstPresentNs = (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
            cpuAtFirst = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            threadAtFirst = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        }
        cpuAtLast = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        threadAtLast = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        frames = frame;
    }
    void Print() const {
        const long long n = frames - 1;
        std::printf("timing: first-present-unix-ns %lld\n", firstPresentNs);
        if (n > 0)
            std::printf("timing: frames %lld cpu-ms-per-frame %.3f main-thread-ms-per-frame %.3f\n", n,
                        (cpuAtLast - cpuAtFirst) * 1000.0 / double(n), (threadAtLast - threadAtFirst) * 1000.0 / double(n));
    }
};

}  // namespace App
