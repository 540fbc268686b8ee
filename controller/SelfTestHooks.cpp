// Self-test mode: the capture switches read at start-up, the output folder, the log watcher that
// fails a run, the exit codes and the screenshot of the court with its interface.
#include "controller/SelfTestHooks.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "interface/GameHud.h"
#include "presentation/ArenaPresentation.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

const std::array<std::string_view, 5> SelfTestHooks::CaptureSwitches { "-modeCapture", "-duelCapture",
    "-platformCapture", "-smokeCapture", "-layoutCapture" };

SelfTestHooks::SelfTestHooks(ArenaPresentation& arenaValue, GameHud& hudValue, StartCapture start)
    : arena(arenaValue)
    , hud(hudValue)
    , startCapture(std::move(start))
{
}

SelfTestHooks::~SelfTestHooks() { StopWatchingLog(); }

// The watchers capture `this`, so they must be gone before this object is. Clearing the ids makes
// a second call do nothing, such as the destructor's after VexoGame::OnDestroy.
void SelfTestHooks::StopWatchingLog()
{
    for (int id : logWatchers)
        engine::Log::Unsubscribe(id);
    logWatchers.clear();
}

std::vector<SelfTestHooks::CaptureRequest> SelfTestHooks::ParseCaptureSwitches(const std::vector<std::string>& args)
{
    std::vector<CaptureRequest> found;
    // Stopping one short of the end keeps args[i + 1] in range. With "-smokeCapture"
    // "-duelCapture" "out", the first switch takes "-duelCapture" as its folder, the index jumps
    // to "out" and the loop ends with one request.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        bool known = false;
        for (std::string_view candidate : CaptureSwitches)
            known = known || args[i] == candidate;
        if (!known)
            continue;
        found.push_back({ args[i], args[i + 1] });
        ++i; // the folder is the switch's own argument, whatever it is named
    }
    return found;
}

SelfTestHooks::PreferencesHold::PreferencesHold()
    : wasHeld(engine::Preferences::Default().SavesHeld())
{
    engine::Preferences::Default().HoldSaves(true);
}

SelfTestHooks::PreferencesHold::~PreferencesHold()
{
    engine::Preferences& prefs = engine::Preferences::Default();
    // A hold that was in place before this one stays in place, and its changes in memory are then
    // kept too.
    prefs.HoldSaves(wasHeld);
    if (!wasHeld)
        prefs.Reload(); // the file was never written: back to what the player has saved
}

double SelfTestHooks::TimeoutSeconds()
{
    if (const char* text = std::getenv("VEXO_SELFTEST_TIMEOUT")) {
        char* end = nullptr;
        const double seconds = std::strtod(text, &end);
        // The whole text must be one finite number above zero: "90" and "1.5e2" are taken, while
        // "90s", "0" and "inf" fall through to the warning and the default.
        if (end != text && *end == '\0' && seconds > 0.0 && std::isfinite(seconds))
            return seconds;
        engine::Log::Warning(std::string("VEXO_SELFTEST_TIMEOUT is not a positive number of seconds: '") + text
            + "'; using the default");
    }
    return DefaultTimeoutSeconds;
}

void SelfTestHooks::ExamineCaptureSwitches(const std::vector<std::string>& args)
{
    const std::vector<CaptureRequest> requests = ParseCaptureSwitches(args);
    // The clock starts before the first routine is made, so the set-up of the routines counts
    // towards the time-out.
    if (!requests.empty()) {
        timeout = TimeoutSeconds();
        startedAt = WallClock();
    }
    for (const CaptureRequest& request : requests) {
        active = true;
        if (request.Switch == "-platformCapture")
            platformVerification = true;
        // One folder serves the whole run: with several switches, files go to the folder read
        // last.
        smokePath = request.Folder;

        // A run that cannot write its screenshots and reports can never pass: it fails at once
        // instead of idling with nothing to do.
        std::error_code ec;
        // create_directories also answers false when there was nothing to make, so false alone is
        // no failure; the path is then checked to be a folder. The closing !ec keeps an error from
        // is_directory itself instead of replacing it.
        if (smokePath.empty())
            ec = std::make_error_code(std::errc::invalid_argument);
        else if (!fs::create_directories(smokePath, ec) && !ec && !fs::is_directory(smokePath, ec) && !ec)
            ec = std::make_error_code(std::errc::not_a_directory);
        if (ec) {
            // For the first switch no watcher is subscribed yet, so the error logged below would
            // not fail the run by itself. The flag and the exit code are set here directly.
            failed = true;
            engine::Log::Error("Cannot create the self-test output folder '" + smokePath + "': " + ec.message());
            engine::Application::Quit(2);
            return;
        }

        // Watching begins before the routine is made: VexoGame::StartCaptureRoutine reports a
        // missing routine only by logging an error, and the watcher turns that into exit code 2.
        WatchLog();
        ++routinesStarted;
        steps[request.Switch] = "start";
        if (startCapture)
            startCapture(request.Switch);
    }
}

void SelfTestHooks::WatchLog()
{
    logWatchers.push_back(engine::Log::Subscribe([this](const engine::LogEntry& entry) {
        if (entry.Kind != engine::LogKind::Error && entry.Kind != engine::LogKind::Exception)
            return;
        failed = true;
        engine::Application::Quit(2);
    }));
}

// With two routines started, the first pass counts 1 of 2 and the program goes on; the second
// counts 2 of 2 and ends it with 0.
void SelfTestHooks::EndSelfTest(int code)
{
    if (code != 0)
        failed = true;
    // An error logged earlier in the same frame already chose 2; a later pass must not undo it.
    if (failed) {
        engine::Application::Quit(2);
        return;
    }
    // Another routine still running would be cut off unchecked.
    if (++routinesPassed >= routinesStarted)
        engine::Application::Quit(0);
}

void SelfTestHooks::Step(const std::string& captureSwitch, std::string step) { steps[captureSwitch] = std::move(step); }

double SelfTestHooks::WallClock()
{
    // A steady clock never goes back and ignores changes to the system time, so only differences
    // between two readings mean anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SelfTestHooks::CheckTimeout(double wallClock)
{
    // A run exactly at its limit still goes on. `timedOut` keeps the report to one, although this
    // is called each frame.
    if (!active || timedOut || wallClock - startedAt <= timeout)
        return;
    timedOut = true;
    std::string waiting;
    // Lists the last step of every switch in the map's alphabetical order, routines that have
    // passed included, as in "-duelCapture at start; -smokeCapture at start".
    for (const auto& [captureSwitch, step] : steps)
        waiting += (waiting.empty() ? "" : "; ") + captureSwitch + " at " + step;
    // Rounded for the message only: a limit of 90.4 reads as 90. snprintf cuts a number too long
    // for the buffer.
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.0f", timeout);
    failed = true;
    engine::Log::Error(std::string("Self-test timed out after ") + seconds + " s, waiting: " + waiting);
    engine::Application::Quit(2);
}

fs::path SelfTestHooks::SmokeFile(std::string_view fileName) const
{
    if (!active)
        throw std::logic_error("Self-test files are written only in self-test mode");
    // The explicit length 3 keeps the NUL character in the refused set; a view made from the
    // literal alone would end before it.
    const bool bare = !fileName.empty() && fileName != "." && fileName != ".."
        && fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!bare)
        throw std::invalid_argument("Self-test file name must be a bare file name: '" + std::string(fileName) + "'");
    return fs::path(smokePath) / fs::path(fileName);
}

void SelfTestHooks::WriteSmokeFile(std::string_view fileName, std::string_view bytes) const
{
    engine::Files::WriteAtomic(SmokeFile(fileName), bytes);
}

void SelfTestHooks::Capture(const std::string& filename)
{
    // The name is checked first, so a refused one throws before any rendering state is touched.
    const fs::path path = SmokeFile(filename);
    // The game stands still while it is photographed: the next frame's step leaves this out.
    const auto began = std::chrono::steady_clock::now();
    // Declared before `restore`, so it is destroyed after it: the time excluded covers the putting
    // back as well, and is reported even when a step below throws.
    struct ExcludeTime {
        std::chrono::steady_clock::time_point began;
        ~ExcludeTime()
        {
            engine::Application::ExcludeFromFrameTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        }
    } excludeTime { began };
    engine::Camera* camera = arena.GameCamera();
    if (!camera)
        throw std::logic_error("Capture needs the arena's game camera");

    arena.RenderVitrineForCapture();
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    auto target = std::make_shared<engine::RenderTexture>(width, height, 24, engine::TextureFormat::RGBA8);
    target->Create();

    // Whatever happens below, the camera, the canvas and the active target are put back.
    struct Restore {
        engine::Camera* camera;
        GameHud* hud;
        std::shared_ptr<engine::RenderTexture> cameraTarget;
        engine::RenderTexture* active;
        engine::RenderTexture* target;
        ~Restore()
        {
            // The target is released last, once neither the active slot nor the camera refers to
            // it. `target` is declared before this guard, so the raw pointer is still valid here.
            engine::RenderTexture::SetActive(active);
            camera->SetTargetTexture(cameraTarget);
            hud->SetCaptureCamera(nullptr);
            target->Release();
        }
    } restore { camera, &hud, camera->TargetTexture(), engine::RenderTexture::Active(), target.get() };

    hud.SetCaptureCamera(camera);
    camera->SetTargetTexture(target);
    camera->Render();

    // ReadPixels has no target argument and reads the active one, so the target is made active
    // after the render and before the read.
    engine::RenderTexture::SetActive(target.get());
    engine::Texture2D texture(width, height, engine::TextureFormat::RGB8, false);
    texture.ReadPixels(0, 0, width, height, 0, 0);
    texture.Apply();
    const std::vector<std::uint8_t> png = texture.EncodeToPNG();
    engine::Files::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}
