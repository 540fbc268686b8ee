// Start-up to the first presented frame, game against the bare SDL + GL baseline, interleaved
// runs in one process so both see the same machine load. Prints medians and their ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

double RunOnce(const char* program)
{
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    char* argv[] = { const_cast<char*>(program), nullptr };
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return -1.0;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    if (!std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Settings go to a scratch folder, not the player's.
    setenv("VEXO_DATA_DIR", "/tmp/vexo-bench-startup", 1);
    std::vector<double> bare, game;
    RunOnce(BARE_PROGRAM); // warm the file cache for both
    RunOnce(GAME_PROGRAM);
    for (int i = 0; i < runs; ++i) {
        double b = RunOnce(BARE_PROGRAM);
        double g = RunOnce(GAME_PROGRAM);
        if (b < 0 || g < 0) {
            std::fprintf(stderr, "a start-up run failed\n");
            return 1;
        }
        bare.push_back(b);
        game.push_back(g);
    }
    double mb = Median(bare), mg = Median(game);
    std::printf("start-up to first frame: bare %.1f ms, game %.1f ms, ratio %.2fx (aim <= 1.5x), %d runs\n", mb, mg,
        mg / mb, runs);
    return 0;
}
