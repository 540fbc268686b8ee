/*
 * Builds the match scene and turns simulation state into what the cameras see. Construct creates
 * the camera, light, court, paddles, effect helpers and fixed pools of sparks and ripples, then
 * applies the first arena. After that, Draw runs once per frame to move things to the simulation's
 * positions and age the effects, while Hit starts feedback for a single contact. The arena index,
 * the screen fit and the preview flag are shared state: whatever changes one of them calls Resize,
 * which recomputes the camera and the backdrop together. The methods that use the helpers need
 * Construct to have run.
 */
#include "presentation/ArenaPresentation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "match/ArenaCatalog.h"
#include "match/BallCatalog.h"
#include "match/MatchSimulation.h"
#include "presentation/ArenaBorderVisual.h"
#include "presentation/BallVisual.h"
#include "presentation/CampaignPresentation.h"
#include "presentation/PaddleVisual.h"
#include "presentation/ResponsiveLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float CameraDepth = -24.0f;
constexpr glm::vec4 White { 1.0f };
// The dark court colour a ripple fades into.
constexpr glm::vec4 CourtShade { 0.025f, 0.045f, 0.075f, 1.0f };
constexpr glm::vec3 SurfaceSize { 8.8f, 13.4f, 1.0f };

// Steps by at most maxDelta and lands exactly on the target, so shake and pulse reach a true zero
// instead of hovering around it.
float MoveTowards(float current, float target, float maxDelta)
{
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

} // namespace

ArenaPresentation::ArenaPresentation() = default;
ArenaPresentation::~ArenaPresentation() = default;

std::shared_ptr<engine::Material> ArenaPresentation::Mat(glm::vec4 color, bool unlit)
{
    // Falls back to a material made from the engine's own shader when the named asset cannot be
    // loaded, so the scene can still be built.
    auto material = engine::Material::TryLoad(unlit ? "VexoUnlit" : "VexoLit");
    if (!material)
        material = std::make_shared<engine::Material>(engine::Shader::Find(unlit ? "Engine/Unlit" : "Engine/Lit"));
    material->SetColor("_BaseColor", color);
    if (!unlit) {
        material->SetFloat("_Smoothness", 0.65f);
        material->SetFloat("_Metallic", 0.45f);
    }
    return material;
}

engine::GameObject& ArenaPresentation::Box(
    const std::string& name, glm::vec3 position, glm::vec3 scale, std::shared_ptr<engine::Material> material)
{
    engine::GameObject& box = Scene().CreateObject(name, &Object());
    box.Transform().SetLocalPosition(position);
    box.Transform().SetLocalScale(scale);
    box.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube(), std::move(material));
    return box;
}

engine::GameObject& ArenaPresentation::Ring(const std::string& name, glm::vec3 position, float radius, float thickness,
    std::shared_ptr<engine::Material> material)
{
    engine::GameObject& ring = Scene().CreateObject(name, &Object());
    ring.Transform().SetLocalPosition(position);
    auto& line = ring.AddComponent<engine::LineRenderer>(std::move(material));
    // Local space lets callers move and stretch the ring through its object's transform;
    // DrawRipples and the centre ring in ApplyArena depend on that.
    line.SetUseWorldSpace(false);
    line.SetLoop(true);
    line.SetPositionCount(64);
    for (int k = 0; k < 64; ++k) {
        // Sixty-four steps of 5.625 degrees. The last point stops one step short of the first, and
        // the loop flag draws the closing segment.
        const float a = 2.0f * Pi * float(k) / 64.0f;
        line.SetPosition(k, radius * glm::vec3(std::cos(a), std::sin(a), 0.0f));
    }
    line.SetWidth(thickness);
    return ring;
}

engine::GameObject& ArenaPresentation::Paddle(const std::string& name, glm::vec4 color)
{
    // The chassis is 1.8 wide at scale 1, and the parts are children of one object, so Draw can
    // move and pulse the whole paddle through the parent's transform.
    engine::GameObject& paddle = Scene().CreateObject(name + " paddle", &Object());
    auto child = [&](const char* childName, glm::vec3 at, glm::vec3 scale, std::shared_ptr<engine::Material> m) {
        engine::GameObject& part = Scene().CreateObject(childName, &paddle);
        part.Transform().SetLocalPosition(at);
        part.Transform().SetLocalScale(scale);
        part.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube(), std::move(m));
    };
    child("Titanium chassis", { 0.0f, 0.0f, 0.0f }, { 1.8f, 0.28f, 0.34f }, Mat({ 0.22f, 0.29f, 0.38f, 1.0f }, false));
    child("Energy face", { 0.0f, 0.0f, -0.2f }, { 1.65f, 0.105f, 0.035f }, Mat(2.0f * color, true));
    child("End cap", { -0.84f, 0.0f, -0.12f }, { 0.09f, 0.25f, 0.13f }, Mat(color, true));
    child("End cap", { 0.84f, 0.0f, -0.12f }, { 0.09f, 0.25f, 0.13f }, Mat(color, true));
    return paddle;
}

void ArenaPresentation::Construct()
{
    // A second call returns here, so the objects and pools are not created twice.
    if (Constructed())
        return;
    engine::Scene& scene = Scene();
    engine::GameObject& self = Object();

    // Camera, first refit, light and post-processing.
    engine::GameObject& cameraObject = scene.CreateObject("Arena Camera", &self);
    cameraObject.Transform().SetLocalPosition({ 0.0f, 0.0f, CameraDepth });
    gameCamera = &cameraObject.AddComponent<engine::Camera>();
    gameCamera->SetMainCamera(true);
    gameCamera->SetClearFlags(engine::CameraClear::SolidColor);
    gameCamera->SetBackgroundColor({ 0.018f, 0.029f, 0.057f, 1.0f });
    gameCamera->SetNearClip(0.1f);
    gameCamera->SetFarClip(60.0f);
    gameCamera->SetPostProcessing(true);
    gameCamera->SetAntialiasing(engine::Antialiasing::FastApproximate);
    gameCamera->SetAllowHDR(true);
    // The backdrop does not exist yet, so this call sets up only the camera and returns early.
    // ApplyArena at the end of Construct runs the complete version.
    Resize();

    engine::GameObject& lightObject = scene.CreateObject("Soft studio lighting", &self);
    lightObject.Transform().SetLocalEulerAngles({ 28.0f, -28.0f, 0.0f });
    lightObject.AddComponent<engine::Light>().SetIntensity(1.1f);
    engine::RenderSettings::SetAmbientLight({ 0.26f, 0.32f, 0.42f, 1.0f });

    engine::GameObject& volumeObject = scene.CreateObject("Arena bloom", &self);
    auto& volume = volumeObject.AddComponent<engine::PostProcessVolume>();
    volume.SetGlobal(true);
    volume.Profile().Bloom = { true, 0.7f, 0.85f, 0.55f };
    volume.Profile().Vignette.Enabled = true;
    volume.Profile().Vignette.Intensity = 0.19f;
    volume.Profile().Vignette.Smoothness = 0.6f;

    surfaceMaterial = Mat(White * 0.65f, true);
    gridMaterial = Mat({ 0.055f, 0.13f, 0.19f, 1.0f }, true);
    backdropMaterial = Mat(White * 0.48f, true);

    backdrop = &scene.CreateObject("Generated environment artwork", &self);
    // The camera sits at z = -24, so a smaller z is nearer to it: backdrop 3, surface 1.02, grid
    // 0.99, centre ring 0.96, dashes 0.94, border 0.5, paddles -0.05, then sparks and ripples in
    // front. The small gaps keep flat layers from fighting over depth.
    backdrop->Transform().SetLocalPosition({ 0.0f, 0.0f, 3.0f });
    backdrop->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), backdropMaterial);

    surface = &scene.CreateObject("Playing surface", &self);
    surface->Transform().SetLocalPosition({ 0.0f, 0.0f, 1.02f });
    surface->Transform().SetLocalScale(SurfaceSize);
    surface->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad(), surfaceMaterial);

    // Nine vertical and thirteen horizontal lines make 22. They are kept in a list because
    // ApplyArena hides them outside arena 0; the centre dashes are left out of it and stay
    // visible, but follow the theme's grid colour through the shared material.
    gridObjects.reserve(22);
    for (int x = -4; x <= 4; ++x)
        gridObjects.push_back(&Box("Grid vertical", { float(x), 0.0f, 0.99f }, { 0.009f, 13.2f, 0.01f }, gridMaterial));
    for (int y = -6; y <= 6; ++y)
        gridObjects.push_back(
            &Box("Grid horizontal", { 0.0f, float(y), 0.99f }, { 8.6f, 0.009f, 0.01f }, gridMaterial));

    centerRing = &Ring("Center court", { 0.0f, 0.0f, 0.96f }, 1.03f, 0.018f, Mat(White, true));
    for (int i = -4; i <= 4; ++i)
        Box("Center dash", { 0.93f * float(i), 0.0f, 0.94f }, { 0.42f, 0.028f, 0.02f }, gridMaterial);

    borderVisual = std::make_unique<ArenaBorderVisual>(self);
    paddleVisual = std::make_unique<PaddleVisual>(self);
    player = paddleVisual->Root();
    opponent = &Paddle("Machine", Amber);
    ballVisual = std::make_unique<BallVisual>(self);
    campaignVisual = std::make_unique<CampaignPresentation>(self);
    abilityEffects = std::make_unique<AbilityEffects>(self);

    // All sparks share this material; Hit gives each one its colour through a property block
    // instead of changing the material.
    sparkMaterial = Mat(White * 2.0f, true);
    for (auto& spark : sparks) {
        spark.node = &Box("Impact spark", glm::vec3(0.0f), glm::vec3(0.04f), sparkMaterial);
        spark.node->SetActive(false);
        spark.velocity = glm::vec3(0.0f);
        spark.life = spark.max = 0.0f;
    }
    for (auto& ripple : ripples) {
        // Ripples do not use the shared spark material, because DrawRipples writes a separate
        // fading colour to each line's material.
        ripple.line
            = Ring("Impact wave", glm::vec3(0.0f), 0.1f, 0.025f, Mat(White, true)).GetComponent<engine::LineRenderer>();
        ripple.line->Object().SetActive(false);
        ripple.life = 0.0f;
    }

    // Must come last: it uses the border, the grid list, the centre ring and the materials created
    // above.
    ApplyArena(0);
}

void ArenaPresentation::ApplyArena(int index)
{
    arenaIndex = std::clamp(index, 0, ArenaCatalog::Count - 1);
    const ArenaTheme& theme = ArenaCatalog::Get(arenaIndex);
    borderVisual->Apply(arenaIndex);

    // Quiet arenas, found by id or by index 3, keep a brighter backdrop and surface than the
    // default, unless the theme has its own surface picture.
    const bool quiet = theme.Id == ArenaCatalog::QuietPlaceId || arenaIndex == 3;
    auto artwork = engine::Texture2D::Load(theme.ArtworkPath());
    backdropMaterial->SetTexture("_BaseMap", artwork);
    const float b = theme.HasIndependentSurface ? 0.86f : (quiet ? 0.85f : 0.48f);
    backdropMaterial->SetColor("_BaseColor", White * b);

    // Without its own picture the surface reuses the backdrop artwork, and Resize then picks the
    // section to show.
    surfaceMaterial->SetTexture("_BaseMap",
        theme.HasIndependentSurface ? engine::Texture2D::Load("Surfaces/" + std::string(theme.Id)) : artwork);
    // This has to follow the general tint above, because it replaces it for this one arena.
    if (arenaIndex == ArenaCatalog::NexusPrimeIndex)
        backdropMaterial->SetColor("_BaseColor", { 0.33f, 0.43f, 0.7f, 1.0f });

    float d = 0.64f;
    if (theme.HasIndependentSurface)
        d = 1.0f;
    else if (quiet)
        d = 0.86f;
    else if (arenaIndex == 1)
        d = 0.78f;
    surfaceMaterial->SetColor("_BaseColor", White * d);

    gridMaterial->SetColor("_BaseColor", theme.Grid);
    for (auto* line : gridObjects)
        line->SetActive(arenaIndex == 0);

    if (auto* ring = centerRing->GetComponent<engine::LineRenderer>())
        ring->GetMaterial()->SetColor("_BaseColor", theme.Grid * 1.1f);
    // Arena 2 turns the circle of radius 1.03 into an ellipse reaching about 1.44 sideways and
    // 0.72 up and down.
    centerRing->Transform().SetLocalScale(arenaIndex == 2 ? glm::vec3(1.4f, 0.7f, 1.0f) : glm::vec3(1.0f));

    // The fit depends on the arena's frame size, and the surface mapping on its theme, so both are
    // recomputed after the index has changed.
    Resize();
}

void ArenaPresentation::SetSkin(int index)
{
    // The accent is stored because Hit colours the sparks and ripple of ordinary wall hits with
    // it.
    skin = BallCatalog::Get(index).Accent;
    ballVisual->Equip(index);
}

void ArenaPresentation::EquipPaddle(int index)
{
    paddleVisual->Equip(index);
    abilityEffects->SetPaddleStyle(index);
}

void ArenaPresentation::PrepareCurve(glm::vec2 paddle, bool reduced) { abilityEffects->PrepareCurve(paddle, reduced); }

void ArenaPresentation::ActivateShield(bool reduced) { abilityEffects->ActivateShield(reduced); }

bool ArenaPresentation::ScreenChanged() const
{
    return engine::Screen::Width() != width || engine::Screen::Height() != height
        || !(engine::Screen::SafeArea() == lastSafeArea);
}

void ArenaPresentation::Resize()
{
    // Storing the size and safe area is what makes ScreenChanged return false until the next real
    // change.
    width = engine::Screen::Width();
    height = engine::Screen::Height();
    lastSafeArea = engine::Screen::SafeArea();

    const ResponsiveLayout::Fit fit = ResponsiveLayout::ForArena(arenaIndex);
    // World units covered by one unit of Draw's previewOffset, used there to slide the court.
    designUnit = fit.UnitsPerPixel() * fit.Scale;
    cameraCenter = fit.CameraCenter;

    // An orthographic size is half the visible height: at 0.01 units per pixel, a screen 1920
    // pixels high gives 9.6.
    const float size = fit.WorldUnitsPerPixel.y * float(height) / 2.0f;
    gameCamera->SetOrthographicSize(size);
    // Unequal units per pixel mean the picture is stretched on one axis, so the aspect is set to
    // visible width over visible height. The reset in the other branch matters, because a
    // stretched aspect from an earlier fit would otherwise remain.
    if (fit.WorldUnitsPerPixel.x != fit.WorldUnitsPerPixel.y)
        gameCamera->SetAspect(fit.WorldUnitsPerPixel.x * float(width) / (2.0f * size));
    else
        gameCamera->ResetAspect();
    gameCamera->Transform().SetLocalPosition({ cameraCenter, CameraDepth });

    if (!backdrop)
        return;

    const ArenaTheme& theme = ArenaCatalog::Get(arenaIndex);
    engine::Transform& back = backdrop->Transform();
    // The one backdrop object serves both cameras, so it is refitted for whichever view is in use.
    // The preview sizes leave room around the frame's half height: 11.35 against 9.5 for the large
    // frames, 9.6 against 7.75 for the others.
    if (showingVitrine && vitrineCamera) {
        const float vitrineSize = ArenaBorderVisual::HasExtendedSilhouette(arenaIndex) ? 11.35f : 9.6f;
        vitrineCamera->SetOrthographicSize(vitrineSize);
        vitrineCamera->Transform().SetLocalPosition({ 0.0f, 0.0f, CameraDepth });
        back.SetLocalPosition({ 0.0f, 0.0f, 3.0f });
        back.SetLocalScale({ 2.0f * vitrineSize, 3.0f * vitrineSize, 1.0f });
    } else {
        // The resting position is remembered because Draw offsets the backdrop from it while the
        // court slides; adding to the current position each frame would make it drift.
        backdropRest = { fit.BackgroundCenter, 3.0f };
        back.SetLocalPosition(backdropRest);
        if (theme.HasIndependentSurface && fit.Backdrop == fit.Content)
            back.SetLocalScale(
                { fit.Content.Width * fit.UnitsPerPixel(), fit.Content.Height * fit.UnitsPerPixel(), 1.0f });
        else
            back.SetLocalScale({ fit.BackgroundSize, 1.0f });
    }

    if (theme.HasIndependentSurface) {
        // The material is reused between arenas, so a section chosen for shared artwork must be
        // undone when the surface has its own picture.
        surfaceMaterial->SetTextureScale("_BaseMap", { 1.0f, 1.0f });
        surfaceMaterial->SetTextureOffset("_BaseMap", { 0.0f, 0.0f });
    } else {
        // The surface shows exactly the part of the backdrop artwork that lies behind it.
        const glm::vec3 s = back.LocalScale();
        const glm::vec3 p = back.LocalPosition();
        // The quad is centred, so a world x maps to (x - p.x) / s.x + 0.5. With a backdrop 19.2
        // wide at x = 0, the left edge at -4.4 gives an offset of about 0.271 and the width 8.8 a
        // scale of about 0.458, which centres the section. The constants 4.4 and 6.7 are half of
        // SurfaceSize and must change with it.
        surfaceMaterial->SetTextureScale("_BaseMap", { SurfaceSize.x / s.x, SurfaceSize.y / s.y });
        surfaceMaterial->SetTextureOffset("_BaseMap", { (-4.4f - p.x) / s.x + 0.5f, (-6.7f - p.y) / s.y + 0.5f });
    }
}

std::shared_ptr<engine::RenderTexture> ArenaPresentation::SetVitrinePreview(bool active)
{
    // Nothing changes when the state is already right. The texture returned is null until the
    // preview has been switched on once.
    if (active == showingVitrine)
        return vitrineTexture;
    showingVitrine = active;
    // Camera and texture are made on first use and then kept; switching the preview off only
    // disables the camera, so reopening it is cheap.
    if (active && !vitrineCamera) {
        vitrineTexture = std::make_shared<engine::RenderTexture>(768, 768, 24, engine::TextureFormat::RGBA16F);
        vitrineTexture->SetName("Collection arena preview");
        vitrineTexture->Create();
        engine::GameObject& object = Scene().CreateObject("Vitrine camera", &Object());
        vitrineCamera = &object.AddComponent<engine::Camera>();
        // The copy comes first so that the target and the square aspect set below replace the game
        // camera's values.
        vitrineCamera->CopyFrom(*gameCamera);
        vitrineCamera->SetPostProcessing(true);
        vitrineCamera->SetTargetTexture(vitrineTexture);
        vitrineCamera->SetAspect(float(vitrineTexture->Width()) / float(vitrineTexture->Height()));
    }
    if (vitrineCamera)
        vitrineCamera->SetEnabled(active);
    // Moves the backdrop between its game and preview placement, which depends on the flag set
    // above.
    Resize();
    return vitrineTexture;
}

void ArenaPresentation::SetCourtShown(bool shown)
{
    if (gameCamera && gameCamera->Enabled() != shown)
        gameCamera->SetEnabled(shown);
}

bool ArenaPresentation::CourtShown() const { return gameCamera && gameCamera->Enabled(); }

void ArenaPresentation::RenderVitrineForCapture()
{
    if (showingVitrine && vitrineCamera)
        vitrineCamera->Render();
}

void ArenaPresentation::ValidateFraming() const
{
    const ResponsiveLayout::Fit fit = ResponsiveLayout::ForArena(arenaIndex);
    const glm::vec2 half = ArenaBorderVisual::HalfSize(arenaIndex);
    const engine::RectFloat& play = fit.PlayArea;
    // Two opposite corners are enough: the camera is orthographic and is not rotated here, so the
    // other two corners share their coordinates. One pixel of tolerance absorbs rounding.
    for (float sign : { -1.0f, 1.0f }) {
        const glm::vec3 p = gameCamera->WorldToScreenPoint({ sign * half.x, sign * half.y, 0.0f });
        if (p.x < play.X - 1.0f || p.x > play.X + play.Width + 1.0f || p.y < play.Y - 1.0f
            || p.y > play.Y + play.Height + 1.0f) {
            char point[96];
            std::snprintf(point, sizeof point, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
            throw std::runtime_error(std::string("Arena frame is outside reserved play area: ") + point);
        }
    }
}

void ArenaPresentation::ValidateVitrineFraming() const
{
    if (!showingVitrine || !vitrineCamera || !vitrineTexture || !vitrineTexture->IsCreated())
        throw std::logic_error("Vitrine camera is inactive");
    const glm::vec2 half = ArenaBorderVisual::HalfSize(arenaIndex);
    for (float sign : { -1.0f, 1.0f }) {
        const glm::vec3 v = vitrineCamera->WorldToViewportPoint({ sign * half.x, sign * half.y, 0.0f });
        // The limits are strict: a corner exactly on the edge of the preview already counts as
        // cropped.
        if (v.x <= 0.0f || v.x >= 1.0f || v.y <= 0.0f || v.y >= 1.0f)
            throw std::logic_error("Arena frame is cropped in Vitrine");
    }
}

float ArenaPresentation::Random(float min, float max)
{
    return std::uniform_real_distribution<float>(min, max)(random);
}

void ArenaPresentation::Draw(
    const MatchSimulation& state, bool running, bool reducedEffects, float previewOffset, bool paused)
{
    // A paused frame still draws, but with a zero step, so ages, shake and the clock behind it
    // stand still. Negative frame times are treated as zero.
    const float dt = paused ? 0.0f : std::max(0.0f, engine::Time::DeltaTime());
    time += dt;

    const CampaignRun* run = state.Campaign();
    // Reactor-escape stages open the frame's top end where the ball leaves the court.
    borderVisual->Draw(
        dt, reducedEffects, run && run->IsReactorEscape() ? ArenaBorderVisual::ReactorExitHalfWidth : 0.0f);
    // Checked before the camera is placed below, so the new centre and unit size are used in the
    // same frame.
    if (ScreenChanged())
        Resize();

    paddleVisual->Draw(
        { state.PlayerX(), -MatchSimulation::PaddleY, -0.05f }, running && state.CurveArmed(), reducedEffects, dt);
    opponent->Transform().SetLocalPosition({ state.OpponentX(), MatchSimulation::PaddleY, -0.05f });
    player->SetActive(!showingVitrine);
    // In the campaign the machine's paddle plays only boss stages without a themed boss.
    opponent->SetActive(!showingVitrine && (!run || (run->IsBoss() && !run->ThemedBoss())));

    // A campaign stage is drawn in its collection's arena, whatever arena the court shows.
    const int campaignArena
        = run ? CampaignRun::CollectionForStage(run->Stage(), 0, run->Rules().layoutVersion).Arena : arenaIndex;
    campaignVisual->Draw(state, campaignArena, reducedEffects);

    ballVisual->Draw(state, running, reducedEffects, dt);
    abilityEffects->Draw(state, { state.PlayerX(), -MatchSimulation::PaddleY, -0.05f }, running, reducedEffects, dt);

    // Shake fades by 0.8 per second, so a shield hit's 0.23 is gone after about 0.29 seconds. It
    // fades with reduced effects too, where only its use is suppressed.
    shake = MoveTowards(shake, 0.0f, 0.8f * dt);
    const float s = reducedEffects ? 0.0f : shake;
    const float slide = designUnit * previewOffset;
    // Moving the camera left by the slide makes the court appear to move right. Two different
    // frequencies on x and y keep the shake from being a simple circle.
    gameCamera->Transform().SetLocalPosition({ cameraCenter.x - slide + s * std::sin(83.0f * time),
        cameraCenter.y + s * std::cos(67.0f * time), CameraDepth });
    // The backdrop only just covers the screen: while the carousel slides the court, the
    // environment stays put on screen instead of leaving a bare strip at one edge.
    if (backdrop && !showingVitrine)
        backdrop->Transform().SetLocalPosition(backdropRest - glm::vec3(slide, 0.0f, 0.0f));

    DrawSparks(dt);
    DrawRipples(dt, reducedEffects);

    // One pulse drives both paddles, whichever was hit. It runs out in 0.2 seconds and at its peak
    // makes a paddle 1.05 times as wide and 1.22 times as tall.
    pulse = MoveTowards(pulse, 0.0f, 5.0f * dt);
    opponent->Transform().SetLocalScale({ 1.0f + 0.05f * pulse, 1.0f + 0.22f * pulse, 1.0f });
    // Dividing by PaddleHalf turns the simulated half width into a scale, so the drawn paddle
    // follows changes of its width in the simulation.
    player->Transform().SetLocalScale(
        { state.PlayerHalfWidth() * (1.0f + 0.05f * pulse) / MatchSimulation::PaddleHalf, 1.0f + 0.22f * pulse, 1.0f });
}

void ArenaPresentation::DrawSparks(float dt)
{
    for (auto& spark : sparks) {
        if (spark.life <= 0.0f)
            continue;
        spark.life -= dt;
        spark.node->SetActive(spark.life > 0.0f);
        engine::Transform& t = spark.node->Transform();
        t.SetLocalPosition(t.LocalPosition() + spark.velocity * dt);
        // A live spark has a positive max from Hit, so the division is defined. The length shrinks
        // from 0.17 to 0.015 as life runs out.
        t.SetLocalScale({ 0.04f, 0.015f + 0.155f * Clamp01(std::max(spark.life, 0.0f) / spark.max), 0.03f });
        // Exponential drag makes the speed lost over a given time independent of the frame rate.
        spark.velocity *= std::exp(-3.0f * dt);
    }
}

void ArenaPresentation::DrawRipples(float dt, bool reduced)
{
    for (auto& ripple : ripples) {
        if (ripple.life <= 0.0f)
            continue;
        ripple.life -= dt;
        engine::GameObject& object = ripple.line->Object();
        // With reduced effects the ring stays hidden but its life still runs down, so the slot
        // becomes free as usual.
        object.SetActive(ripple.life > 0.0f && !reduced);
        const float p = Clamp01(1.0f - std::max(ripple.life, 0.0f) / RippleLife);
        // The ring is built with radius 0.1, so it grows from 0.04 to 0.29 over its life.
        object.Transform().SetLocalScale(glm::vec3(0.4f + 2.5f * p));
        ripple.line->GetMaterial()->SetColor("_BaseColor", ripple.color + p * (CourtShade - ripple.color));
    }
}

void ArenaPresentation::Hit(HitKind kind, glm::vec2 at, bool isPlayer, bool reduced, bool curveLaunch)
{
    borderVisual->Hit(kind, at, reduced);
    ballVisual->Hit(kind, at, curveLaunch, reduced);

    // The order of the tests is the priority: a curve launch keeps its own colour whatever was
    // struck.
    glm::vec4 color;
    if (curveLaunch)
        color = CurveColor;
    else if (kind == HitKind::Wall)
        color = skin;
    else if (kind == HitKind::Shield)
        color = Cyan;
    else if (isPlayer)
        color = paddleVisual->Accent();
    else
        color = Amber;

    // Ordinary wall hits add no shake or pulse; they get only the border and ball feedback, sparks
    // and a ripple.
    if (kind == HitKind::Wall && !curveLaunch) {
        if (reduced)
            shake = 0.0f;
    } else {
        if (kind == HitKind::Paddle && isPlayer) {
            paddleVisual->Hit();
            pulse = 1.0f;
        } else if (kind == HitKind::Paddle || kind == HitKind::Shield) {
            pulse = 1.0f;
        }
        if (reduced) {
            shake = 0.0f;
            if (kind == HitKind::Shield)
                abilityEffects->ShieldImpact(at, true);
        } else if (kind == HitKind::Shield) {
            // Taking the maximum lets a weaker contact follow a stronger one without cutting its
            // shake short.
            shake = std::max(shake, 0.23f);
            abilityEffects->ShieldImpact(at, false);
        } else if (curveLaunch) {
            shake = std::max(shake, 0.11f);
        } else if (kind == HitKind::Paddle) {
            shake = std::max(shake, 0.045f);
        }
        if (curveLaunch) {
            abilityEffects->LaunchCurve(at, reduced);
            ballVisual->Special(at, reduced);
        }
    }

    // Paddle and shield contacts keep this default. The tests below run from the strongest
    // override down, so reduced effects win over everything else.
    int n = 18;
    if (reduced)
        n = 3;
    else if (curveLaunch)
        n = 6;
    else if (kind == HitKind::Goal)
        n = 26;
    else if (kind == HitKind::Wall)
        n = 7;

    // Goal contacts may lie beyond the court's end; the clamp keeps their sparks and ripple inside
    // the 6.6 edge. The border and ball helpers above received the original point.
    const float y = std::clamp(at.y, -6.5f, 6.5f);
    sparkProperties.SetColor("_BaseColor", 2.0f * color);
    for (auto& spark : sparks) {
        if (n <= 0)
            break;
        // Busy sparks are skipped, never restarted, so a nearly full pool yields fewer than n.
        if (spark.life > 0.0f)
            continue;
        --n;
        spark.life = spark.max = Random(0.2f, 0.48f);
        const float a = Random(0.0f, 2.0f * Pi);
        const float speed = Random(1.3f, 4.5f);
        engine::Transform& t = spark.node->Transform();
        t.SetLocalPosition({ at.x, y, -0.5f });
        // The box is longest along its y axis, so 90 degrees are taken off to point it along its
        // flight: a = 0 gives -90, which turns y towards +x.
        t.SetLocalEulerAngles({ 0.0f, 0.0f, a * 180.0f / Pi - 90.0f });
        if (auto* renderer = spark.node->GetComponent<engine::MeshRenderer>())
            renderer->SetPropertyBlock(sparkProperties);
        spark.node->SetActive(true);
        spark.velocity = glm::vec3(std::cos(a), std::sin(a), 0.0f) * speed;
    }

    for (auto& ripple : ripples) {
        if (ripple.life > 0.0f)
            continue;
        engine::GameObject& object = ripple.line->Object();
        object.Transform().SetLocalPosition({ at.x, y, -0.6f });
        object.SetActive(!reduced);
        ripple.life = RippleLife;
        ripple.color = 1.5f * color;
        // One ripple per contact; when all are busy, none is started.
        break;
    }
}

void ArenaPresentation::ResetFeedback()
{
    // Clears running effects without rebuilding the pools. Zero life is what marks a spark or
    // ripple free, so hiding the object alone would not be enough: the next Draw would go on
    // ageing it and show it again.
    abilityEffects->Reset();
    borderVisual->Reset();
    ballVisual->Reset();
    shake = 0.0f;
    pulse = 0.0f;
    for (auto& spark : sparks) {
        spark.life = 0.0f;
        spark.node->SetActive(false);
    }
    for (auto& ripple : ripples) {
        ripple.life = 0.0f;
        ripple.line->Object().SetActive(false);
    }
}

int ArenaPresentation::LiveSparks() const
{
    int live = 0;
    for (const auto& spark : sparks)
        live += spark.life > 0.0f ? 1 : 0;
    return live;
}

int ArenaPresentation::SelectedBall() const { return ballVisual->Selected(); }
int ArenaPresentation::SelectedPaddle() const { return paddleVisual->Selected(); }
int ArenaPresentation::BallObjectCount() const { return ballVisual->ObjectCount(); }
int ArenaPresentation::BallImpacts() const { return ballVisual->ImpactCount(); }
int ArenaPresentation::AmbientBursts() const { return ballVisual->AmbientBursts(); }
int ArenaPresentation::BorderWallImpacts() const { return borderVisual->WallImpacts(); }
int ArenaPresentation::BorderGoalImpacts() const { return borderVisual->GoalImpacts(); }
int ArenaPresentation::BorderObjectCount() const { return borderVisual->ObjectCount(); }
const AbilityEffects::Counters& ArenaPresentation::FeedbackStats() const { return abilityEffects->Stats; }
int ArenaPresentation::FeedbackObjectCount() const { return abilityEffects->ObjectCount(); }

bool ArenaPresentation::HasTransientFeedback() const
{
    return abilityEffects->HasTransient() || borderVisual->HasTransient() || ballVisual->HasTransient();
}

void ArenaPresentation::OnDestroy()
{
    // The camera lets go of the texture before it is released, so it is not left pointing at a
    // released target.
    if (vitrineCamera)
        vitrineCamera->SetTargetTexture(nullptr);
    if (vitrineTexture)
        vitrineTexture->Release();
}
