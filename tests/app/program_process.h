#pragma once
// The program build/hunt run as a process of its own, as a user starts it:
// its log (standard error) to a file, its exit and the processor time it used.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace app_testing {

[[nodiscard]] inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Starts build/hunt with `arguments` (after the program's name); -1 when it
// could not be started.
inline pid_t StartProgram(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all{HUNT_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, HUNT_PROGRAM, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return failed == 0 ? pid : -1;
}

// How a process ended: its exit code (-1 when a signal ended it) and the
// processor seconds it used, user and system.
struct ProgramEnd {
    int exitCode = -1;
    double cpuSeconds = 0;
};

inline ProgramEnd WaitForProgram(pid_t pid) {
    int status = 0;
    rusage usage{};
    ProgramEnd end;
    if (wait4(pid, &status, 0, &usage) != pid) return end;
    if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    end.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return end;
}

// Waits until the log holds `fragment`, at most `limit` of wall time (a
// generous bound: the machine may be busy); false when it never came.
inline bool WaitForLogLine(const std::filesystem::path& log, const std::string& fragment,
                           std::chrono::seconds limit = std::chrono::seconds(120)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (ReadFile(log).find(fragment) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace app_testing
