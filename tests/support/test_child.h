#pragma once
// Runs this test program again as a child process that runs one test, for
// the tests that kill a writer at a random moment: `var`=`value` tells the
// child what to do, its temporary folder is `tmpDir` (removed with the
// parent's test folder), and its output goes to `logPath`.

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>

#include <cstring>
#include <string>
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
