// Self-test mode: the capture switches read at start-up, the output folder, the log watcher that
// fails a run, the exit codes and the screenshot of the court with its interface.
#include "controller/SelfTestHooks.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "interface/GameHud.h"
#include "presentation/ArenaPresentation.h"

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

void SelfTestHooks::StopWatchingLog()
{
    for (int id : logWatchers)
        engine::Log::Unsubscribe(id);
    logWatchers.clear();
}

void SelfTestHooks::ExamineCaptureSwitches(const std::vector<std::string>& args)
{
    // The last argument is never a switch: a switch needs the folder after it. Every argument is
    // compared, the folders included, and each switch found starts its own routine.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        const std::string& arg = args[i];
        bool known = false;
        for (std::string_view candidate : CaptureSwitches)
            known = known || arg == candidate;
        if (!known)
            continue;
        active = true;
        if (arg == "-platformCapture")
            platformVerification = true;
        smokePath = args[i + 1];

        // A run that cannot write its screenshots and reports can never pass: it fails at once
        // instead of idling with nothing to do.
        std::error_code ec;
        if (smokePath.empty())
            ec = std::make_error_code(std::errc::invalid_argument);
        else if (!fs::create_directories(smokePath, ec) && !ec && !fs::is_directory(smokePath, ec) && !ec)
            ec = std::make_error_code(std::errc::not_a_directory);
        if (ec) {
            failed = true;
            engine::Log::Error("Cannot create the self-test output folder '" + smokePath + "': " + ec.message());
            engine::Application::Quit(2);
            return;
        }

        WatchLog();
        if (startCapture)
            startCapture(arg);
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

void SelfTestHooks::EndSelfTest(int code)
{
    // An error logged earlier in the same frame already chose 2; a later pass must not undo it.
    engine::Application::Quit(failed ? 2 : code);
}

fs::path SelfTestHooks::SmokeFile(std::string_view fileName) const
{
    if (!active)
        throw std::logic_error("Self-test files are written only in self-test mode");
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
    const fs::path path = SmokeFile(filename);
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
            engine::RenderTexture::SetActive(active);
            camera->SetTargetTexture(cameraTarget);
            hud->SetCaptureCamera(nullptr);
            target->Release();
        }
    } restore { camera, &hud, camera->TargetTexture(), engine::RenderTexture::Active(), target.get() };

    hud.SetCaptureCamera(camera);
    camera->SetTargetTexture(target);
    camera->Render();

    engine::RenderTexture::SetActive(target.get());
    engine::Texture2D texture(width, height, engine::TextureFormat::RGB8, false);
    texture.ReadPixels(0, 0, width, height, 0, 0);
    texture.Apply();
    const std::vector<std::uint8_t> png = texture.EncodeToPNG();
    engine::Files::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}
