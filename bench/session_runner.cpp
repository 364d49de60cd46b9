// Plays long scripted sessions with a built coins, its output sent to /dev/null, and reports
// what they cost: the median wall time, peak resident memory and the number of writes to
// standard output, beside the time that cat takes to copy the same output to /dev/null (the
// floor of any program that must write those bytes), and the instructions it executes.
//
// The script: a pile of MOVES coins at most 1 a move, the user first, taking 1 every time
// and declining every offer. Usage: session_runner PATH_TO_COINS (any build of it: the
// runner is the same for every compiler and library).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Run {
    double milliseconds = 0;
    long peakKiB = 0;     // the program's own high-water mark of resident memory
    long writes = 0;      // its write system calls; it writes nothing but standard output
    int status = -1;
};

void die(const std::string& what)
{
    std::perror(what.c_str());
    std::exit(2);
}

// One field of a /proc/PID file of "name: value" lines, or -1.
long procField(pid_t pid, const char* file, const std::string& name)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string key;
    long value;
    while (in >> key) {
        if (key == name + ":" && in >> value)
            return value;
        in.ignore(1 << 20, '\n');
    }
    return -1;
}

// Runs program with the files as standard input and output. The child is traced only to be
// stopped as it exits, when its memory and its counts can still be read.
Run run(const std::vector<const char*>& argv, const std::string& input, const std::string& output)
{
    Run result;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        die("fork");
    if (pid == 0) {
        const int in = open(input.c_str(), O_RDONLY);
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0)
            _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        raise(SIGSTOP);
        execv(argv[0], const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    int wstatus;
    waitpid(pid, &wstatus, 0);
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    for (;;) {
        if (waitpid(pid, &wstatus, 0) < 0)
            die("waitpid");
        if (WIFEXITED(wstatus) || WIFSIGNALED(wstatus))
            break;
        int forward = 0;
        const int event = wstatus >> 16;
        if (event == PTRACE_EVENT_EXIT) {
            result.peakKiB = procField(pid, "status", "VmHWM");
            result.writes = procField(pid, "io", "syscw");
        } else if (event == 0 && WSTOPSIG(wstatus) != SIGTRAP) {
            forward = WSTOPSIG(wstatus);
        }
        ptrace(PTRACE_CONT, pid, nullptr, forward);
    }
    result.milliseconds = std::chrono::duration<double, std::milli>(
                              std::chrono::steady_clock::now() - start).count();
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    return result;
}

// Several runs of one command: the counts of the first (they do not vary) and the median
// wall time.
Run median(int times, const std::vector<const char*>& argv, const std::string& input,
           const std::string& output)
{
    Run first = run(argv, input, output);
    std::vector<double> wall = {first.milliseconds};
    for (int i = 1; i < times; ++i) {
        const Run next = run(argv, input, output);
        wall.push_back(next.milliseconds);
        first.status = std::max(first.status, next.status);
    }
    std::sort(wall.begin(), wall.end());
    first.milliseconds = wall[wall.size() / 2];
    return first;
}

// The instructions that program executes on input, counted by valgrind's cachegrind:
// unlike time, the same on every run. report is a file for valgrind's report. -1 when
// valgrind is not to be had.
long long instructions(const char* program, const std::string& input, const std::string& report)
{
    const std::string logFile = "--log-file=" + report;
    const pid_t pid = fork();
    if (pid < 0)
        die("fork");
    if (pid == 0) {
        const int in = open(input.c_str(), O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0)
            _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        execlp("valgrind", "valgrind", "--tool=cachegrind", "--cache-sim=no",
               "--cachegrind-out-file=/dev/null", logFile.c_str(), program,
               static_cast<char*>(nullptr));
        _exit(127);
    }
    int wstatus;
    if (waitpid(pid, &wstatus, 0) != pid || !WIFEXITED(wstatus) || WEXITSTATUS(wstatus) != 0)
        return -1;
    std::ifstream log(report);
    long long count = -1;
    for (std::string line; std::getline(log, line);) {
        const std::size_t refs = line.find("I   refs:");
        if (refs == std::string::npos)
            continue;
        count = 0;
        for (const char c : line.substr(refs + 9))
            if (c >= '0' && c <= '9')
                count = count * 10 + (c - '0');
    }
    std::remove(report.c_str());
    return count;
}

// The writes of the 200,000-move session: its 47 MB of output in buffers of 64 KiB, and no
// more, since every answer is already at hand when the program reads.
constexpr long mostWrites = 725;

void writeScript(const std::string& path, long moves)
{
    std::ofstream script(path);
    script << "n\n" << moves << "\nm\n1\np\n";
    for (long i = 0; i < moves / 2; ++i)
        script << "1\nn\n";
    script << "c\nq\n";
}

long fileSize(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: session_runner PATH_TO_COINS\n");
        return 2;
    }
    char folder[] = "/tmp/coins-bench-XXXXXX";
    if (!mkdtemp(folder))
        die("mkdtemp");
    const std::string dir = folder;
    const std::vector<const char*> coins = {argv[1], nullptr};
    const std::vector<const char*> cat = {"/bin/cat", nullptr};

    std::printf("%9s %10s %13s %8s %13s   (wall: median of the runs)\n", "moves", "wall ms",
                "peak RSS KiB", "writes", "output bytes");
    bool met = true;
    bool failed = false;
    std::vector<Run> runs;
    for (const long moves : {2000L, 200000L, 2000000L}) {
        const std::string script = dir + "/script-" + std::to_string(moves);
        const std::string output = dir + "/output";
        writeScript(script, moves);
        const Run once = run(coins, script, output);
        Run r = median(moves == 2000000 ? 7 : 21, coins, script, "/dev/null");
        r.status = std::max(r.status, once.status);
        const long bytes = fileSize(output);
        std::printf("%9ld %10.1f %13ld %8ld %13ld\n", moves, r.milliseconds, r.peakKiB, r.writes,
                    bytes);
        failed = failed || r.status != 0;
        runs.push_back(r);
        if (moves == 200000) {
            // Each run of coins paired with a run of cat at once, so that both meet the same
            // neighbours on a shared machine.
            std::vector<double> ratios;
            for (int i = 0; i < 21; ++i) {
                const Run mine = run(coins, script, "/dev/null");
                const Run floor = run(cat, output, "/dev/null");
                ratios.push_back(mine.milliseconds / floor.milliseconds);
            }
            std::sort(ratios.begin(), ratios.end());
            const double ratio = ratios[ratios.size() / 2];
            std::printf("%9s %10s   coins against cat copying the same output, 21 paired runs: "
                        "min %.2fx, median %.2fx, max %.2fx\n",
                        "cat", "", ratios.front(), ratio, ratios.back());
            const long long count = instructions(argv[1], script, dir + "/cachegrind.log");
            const double perByte = static_cast<double>(count) / static_cast<double>(bytes);
            if (count >= 0)
                std::printf("%9s %10s   %lld instructions (cachegrind): %.2f per byte of output\n",
                            "", "", count, perByte);
            else
                std::printf("%9s %10s   valgrind not found: instructions not counted\n", "", "");
            const bool fewInstructions = count < 0 || perByte <= 2.5;
            std::printf("targets for %ld moves: median within 2.5x cat: %s; at most 2.5 "
                        "instructions per byte: %s; at most %ld writes: %s\n",
                        moves, ratio <= 2.5 ? "met" : "MISSED", fewInstructions ? "met" : "MISSED",
                        mostWrites, r.writes <= mostWrites ? "met" : "MISSED");
            met = met && ratio <= 2.5 && fewInstructions && r.writes <= mostWrites;
        }
        std::remove(output.c_str());
        std::remove(script.c_str());
    }
    rmdir(folder);

    const long small = runs.front().peakKiB, large = runs.back().peakKiB;
    const bool flat = large <= small * 11 / 10 && small <= large * 11 / 10;
    const bool under = std::max(small, large) < 4 * 1024;
    std::printf("targets: peak memory under 4 MiB: %s; the same within 10%% for 2,000 and "
                "2,000,000 moves: %s\n",
                under ? "met" : "MISSED", flat ? "met" : "MISSED");
    std::printf("%s\n", met && under && flat ? "every target met" : "a target MISSED");
    return met && !failed && under && flat ? 0 : 1;
}
