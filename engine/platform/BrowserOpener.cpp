/*
 * Checks an address, then starts the opener program as a child process with it. Open and
 * OpenAndWait both go through Start, which applies the check and yields a pid or -1. They differ
 * in who reaps the child: a detached thread, or the caller itself, which also needs the exit
 * status.
 */
#include "engine/platform/BrowserOpener.h"

#include "engine/core/Log.h"
#include "engine/net/Uri.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace engine {

BrowserOpener& BrowserOpener::Default()
{
    static BrowserOpener opener;
    return opener;
}

bool BrowserOpener::Allowed(std::string_view url)
{
    auto uri = Uri::Parse(url);
    if (!uri)
        return false;
    return uri->Scheme == "https" || (uri->Scheme == "http" && uri->IsLoopback());
}

int BrowserOpener::Start(std::string_view url) const
{
    if (!Allowed(url)) {
        Log::Warning("Refused to open an address that is not https or loopback");
        return -1;
    }
    std::string program = Program;
    std::string address(url);
    // posix_spawnp wants mutable, null-terminated strings and a null at the end of the list, hence
    // the local copies.
    char* argv[] = { program.data(), address.data(), nullptr };
    pid_t pid = -1;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("Could not start " + program + " to open the browser");
        return -1;
    }
    return pid;
}

bool BrowserOpener::Open(std::string_view url) const
{
    int pid = Start(url);
    if (pid < 0)
        return false;
    // Reap it in the background so no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool BrowserOpener::OpenAndWait(std::string_view url) const
{
    int pid = Start(url);
    if (pid < 0)
        return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return false;
    // A child ended by a signal has no exit status and counts as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace engine
