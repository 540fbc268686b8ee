// The openings and the energy-tunnel wallpapers: the studio opening played frame by frame from
// one packed resource over the whole screen, the logo trajectory on the home heading with its
// supernova flash and the cues the controller turns into sounds, and the animated tunnel behind
// the home screen and the command screens, cover-fitted to the screen.
#include "interface/Openings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/HudToolkit.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Expects x within 0 to 1, so callers clamp first. It eases both ends: 0.25 gives about 0.156 and
// 0.5 gives 0.5.
float Smoothstep(float x) { return x * x * (3.0f - 2.0f * x); }

} // namespace

// Waypoints of the ball as fractions of the logo's rectangle. Four points make three straight
// segments, and the last is the ball's resting place, where the supernova is centred too.
const std::array<glm::vec2, 4> Openings::LogoPath { glm::vec2(0.4f, 0.485f), glm::vec2(0.728f, 0.588f),
    glm::vec2(0.785f, 0.506f), Openings::LogoBallHome };

Openings::Openings(HudToolkit& toolkit)
    : ui(toolkit)
{
}

// The three roots are stored before anything is built, because the wallpaper is placed under
// `menu`, the logo under `homeHeading` and the supernova under `canvasObject`.
void Openings::ConstructTunnelAndLogo(
    engine::GameObject& canvasRoot, engine::GameObject& home, engine::GameObject& logoLayer)
{
    canvasObject = &canvasRoot;
    menu = &home;
    homeHeading = &logoLayer;
    ConstructEnergyTunnel();
    ConstructTrajectoryIntro();
}

// ---- Studio opening ----------------------------------------------------------------------------

void Openings::ConstructStudioIntro()
{
    // Dereferences `canvasObject`, so ConstructTunnelAndLogo has to run first.
    auto& layer = ui.Node("Orvik studio opening", *canvasObject);
    ui.Stretch(layer);
    auto& backing = layer.AddComponent<engine::UiImage>();
    backing.SetColor({ 0.014f, 0.02f, 0.03f, 1.0f });
    studioOverlay = &layer.AddComponent<engine::CanvasGroup>();
    auto& video = ui.Node("Studio video", layer);
    ui.Stretch(video);
    studioFrame = &video.AddComponent<engine::RawImage>();
    studioFrame->SetRaycastTarget(false);
    // The square video is fitted whole inside the screen; the dark backing fills what remains at
    // the sides or above and below.
    auto& fitter = video.AddComponent<engine::AspectRatioFitter>();
    fitter.SetAspectRatio(1.0f);
    fitter.SetAspectMode(engine::AspectRatioFitter::AspectMode::FitInParent);
    layer.SetActive(false);
}

engine::GameObject* Openings::StudioLayer() const { return studioOverlay ? &studioOverlay->Object() : nullptr; }

bool Openings::StudioIntroActive() const { return studioOverlay && studioOverlay->Object().ActiveSelf(); }

bool Openings::LoadStudioFrames()
{
    auto bytes = engine::Resources::TryLoadBytes("Brand/OrvikStudioIntro");
    if (!bytes)
        return false;
    // The offsets are read before the bytes are moved into shared storage. On either failure the
    // members keep their earlier values.
    auto offsets = StudioFrames::Split(*bytes);
    if (!offsets)
        return false;
    studioFrameOffsets = *offsets;
    studioFrames = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
    return true;
}

// `studioFrameIndex` changes only after the texture has taken the image, so it names the frame
// really on show.
bool Openings::ShowStudioFrame(int index)
{
    if (!studioSequence || !studioTexture || index < 0 || index >= StudioFrameCount)
        return false;
    auto image = studioSequence->Take(index);
    if (!image || !studioTexture->TakeImage(std::move(*image), true))
        return false;
    studioFrameIndex = index;
    return true;
}

// The logo is reset first and on every path, so when the studio resource is missing or fails to
// decode, the logo opening still plays alone.
void Openings::ReplayOpening(bool startup)
{
    StopStudioIntro();
    ReplayTrajectoryIntro();
    if (!studioOverlay)
        return;
    if (startup) {
        if (!LoadStudioFrames())
            return;
        // At startup, reduced motion keeps the studio opening but holds its last frame as a still
        // picture.
        studioStill = reducedMotion;
    } else {
        // A replay asked for with reduced motion shows only the logo opening.
        if (reducedMotion || !LoadStudioFrames())
            return;
        studioStill = false;
    }
    const int first = studioStill ? StudioFrameCount - 1 : 0;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    spans.reserve(StudioFrameCount);
    // Frame k occupies the bytes from offset k up to offset k + 1, so the table holds one more
    // offset than there are frames.
    for (size_t k = 0; k < size_t(StudioFrameCount); ++k)
        spans.emplace_back(size_t(studioFrameOffsets[k]), size_t(studioFrameOffsets[k + 1]));
    // A few frames ahead cover a frame loop that stalls briefly; more only hold memory.
    studioSequence
        = std::make_unique<engine::ImageSequence>(studioFrames, std::move(spans), StudioFramesAhead, first, true);
    studioTexture = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGB8);
    // The first frame is uploaded before the layer becomes visible, so the opening never appears
    // with an empty texture.
    if (!ShowStudioFrame(first)) {
        StopStudioIntro();
        return;
    }
    studioFrame->SetTexture(studioTexture);
    studioOverlay->SetAlpha(1.0f);
    HudToolkit::BringToTop(&studioOverlay->Object());
    studioOverlay->Object().SetActive(true);
    studioElapsed = 0.0;
}

// Returns true while the opening still covers the screen, and false once it has ended or was not
// running.
bool Openings::UpdateStudioIntro(bool reduced)
{
    if (!StudioIntroActive())
        return false;
    // A long stall counts as at most 0.1 s, so a two-second hitch while loading does not swallow
    // the opening.
    studioElapsed += std::min(double(engine::Time::UnscaledDeltaTime()), 0.1);
    // Turning on reduced motion ends a moving opening but not the still one. Leaving the home
    // screen ends both.
    const bool proceed = (studioStill || !reduced) && menu && menu->ActiveInHierarchy();
    const double limit = studioStill ? StudioStillDuration : StudioDuration;
    if (proceed && studioElapsed < limit) {
        // The frame follows from elapsed time, so a slow display skips pictures instead of
        // stretching the opening. The cap holds the last picture when the duration runs past it.
        const int frame = std::min(StudioFrameCount - 1, int(std::floor(StudioFramesPerSecond * studioElapsed)));
        if (!studioStill && frame != studioFrameIndex && !ShowStudioFrame(frame)) {
            StopStudioIntro();
            return false;
        }
        // Stays at full alpha until `StudioFadeDuration` before the limit, then falls to 0;
        // halfway through the fade it is 0.5.
        const float x = Clamp01(float((limit - studioElapsed) / StudioFadeDuration));
        studioOverlay->SetAlpha(Smoothstep(x));
        return true;
    }
    StopStudioIntro();
    return false;
}

// Also called when nothing is playing, so each part is tested or reset on its own. Hiding the
// layer is what makes StudioIntroActive false, and the frame lets go of the texture before the
// sequence and the packed bytes are released.
void Openings::StopStudioIntro()
{
    if (studioOverlay)
        studioOverlay->Object().SetActive(false);
    if (studioFrame)
        studioFrame->SetTexture(nullptr);
    studioTexture.reset();
    studioSequence.reset();
    studioFrames.reset();
    studioFrameIndex = -1;
}

// ---- Logo trajectory ---------------------------------------------------------------------------

void Openings::ConstructTrajectoryIntro()
{
    auto texture = engine::Texture2D::Load("Brand/VexoSkarnTrajectory");
    auto material = engine::Material::TryLoad("TrajectoryIntro");
    // Without the texture or the material a plain text title stands in. `trajectoryLogo` then
    // stays null, which is how the other trajectory methods know there is nothing to animate.
    if (!texture || !material) {
        ui.Label(
            *homeHeading, "VEXO SKARN", 48, 48, 418, 156, 60, HudToolkit::White, engine::TextAnchor::MiddleLeft, false);
        return;
    }
    auto& logo = ui.Node("Logo Trajetória", *homeHeading);
    ui.Position(logo, 34, 29, 441, 220);
    trajectoryLogo = &logo.AddComponent<engine::RawImage>();
    trajectoryLogo->SetRaycastTarget(false);
    trajectoryLogo->SetTexture(texture);
    trajectoryMaterial = engine::Material::Copy(*material);
    trajectoryLogo->SetMaterial(trajectoryMaterial);

    auto& nova = ui.Node("Trajectory supernova", *canvasObject);
    ui.Stretch(nova);
    supernova = &nova.AddComponent<engine::RawImage>();
    supernova->SetRaycastTarget(false);
    supernova->SetTexture(engine::Texture2D::White());
    // Logo and supernova share one source material, but each needs its own copy because they are
    // given different values; `_NovaMode` is set on this copy alone.
    supernovaMaterial = engine::Material::Copy(*material);
    supernovaMaterial->SetFloat("_NovaMode", 1.0f);
    supernova->SetMaterial(supernovaMaterial);
    nova.SetActive(false);

    ReplayTrajectoryIntro();
}

// The logo does not count as active while the studio layer is showing, although its own sequence
// has not settled yet.
bool Openings::TrajectoryIntroActive() const
{
    return trajectoryLogo && menu && menu->ActiveInHierarchy() && !logoSettled && !StudioIntroActive();
}

void Openings::ReplayTrajectoryIntro()
{
    if (!trajectoryLogo)
        return;
    // Raised before the reset, so that sounds of a run cut short can be stopped. It is raised on
    // the first call during construction as well.
    TrajectoryCue.Raise(LogoCue::Interrupt);
    logoElapsed = 0.0f;
    logoSettled = false;
    trajectoryMaterial->SetVector("_Sequence", glm::vec4(0.0f));
    supernova->Object().SetActive(false);
}

float Openings::EaseLogo(float t, float start, float finish)
{
    // Avoids a division by zero for an empty interval. Otherwise time 2 between 1 and 3 gives 0.5.
    if (start == finish)
        return 0.0f;
    return Smoothstep(Clamp01((t - start) / (finish - start)));
}

int Openings::LogoFlightSegment(float progress)
{
    constexpr int n = int(std::tuple_size_v<decltype(LogoPath)>);
    // Progress 0.5 gives floor(1.5), segment 1. Progress 1 would give 3, which has no end point,
    // so it is held at segment 2.
    return std::min(n - 2, int(std::floor(float(n - 1) * progress)));
}

glm::vec2 Openings::LogoFlightPosition(float progress)
{
    constexpr int n = int(std::tuple_size_v<decltype(LogoPath)>);
    const int s = LogoFlightSegment(progress);
    // At progress 0.5 the segment is 1 and f is 0.5, so the ball is halfway between the second and
    // third points, at about (0.757, 0.547).
    const float f = Clamp01(float(n - 1) * progress - float(s));
    return LogoPath[size_t(s)] + (LogoPath[size_t(s) + 1] - LogoPath[size_t(s)]) * f;
}

void Openings::UpdateTrajectoryIntro(bool reduced, float dt)
{
    // Set before the logo checks, because the wallpaper needs it even when the logo is missing or
    // has settled.
    if (tunnelMaterial)
        tunnelMaterial->SetFloat("_Motion", reduced ? 0.0f : 1.0f);
    if (!trajectoryLogo)
        return;
    // Leaving the home screen settles the logo instead of pausing it. `logoSettled` keeps the
    // interrupt from being raised again on later updates.
    if (!menu || !menu->ActiveInHierarchy()) {
        if (!logoSettled) {
            TrajectoryCue.Raise(LogoCue::Interrupt);
            FinishTrajectoryIntro();
        }
        supernova->Object().SetActive(false);
        return;
    }
    if (logoSettled)
        return;

    const float previous = logoElapsed;
    // Each update advances at most 0.05 s, so a slow frame cannot jump over large parts of the
    // flight.
    logoElapsed += std::min(dt, 0.05f);
    const float t = logoElapsed;
    const float p = EaseLogo(t, FlightStart, FlightEnd);
    // Comparing the times before and after the step raises the cue on the one update that crosses
    // the mark, even if no update lands on it exactly.
    if (previous < FlightStart && FlightStart <= t)
        TrajectoryCue.Raise(LogoCue::Flight);
    // A bounce is a change of path segment, at one third and two thirds of the eased progress. A
    // step that crossed both would raise a single cue.
    if (LogoFlightSegment(EaseLogo(previous, FlightStart, FlightEnd)) < LogoFlightSegment(p))
        TrajectoryCue.Raise(LogoCue::Bounce);
    if (previous < FlightEnd && FlightEnd <= t)
        TrajectoryCue.Raise(LogoCue::Burst);

    // The first value eases in from 0.26 s to 0.82 s and the second from 0.86 s to 1.36 s. The
    // last two are switches that flip when the flight starts and when it ends.
    trajectoryMaterial->SetVector("_Sequence",
        { Smoothstep(Clamp01((t - 0.26f) / 0.56f)), Smoothstep(Clamp01(2.0f * (t - 0.86f))),
            t >= FlightStart ? 1.0f : 0.0f, t >= FlightEnd ? 1.0f : 0.0f });
    const glm::vec2 ball = LogoFlightPosition(p);
    trajectoryMaterial->SetVector("_Ball", { ball.x, ball.y, 0.0f, 0.0f });

    const bool burst = t >= FlightEnd;
    supernova->Object().SetActive(burst);
    if (!burst)
        return;
    // Canvas space is screen pixels (y up), with or without a camera behind the canvas; the
    // canvas root's centre is the screen's centre (the root may not be sized to the screen yet).
    const float width = std::max(1.0f, float(engine::Screen::Width()));
    const float height = std::max(1.0f, float(engine::Screen::Height()));
    auto* logoRect = trajectoryLogo->Object().GetComponent<engine::RectTransform>();
    auto* rootRect = canvasObject->GetComponent<engine::RectTransform>();
    const auto corners = logoRect->CanvasCorners();
    const auto root = rootRect->CanvasCorners();
    const glm::vec2 rootCentre = (root[0] + root[2]) * 0.5f;
    // Walks from corner 0 along the edges to corners 3 and 1 by the ball's fractions, then moves
    // the origin from the root's centre to the screen's corner. A ball at the root's centre ends
    // up at half the width and height, so `_Center` becomes (0.5, 0.5).
    const glm::vec2 home = corners[0] + (corners[3] - corners[0]) * LogoBallHome.x
        + (corners[1] - corners[0]) * LogoBallHome.y - rootCentre + glm::vec2(width, height) * 0.5f;
    supernovaMaterial->SetVector("_Center", { home.x / width, home.y / height, width / height, 0.0f });
    supernovaMaterial->SetFloat("_Reduced", reduced ? 1.0f : 0.0f);
    supernovaMaterial->SetFloat("_Nova", Clamp01((t - FlightEnd) / BurstDuration));
    if (t >= FlightEnd + BurstDuration)
        FinishTrajectoryIntro();
}

void Openings::FinishTrajectoryIntro()
{
    // Also reached when the opening is cut short, so `_Sequence` is forced to its final values
    // instead of being left partway.
    logoSettled = true;
    if (trajectoryMaterial)
        trajectoryMaterial->SetVector("_Sequence", glm::vec4(1.0f));
    if (supernova)
        supernova->Object().SetActive(false);
}

// ---- Energy-tunnel wallpapers ------------------------------------------------------------------

void Openings::ConstructEnergyTunnel()
{
    if (menu)
        AddEnergyWallpaper(*menu);
}

// Can be called for several screens. They share one material, loaded on first use, so a single
// `_Motion` value drives every wallpaper. If the texture or material is missing, the screen is
// left without one.
void Openings::AddEnergyWallpaper(engine::GameObject& screenRoot)
{
    auto texture = engine::Texture2D::Load("Brand/EnergyTunnel");
    if (!texture)
        return;
    if (!tunnelMaterial) {
        auto material = engine::Material::TryLoad("EnergyTunnel");
        if (!material)
            return;
        tunnelMaterial = engine::Material::Copy(*material);
    }
    auto& n = ui.Node("Energy Tunnel wallpaper", screenRoot);
    // Behind everything else on the screen.
    n.SetSiblingIndex(0);
    ui.Stretch(n);
    auto& raw = n.AddComponent<engine::RawImage>();
    raw.SetRaycastTarget(false);
    raw.SetTexture(texture);
    raw.SetMaterial(tunnelMaterial);
    // These pointers do not own the images, so the screens must live as long as the list is used.
    energyWallpapers.push_back(&raw);
    // A wallpaper added after the fit is known has to be placed at once, or it would keep its
    // plain stretch until the next layout.
    if (fitKnown)
        LayoutEnergyWallpapers(ResponsiveLayout::Current());
}

void Openings::LayoutEnergyWallpapers(const ResponsiveLayout::Fit& fit)
{
    const engine::RectFloat& c = fit.Content;
    const engine::RectFloat& b = fit.Backdrop;
    // Every value tested here is used as a divisor, directly or through a ratio, so an unusable
    // fit leaves the wallpapers as they were.
    if (c.Width <= 0.0f || c.Height <= 0.0f || b.Width <= 0.0f || b.Height <= 0.0f || fit.Scale <= 0.0f)
        return;
    const float s = fit.Scale;
    // Pixel distances are divided by the scale to get layout units. With scale 0.5, content
    // starting at 100 and a backdrop at 0, the lower x offset is -200, which extends the image
    // past the content's edge.
    const glm::vec2 lower((b.X - c.X) / s, (b.Y - c.Y) / s);
    const glm::vec2 upper(((b.X + b.Width) - (c.X + c.Width)) / s, ((b.Y + b.Height) - (c.Y + c.Height)) / s);
    // Compares the backdrop's shape with the content's and crops the texture to avoid distortion.
    // A ratio of 0.8 shows the middle 80% of the width, starting at 0.1; a ratio of 1.25 shows the
    // middle 80% of the height.
    const float a = (b.Width / b.Height) / (c.Width / c.Height);
    const glm::vec4 uv = a < 1.0f ? glm::vec4((1.0f - a) / 2.0f, 0.0f, a, 1.0f)
                                  : glm::vec4(0.0f, (1.0f - 1.0f / a) / 2.0f, 1.0f, 1.0f / a);
    for (engine::RawImage* wallpaper : energyWallpapers) {
        auto* rect = wallpaper->Object().GetComponent<engine::RectTransform>();
        rect->SetAnchors({ 0, 0 }, { 1, 1 });
        rect->SetOffsets(lower, upper);
        wallpaper->SetUvRect(uv);
    }
}

bool Openings::WallpaperFillsScreen() const
{
    if (!fitKnown)
        return false;
    // Wallpapers span the backdrop; on a screen wider than the design frame that is the frame only.
    const engine::RectFloat b = ResponsiveLayout::Current().Backdrop;
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    // Half a pixel of tolerance absorbs rounding in the backdrop's edges.
    if (b.X > 0.5f || b.Y > 0.5f || b.X + b.Width < w - 0.5f || b.Y + b.Height < h - 0.5f)
        return false;
    for (const engine::RawImage* wallpaper : energyWallpapers) {
        if (!wallpaper->IsActiveAndEnabled() || !wallpaper->Texture() || wallpaper->Color().a < 1.0f)
            continue;
        bool faded = false;
        // A CanvasGroup on any ancestor can make the image translucent, so the whole parent chain
        // is searched. One enabled, textured and fully opaque wallpaper is enough for a true
        // result.
        for (const engine::GameObject* n = &wallpaper->Object(); n && !faded; n = n->Parent())
            if (const auto* group = n->GetComponent<engine::CanvasGroup>(); group && group->Alpha() < 1.0f)
                faded = true;
        if (!faded)
            return true;
    }
    return false;
}
