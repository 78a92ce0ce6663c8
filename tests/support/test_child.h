#pragma once
// Runs this test program again as a child process that runs one test, for
// the tests that kill a writer at a random moment: `var`=`value` tells the
// child what to do, its temporary folder is `tmpDir` (removed with the
// parent's test folder), and its output goes to `logPath`.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// The child's pid, or -1 when it could not be started.
inline pid_t spawnTestChild(const std::string& testName, const char* var, const std::string& value,
                            const std::string& tmpDir, const std::string& logPath) {
    std::vector<std::string> env = {std::string(var) + "=" + value, "TMPDIR=" + tmpDir};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, var, std::strlen(var)) != 0 && std::strncmp(*e, "TMPDIR=", 7) != 0)
            env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe";
    std::string filter = "--gtest_filter=" + testName;
    char* argv[] = {self.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// What became of a child killed once it was ready.
struct KilledTestChild {
    bool started = false;
    bool ready = false;   // its one byte came in time
    bool killed = false;  // it ended by the SIGKILL
};

// The child's word that it is ready: one byte to the pipe's end fd.
inline bool tellTestParentReady(int fd) {
    const char ready = 'r';
    return ::write(fd, &ready, 1) == 1;
}

// Runs the child (spawnTestChild) with "|<fd>" added to its value, <fd> the
// write end of a pipe; once the child has told it is ready there
// (tellTestParentReady), or readyMs have passed, and `delay` after, kills it
// with SIGKILL and waits for its end.
inline KilledTestChild killTestChildWhenReady(const std::string& testName, const char* var, const std::string& value,
                                              const std::string& tmpDir, const std::string& logPath,
                                              std::chrono::microseconds delay, int readyMs = 20000) {
    KilledTestChild child;
    int fds[2];
    if (::pipe(fds) != 0)
        return child;
    const pid_t pid = spawnTestChild(testName, var, value + "|" + std::to_string(fds[1]), tmpDir, logPath);
    ::close(fds[1]);
    child.started = pid > 0;
    if (child.started) {
        pollfd waitFor{fds[0], POLLIN, 0};
        char byte = 0;
        child.ready = ::poll(&waitFor, 1, readyMs) == 1 && ::read(fds[0], &byte, 1) == 1;
        if (child.ready)
            std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        child.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    ::close(fds[0]);
    return child;
}
