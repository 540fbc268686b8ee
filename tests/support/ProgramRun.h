#pragma once
// Runs a program of this build as a child process with an argument vector (no shell), its
// standard error written to a file, and waits for it; CTest's time-out ends one that never quits.
#include "engine/core/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

struct ProgramOutcome {
    int exitCode { -1 }; // -1: it could not be started or did not exit normally
    std::string errors; // what it wrote to standard error
};

inline ProgramOutcome RunProgram(
    const char* binary, const std::vector<std::string>& args, const std::filesystem::path& errorsFile)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary));
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ProgramOutcome outcome;
    const int spawned = posix_spawn(&pid, binary, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return outcome;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    if (WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    outcome.errors = engine::Files::ReadText(errorsFile).value_or("");
    return outcome;
}
