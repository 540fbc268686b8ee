// Peak resident memory and cores busy of the real program, run as it runs for a player (a
// 540 x 960 window, its own paced frame loop), against two baselines: the bare SDL + GL process
// (a window cleared once, bench_bare_first_frame) for memory, and the bare post-chain frame at the
// same size (an application whose only content is the arena camera's clear and post chain, drawn
// to the window) for memory and CPU. Each scene runs in a child process of its own, so each peak
// is its own:
//   bare   the bare post-chain frame
//   home   the home screen after the openings
//   match  a match being played
//   boss   a campaign boss stage being played
// A child settles for a while, then measures CPU time over wall time for a few seconds, and
// prints what the engine holds; its peak resident memory is the child's maximum resident set as
// wait4 reports it. CPU per frame (CPU time / frames) is printed beside cores busy, since a loaded
// machine can hold the loop below its 60 frames a second.
#include "bench/support/PostChainFrame.h"
#include "controller/VexoGame.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Args.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"
#include "interface/GameHud.h"
#include "interface/Openings.h"
#include "match/CampaignLayout.h"
#include "match/MatchSimulation.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr double SettleSeconds = 2.0;
constexpr double MeasureSeconds = 4.0;

double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double CpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long StatusKb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0)
            return std::atol(line.c_str() + n);
    return -1;
}

// Drives a child's scene: starts what the mode plays once the game exists, settles, measures,
// prints, quits.
class Probe : public engine::Component {
public:
    std::string mode;
    VexoGame* game { nullptr };
    void Update() override
    {
        double now = Now();
        if (frames++ == 1 && game) {
            // Past the openings, on the home screen.
            game->Hud()->Opening().StopStudioIntro();
            game->Hud()->Opening().FinishTrajectoryIntro();
            if (mode == "match") {
                game->StartMatch();
            } else if (mode == "boss") {
                CampaignRules rules;
                rules.layoutVersion = CampaignLayout::Current;
                rules.maxStages = CampaignLayout::StageCount;
                rules.bossEvery = CampaignLayout::StagesPerCollection;
                int stage = 1;
                while (stage < CampaignLayout::StageCount && !CampaignLayout::IsBoss(stage, CampaignLayout::Current))
                    ++stage;
                game->StartMatch();
                game->Match()->StartCampaign(stage, rules, PreparationBonus::None, "bench-boss");
            }
        }
        if (start < 0)
            start = now;
        if (measureStart < 0 && now - start >= SettleSeconds) {
            measureStart = now;
            measureCpu = CpuSeconds();
            measureFrames = frames;
        }
        if (measureStart >= 0 && now - measureStart >= MeasureSeconds) {
            double cores = (CpuSeconds() - measureCpu) / (now - measureStart);
            double fps = (frames - measureFrames) / (now - measureStart);
            auto mb = [](std::size_t bytes) { return double(bytes) / (1024.0 * 1024.0); };
            std::printf("rss_kb %ld cores %.3f fps %.1f textures_mb %.1f targets_mb %.1f texture_cpu_mb %.1f "
                        "glyphs_mb %.1f audio_mb %.1f\n",
                StatusKb("VmRSS:"), cores, fps, mb(engine::Texture::TotalGpuBytes(false)),
                mb(engine::Texture::TotalGpuBytes(true)), mb(engine::Texture2D::CachedCpuBytes()),
                game ? mb(2 * std::size_t(engine::GlyphAtlas::Size) * engine::GlyphAtlas::Size) : 0.0,
                mb(engine::Audio::ClipBytes()));
            std::fflush(stdout);
            engine::Application::Quit(0);
        }
    }

private:
    long frames { 0 };
    long measureFrames { 0 };
    double start { -1.0 };
    double measureStart { -1.0 };
    double measureCpu { 0.0 };
};

int RunChild(const std::string& mode)
{
    engine::Log::SetStderrEnabled(false);
    engine::Resources::SetDefaultRoots(VEXO_DEFAULT_RESOURCE_ROOTS);
    engine::ApplicationOptions options;
    options.Window.Width = 540;
    options.Window.Height = 960;
    engine::Application app(options);
    auto& probe = app.Scene().CreateObject("Footprint probe").AddComponent<Probe>();
    probe.mode = mode;
    if (mode == "bare") {
        engine::Time::SetTargetFrameRate(60);
        vexobench::AddPostChainCamera(app.Scene()).SetTargetTexture(nullptr);
        engine::Graphics::Attach(app);
    } else {
        probe.game = &app.Scene().CreateObject("VexoGame").AddComponent<VexoGame>();
    }
    return app.Run();
}

struct Result {
    bool ok { false };
    long peakKb { 0 };
    long rssKb { 0 };
    double cores { 0 }, fps { 0 }, textures { 0 }, targets { 0 }, textureCpu { 0 }, glyphs { 0 }, audio { 0 };
};

// Runs `program` (with `arg` when given), its standard output read into `text`; the child's peak
// resident memory in kB, or -1 when it fails.
long Spawn(const char* program, const char* arg, std::string& text)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = { const_cast<char*>(program), const_cast<char*>(arg), nullptr };
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char buffer[512];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(out[0]);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

Result RunMode(const char* self, const char* mode)
{
    std::string arg = std::string("--child=") + mode, text;
    Result r;
    r.peakKb = Spawn(self, arg.c_str(), text);
    auto at = text.find("rss_kb");
    r.ok = r.peakKb > 0 && at != std::string::npos
        && std::sscanf(text.c_str() + at,
               "rss_kb %ld cores %lf fps %lf textures_mb %lf targets_mb %lf texture_cpu_mb %lf glyphs_mb %lf "
               "audio_mb %lf",
               &r.rssKb, &r.cores, &r.fps, &r.textures, &r.targets, &r.textureCpu, &r.glyphs, &r.audio)
            == 8;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    engine::Args::Set(argc, argv);
    if (argc > 1 && std::strncmp(argv[1], "--child=", 8) == 0)
        return RunChild(argv[1] + 8);
    if (!std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!std::getenv("SDL_AUDIODRIVER"))
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!std::getenv("ALSOFT_DRIVERS"))
        setenv("ALSOFT_DRIVERS", "null", 0);
    // Settings go to a scratch folder, not the player's.
    std::filesystem::path data
        = std::filesystem::temp_directory_path() / ("vexo-bench-footprint-" + std::to_string(getpid()));
    setenv("VEXO_DATA_DIR", data.c_str(), 1);
    std::string ignored;
    long bareGl = Spawn(BARE_PROGRAM, nullptr, ignored);
    const char* modes[] = { "bare", "home", "match", "boss" };
    std::vector<Result> results;
    for (const char* mode : modes) {
        results.push_back(RunMode("/proc/self/exe", mode));
        if (!results.back().ok) {
            std::fprintf(stderr, "the %s run failed\n", mode);
            std::filesystem::remove_all(data);
            return 1;
        }
    }
    std::filesystem::remove_all(data);
    if (bareGl <= 0) {
        std::fprintf(stderr, "the bare SDL + GL run failed\n");
        return 1;
    }
    const Result& bare = results[0];
    std::printf("540 x 960 window, %.0f s settled then %.0f s measured per scene\n", SettleSeconds, MeasureSeconds);
    std::printf("bare SDL + GL process: peak %.1f MB (aim: every scene's peak <= 2x)\n", bareGl / 1024.0);
    std::printf("%-6s %8s %7s %8s %7s %6s %7s %7s | MB at the end: %6s %6s %6s %6s %6s %6s %6s\n", "scene", "peak MB",
        "x GL", "x chain", "cores", "fps", "CPU ms", "x chain", "RSS", "tex", "target", "texCPU", "glyphs", "audio",
        "other");
    auto perFrame = [](const Result& r) { return r.fps > 0 ? r.cores * 1000.0 / r.fps : 0.0; };
    for (size_t i = 0; i < results.size(); ++i) {
        const Result& r = results[i];
        double rss = r.rssKb / 1024.0;
        double other = rss - r.textures - r.targets - r.textureCpu - r.glyphs - r.audio;
        std::printf("%-6s %8.1f %6.2fx %7.2fx %7.2f %6.1f %7.1f %6.2fx | %21.1f %6.1f %6.1f %6.1f %6.1f %6.1f %6.1f\n",
            modes[i], r.peakKb / 1024.0, double(r.peakKb) / double(bareGl), double(r.peakKb) / double(bare.peakKb),
            r.cores, r.fps, perFrame(r), perFrame(bare) > 0 ? perFrame(r) / perFrame(bare) : 0.0, rss, r.textures,
            r.targets, r.textureCpu, r.glyphs, r.audio, other);
    }
    return 0;
}
