// Start-up time of the program: from starting the process to its main window shown, the median of
// ten runs. The program quits on its own after the first show when PLINTHWORK_QUIT_AFTER_SHOW is
// set, and says "shown" on its standard output at that moment.
//
// Run it where the program can open a window: under xvfb-run, or with QT_QPA_PLATFORM=offscreen.
// An argument names the program; by default it is plinthwork beside this benchmark.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 10;
constexpr double kTargetMs = 400.0;

std::string besideThisProgram(const char* argv0, const char* name)
{
    std::string path = argv0;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") + name : path.substr(0, slash + 1) + name;
}

// Milliseconds until the program reports its window shown; negative when it never does.
double timeOneStart(const std::string& program)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.emplace_back("PLINTHWORK_QUIT_AFTER_SHOW=1");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string programArg = program;
    char* argv[] = {programArg.data(), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed) {
        close(out[0]);
        return -1;
    }
    std::string seen;
    char buffer[256];
    double ms = -1;
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, size_t(n));
        if (seen.find("shown") != std::string::npos) {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string program = argc > 1 ? argv[1] : besideThisProgram(argv[0], "plinthwork");
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double ms = timeOneStart(program);
        if (ms < 0) {
            std::fprintf(stderr, "%s did not show its window (run %d)\n", program.c_str(), run + 1);
            return 1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    const double median = (times[kRuns / 2 - 1] + times[kRuns / 2]) / 2;
    std::printf("start-up to main window shown: median %.1f ms over %d runs (min %.1f, max %.1f; target < %.0f)\n",
                median, kRuns, times.front(), times.back(), kTargetMs);
    return median < kTargetMs ? 0 : 2;
}
