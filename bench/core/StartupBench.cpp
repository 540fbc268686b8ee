// Start-up to the first presented frame, game against the bare SDL + GL baseline, interleaved
// runs in one process so all see the same machine load. Each run is timed from its launch to the
// frame times the child prints: the first frame presented (the window's background) and the first
// whole frame of the game. Both run with a cold program cache (an empty cache folder, so Mesa's
// shader cache and ours start empty) and with a warm one; each ratio is to the bare program with
// the same cache. Prints medians and their ratios.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Times {
    double presented { -1.0 }; // ms from launch
    double whole { -1.0 };
};

long long NowNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// Runs `program` with XDG_CACHE_HOME at `cacheHome`; nothing when it fails.
Times RunOnce(const char* program, const std::string& cacheHome)
{
    setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    long long start = NowNs();
    pid_t pid = 0;
    char* argv[] = { const_cast<char*>(program), nullptr };
    int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(out[0]);
    if (spawned != 0)
        return {};
    int status = 0;
    waitpid(pid, &status, 0);
    long long presented = 0, whole = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0
        || std::sscanf(text.c_str(), "presented %lld whole %lld", &presented, &whole) != 2)
        return {};
    return { (presented - start) / 1e6, (whole - start) / 1e6 };
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    // Headless, and with no sound device to probe: the time is the game's own, not a missing device's.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Settings and caches go to a scratch folder, not the player's.
    fs::path scratch = fs::temp_directory_path() / ("vexo-bench-startup-" + std::to_string(getpid()));
    setenv("VEXO_DATA_DIR", (scratch / "data").c_str(), 1);
    std::string cold = (scratch / "cold").string(), warm = (scratch / "warm").string();
    RunOnce(BARE_PROGRAM, warm); // warm the file cache for both, and fill the warm program cache
    RunOnce(GAME_PROGRAM, warm);
    std::vector<double> bare, bareCold, coldFirst, coldWhole, warmFirst, warmWhole;
    for (int i = 0; i < runs; ++i) {
        Times b = RunOnce(BARE_PROGRAM, warm);
        fs::remove_all(cold);
        Times bc = RunOnce(BARE_PROGRAM, cold); // Mesa makes its cache folder and index too
        fs::remove_all(cold);
        Times c = RunOnce(GAME_PROGRAM, cold);
        Times w = RunOnce(GAME_PROGRAM, warm);
        if (b.presented < 0 || bc.presented < 0 || c.presented < 0 || w.presented < 0) {
            std::fprintf(stderr, "a start-up run failed\n");
            fs::remove_all(scratch);
            return 1;
        }
        bare.push_back(b.presented);
        bareCold.push_back(bc.presented);
        coldFirst.push_back(c.presented);
        coldWhole.push_back(c.whole);
        warmFirst.push_back(w.presented);
        warmWhole.push_back(w.whole);
    }
    fs::remove_all(scratch);
    double mb = Median(bare), mbc = Median(bareCold);
    auto line = [&](const char* what, const std::vector<double>& v, double base) {
        double m = Median(v);
        std::printf("  %-38s %7.1f ms  %.2fx bare\n", what, m, m / base);
    };
    std::printf("start-up, medians of %d interleaved runs (aim: first frame <= 1.5x bare)\n", runs);
    std::printf("  %-38s %7.1f ms\n", "bare, warm cache: first frame", mb);
    std::printf("  %-38s %7.1f ms\n", "bare, cold cache: first frame", mbc);
    line("game, warm cache: first frame", warmFirst, mb);
    line("game, warm cache: first whole frame", warmWhole, mb);
    line("game, cold cache: first frame", coldFirst, mbc);
    line("game, cold cache: first whole frame", coldWhole, mbc);
    return 0;
}
