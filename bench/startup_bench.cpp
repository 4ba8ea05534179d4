// SPDX-License-Identifier: GPL-3.0-or-later
// startup_bench PROGRAM FLOOR [RUNS]: the start-up of PROGRAM against FLOOR,
// a bare Qt window, each to its first idle turn of the event loop,
// offscreen, in the ru_RU.UTF-8 locale.
//
// Processor instructions, counted under valgrind's callgrind from the
// process's first instruction: the count repeats to about 0.1 % whatever
// else the machine is doing, where wall time on a shared machine does not.
// Counted twice: as the offscreen platform leaves the window, unpainted, and
// with the window painted once at that turn. Alongside, the median peak
// resident memory of RUNS plain runs of each.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs the command with its standard error silenced; the peak resident
// memory of the process, KiB.
long Run(const std::vector<std::string>& command) {
    const pid_t child = fork();
    if (child == 0) {
        if (!std::freopen("/dev/null", "w", stderr))
            _exit(126);
        std::vector<char*> arguments;
        for (const std::string& word : command)
            arguments.push_back(const_cast<char*>(word.c_str()));
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end cleanly (status %d)\n", command.back().c_str(),
                     status);
        std::exit(1);
    }
    return usage.ru_maxrss;
}

// Instructions from the first to the last, as callgrind counts them.
long long Instructions(const std::string& program, bool paint) {
    const std::string profile = "/tmp/kvarnelis-startup-" + std::to_string(getpid()) + ".callgrind";
    std::vector<std::string> command{"valgrind", "--tool=callgrind",
                                     "--callgrind-out-file=" + profile, program};
    if (paint)
        command.push_back("--paint");
    Run(command);
    std::ifstream in(profile);
    long long count = -1;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("summary: ", 0) == 0)
            count = std::stoll(line.substr(9));
    }
    std::remove(profile.c_str());
    if (count < 0) {
        std::fprintf(stderr, "no instruction count for %s; is valgrind installed?\n",
                     program.c_str());
        std::exit(1);
    }
    return count;
}

long Median(std::vector<long> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench PROGRAM FLOOR [RUNS]\n");
        return 2;
    }
    const std::string program = argv[1], floor = argv[2];
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LANG", "ru_RU.UTF-8", 1);
    unsetenv("LC_ALL");

    struct Count {
        const char* what;
        long long program;
        long long floor;
    };
    const Count counts[] = {
        {"to the first idle turn:       ", Instructions(program, false),
         Instructions(floor, false)},
        {"with the window painted there:", Instructions(program, true), Instructions(floor, true)},
    };

    std::vector<long> memory, floorMemory;
    for (int i = 0; i < runs; ++i) {
        memory.push_back(Run({program}));
        floorMemory.push_back(Run({floor}));
    }
    const long peak = Median(memory), floorPeak = Median(floorMemory);

    std::printf("start-up, offscreen, ru_RU.UTF-8\n");
    for (const Count& count : counts) {
        std::printf("instructions %s %.1f M, bare window %.1f M, ratio %.3f\n", count.what,
                    count.program / 1e6, count.floor / 1e6,
                    static_cast<double>(count.program) / static_cast<double>(count.floor));
    }
    std::printf("peak resident memory to the first idle turn: %.1f MiB, bare window %.1f MiB, "
                "ratio %.3f (medians of %d runs)\n",
                peak / 1024.0, floorPeak / 1024.0,
                static_cast<double>(peak) / static_cast<double>(floorPeak), runs);
    return 0;
}
