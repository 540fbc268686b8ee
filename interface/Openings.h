#pragma once
// The openings and the energy-tunnel wallpapers: the studio opening played frame by frame from
// one packed resource over the whole screen, the logo trajectory on the home heading with its
// supernova flash and the cues the controller turns into sounds, and the animated tunnel behind
// the home screen and the command screens, cover-fitted to the screen.
#include "engine/core/Event.h"
#include "engine/render/ImageSequence.h"
#include "interface/StudioFrames.h"
#include "presentation/ResponsiveLayout.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Material;
class RawImage;
class Texture2D;
} // namespace engine

class HudToolkit;

class Openings {
public:
    enum class LogoCue { Flight = 0, Bounce = 1, Burst = 2, Interrupt = 3 };
    static constexpr int StudioFramesPerSecond = 60;
    static constexpr int StudioFrameCount = StudioFrames::Count;
    static constexpr double StudioDuration = 4.4;
    static constexpr double StudioFadeDuration = 0.28;
    static constexpr double StudioStillDuration = 1.1;
    static constexpr int StudioFramesAhead = 4;
    static constexpr float FlightStart = 1.44f;
    static constexpr float FlightEnd = 2.3f;
    static constexpr float BurstDuration = 0.78f;
    static constexpr glm::vec2 LogoBallHome { 0.911f, 0.784f };
    static const std::array<glm::vec2, 4> LogoPath;

    explicit Openings(HudToolkit& ui);

    // The home screen's wallpaper and the logo on `logoLayer`, with the supernova on the canvas
    // root; the openings play only while `home` shows.
    void ConstructTunnelAndLogo(
        engine::GameObject& canvasRoot, engine::GameObject& home, engine::GameObject& logoLayer);
    // The studio layer on the canvas root, built last so it covers every screen.
    void ConstructStudioIntro();

    // Raised by the logo opening for the controller's sounds.
    engine::Event<LogoCue> TrajectoryCue;

    // Told: the motion setting (a still studio frame, no replay of the studio opening).
    void SetReducedMotion(bool reduced) { reducedMotion = reduced; }
    // Plays the studio opening (when its frames are valid) and restarts the logo opening.
    void ReplayOpening(bool startup);
    bool LoadStudioFrames();
    bool ShowStudioFrame(int index);
    bool UpdateStudioIntro(bool reduced);
    void StopStudioIntro();
    bool StudioIntroActive() const;
    void ReplayTrajectoryIntro();
    void UpdateTrajectoryIntro(bool reduced, float dt);
    void FinishTrajectoryIntro();
    bool TrajectoryIntroActive() const;
    // Poses the logo opening as it stands `time` seconds in (a frame time of 0 moves it no
    // further), for the captures that photograph its moments.
    void SampleTrajectoryIntro(float time, bool reduced)
    {
        logoSettled = false;
        logoElapsed = time;
        UpdateTrajectoryIntro(reduced, 0.0f);
    }
    static float EaseLogo(float t, float start, float finish);
    static int LogoFlightSegment(float progress);
    static glm::vec2 LogoFlightPosition(float progress);

    // A tunnel wallpaper behind everything on `screenRoot`.
    void AddEnergyWallpaper(engine::GameObject& screenRoot);
    // Whether the interface has a fit yet; wallpapers added after it are laid out at once.
    void SetFitKnown(bool known) { fitKnown = known; }
    void LayoutEnergyWallpapers(const ResponsiveLayout::Fit& fit);
    // Whether a shown wallpaper, fully opaque, is laid over the whole screen: then nothing behind
    // the interface can be seen.
    bool WallpaperFillsScreen() const;

    // Read by tests and the self-test.
    engine::GameObject* StudioLayer() const;
    int StudioFrameIndex() const { return studioFrameIndex; }
    double StudioElapsed() const { return studioElapsed; }
    bool StudioStill() const { return studioStill; }
    float LogoElapsed() const { return logoElapsed; }
    bool LogoSettled() const { return logoSettled; }
    engine::RawImage* TrajectoryLogo() const { return trajectoryLogo; }
    engine::RawImage* Supernova() const { return supernova; }
    const std::vector<engine::RawImage*>& EnergyWallpapers() const { return energyWallpapers; }
    const std::shared_ptr<engine::Material>& TunnelMaterial() const { return tunnelMaterial; }

private:
    void ConstructTrajectoryIntro();
    void ConstructEnergyTunnel();

    HudToolkit& ui;
    engine::GameObject* canvasObject { nullptr };
    engine::GameObject* menu { nullptr };
    engine::GameObject* homeHeading { nullptr };
    bool reducedMotion { false };
    bool fitKnown { false };

    StudioFrames::Offsets studioFrameOffsets {};
    std::shared_ptr<const std::vector<std::uint8_t>> studioFrames;
    // Decodes the frames ahead on its own thread while the opening plays.
    std::unique_ptr<engine::ImageSequence> studioSequence;
    std::shared_ptr<engine::Texture2D> studioTexture;
    engine::CanvasGroup* studioOverlay { nullptr };
    engine::RawImage* studioFrame { nullptr };
    int studioFrameIndex { -1 };
    double studioElapsed { 0.0 };
    bool studioStill { false };
    engine::RawImage* trajectoryLogo { nullptr };
    std::shared_ptr<engine::Material> trajectoryMaterial;
    engine::RawImage* supernova { nullptr };
    std::shared_ptr<engine::Material> supernovaMaterial;
    float logoElapsed { 0.0f };
    bool logoSettled { true };
    std::vector<engine::RawImage*> energyWallpapers;
    std::shared_ptr<engine::Material> tunnelMaterial;
};
