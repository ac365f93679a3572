#pragma once
// A child process whose standard output the test reads as it comes, to be killed at a moment the
// test chooses (the crash tests).

#include <poll.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

struct ChildProcess
{
    pid_t pid = -1;
    /// The read end of the child's standard output (and error, with aMergeErrors).
    int output = -1;

    /// Starts aArgs[0] with the arguments that follow; pid stays -1 when it could not be started.
    static ChildProcess Spawn(const std::vector<std::string>& aArgs, bool aMergeErrors = false)
    {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return {};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        if (aMergeErrors)
            posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::vector<char*> argv;
        for (const std::string& arg : aArgs)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ChildProcess child;
        if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            child.pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        child.output = pipeFds[0];
        return child;
    }

    /// What the child prints within aDuration (or until it closes its output); with aUntil, only
    /// until that text has come.
    std::string ReadFor(std::chrono::milliseconds aDuration, const std::string& aUntil = {}) const
    {
        std::string text;
        const auto end = std::chrono::steady_clock::now() + aDuration;
        char buffer[4096];
        for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now())
        {
            pollfd fd{output, POLLIN, 0};
            const int wait =
                static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count());
            if (::poll(&fd, 1, std::max(wait, 1)) <= 0)
                continue;
            const ssize_t n = ::read(output, buffer, sizeof buffer);
            if (n <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(n));
            if (!aUntil.empty() && text.find(aUntil) != std::string::npos)
                break;
        }
        return text;
    }
};
