// Plays long scripted sessions with a built coins, its output sent to /dev/null, and reports
// what they cost: wall time, peak resident memory and the number of writes to standard
// output, beside the time that cat takes to copy the same output to /dev/null (the floor of
// any program that must write those bytes).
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

// The fastest of several runs, with the counts of the first (they do not vary).
Run best(int times, const std::vector<const char*>& argv, const std::string& input,
         const std::string& output)
{
    Run fastest = run(argv, input, output);
    for (int i = 1; i < times; ++i) {
        const Run next = run(argv, input, output);
        if (next.milliseconds < fastest.milliseconds)
            fastest.milliseconds = next.milliseconds;
    }
    return fastest;
}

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

    std::printf("%9s %10s %13s %8s %13s\n", "moves", "wall ms", "peak RSS KiB", "writes",
                "output bytes");
    bool met = true;
    std::vector<Run> runs;
    for (const long moves : {2000L, 200000L, 2000000L}) {
        const std::string script = dir + "/script-" + std::to_string(moves);
        const std::string output = dir + "/output";
        writeScript(script, moves);
        const Run once = run(coins, script, output);
        Run r = best(5, coins, script, "/dev/null");
        r.status = std::max(r.status, once.status);
        std::printf("%9ld %10.1f %13ld %8ld %13ld\n", moves, r.milliseconds, r.peakKiB, r.writes,
                    fileSize(output));
        met = met && r.status == 0;
        runs.push_back(r);
        if (moves == 200000) {
            const Run floor = best(5, cat, output, "/dev/null");
            const double ratio = r.milliseconds / floor.milliseconds;
            std::printf("%9s %10.1f   cat copying the output of %ld moves: coins takes %.1fx\n",
                        "cat", floor.milliseconds, moves, ratio);
            std::printf("targets for %ld moves: within 4x cat: %s; at most 3,000 writes: %s\n",
                        moves, ratio <= 4 ? "met" : "MISSED", r.writes <= 3000 ? "met" : "MISSED");
            met = met && ratio <= 4 && r.writes <= 3000;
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
    return met && under && flat ? 0 : 1;
}
