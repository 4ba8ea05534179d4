// startup_bench PROGRAM FLOOR [RUNS]: starts each program RUNS times in turn
// and prints the median wall time to a shown, idle window and the median
// peak resident memory of each, with PROGRAM's figures as a ratio of FLOOR's.
// Headless unless QT_QPA_PLATFORM or DISPLAY says otherwise.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
    double milliseconds;    // wall time
    double cpuMilliseconds; // user and system time, steadier on a busy machine
    long peakKilobytes;
};

double Milliseconds(timeval time) {
    return time.tv_sec * 1e3 + time.tv_usec / 1e3;
}

Run Start(const char* program) {
    const auto begin = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // Qt's remarks about the headless platform would drown the figures.
        if (FILE* quiet = std::freopen("/dev/null", "w", stderr); !quiet)
            _exit(126);
        execl(program, program, static_cast<char*>(nullptr));
        std::perror(program);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end cleanly\n", program);
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(end - begin).count(),
            Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime), usage.ru_maxrss};
}

template <typename T> T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench PROGRAM FLOOR [RUNS]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 31;
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const char* platform = std::getenv("QT_QPA_PLATFORM");

    Start(argv[1]); // warm the file cache for both
    Start(argv[2]);
    std::vector<double> programTimes, floorTimes, programCpu, floorCpu;
    std::vector<long> programMemory, floorMemory;
    for (int i = 0; i < runs; ++i) {
        const Run program = Start(argv[1]);
        const Run floor = Start(argv[2]);
        programTimes.push_back(program.milliseconds);
        programCpu.push_back(program.cpuMilliseconds);
        floorCpu.push_back(floor.cpuMilliseconds);
        programMemory.push_back(program.peakKilobytes);
        floorTimes.push_back(floor.milliseconds);
        floorMemory.push_back(floor.peakKilobytes);
    }
    const double time = Median(programTimes), floorTime = Median(floorTimes);
    const double cpu = Median(programCpu), floorCpuTime = Median(floorCpu);
    const long memory = Median(programMemory), floorPeak = Median(floorMemory);
    std::printf("platform %s, %d runs each, medians\n", platform ? platform : "xcb", runs);
    std::printf("start-up to an idle window: %.1f ms, bare window %.1f ms, ratio %.3f\n", time,
                floorTime, time / floorTime);
    std::printf("processor time to it:       %.1f ms, bare window %.1f ms, ratio %.3f\n", cpu,
                floorCpuTime, cpu / floorCpuTime);
    std::printf("peak resident memory:       %ld KiB, bare window %ld KiB, ratio %.3f\n", memory,
                floorPeak, static_cast<double>(memory) / static_cast<double>(floorPeak));
    return 0;
}
