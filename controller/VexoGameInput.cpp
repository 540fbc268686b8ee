// The controller's input: the paddle's target from touches, the mouse and keys, the two ability
// requests bound to the interface's ability buttons, and the one-time lesson cards.
#include "controller/VexoGame.h"

#include "controller/CampaignFlow.h"
#include "controller/DuelClient.h"

#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "interface/GameHud.h"
#include "interface/MatchHud.h"
#include "match/MatchSimulation.h"
#include "presentation/ArenaPresentation.h"
#include "presentation/ResponsiveLayout.h"

#include <cmath>

void VexoGame::WireInput()
{
    // Device events reach the input state only through the application's frame.
    if (auto* app = engine::Application::Current())
        engine::Input::Attach(*app);
    paddleHooks.AllowsPaddleInput = [](glm::vec2 p) { return ResponsiveLayout::AllowsPaddleInput(p); };
    paddleHooks.StartsOnAbility = [this](glm::vec2 p) { return hud && hud->Match().TouchStartsOnAbility(p); };
    paddleHooks.OverInterface = [](glm::vec2 p) { return engine::EventSystem::IsPointOverInterface(p); };
    paddleHooks.ScreenToArenaX = [this](glm::vec2 p) { return ScreenToArenaX(p); };
    paddleHooks.ShowPaddleSwipe = [this](float delta) {
        if (hud)
            hud->Match().ShowPaddleSwipe(delta);
    };
    paddleHooks.OnCurve = [this] {
        if (hud)
            GameHud::Raise(hud->OnCurve);
    };
    paddleHooks.OnShield = [this] {
        if (hud)
            GameHud::Raise(hud->OnShield);
    };
    if (!hud)
        return;
    hud->OnCurve = [this] { UsePrimaryAbility(); };
    hud->OnShield = [this] { RequestShield(); };
    hud->OnMatchHelp = [this] { ReplayMatchLesson(); };
    lessons = std::make_unique<VexoLessons>(engine::Preferences::Default());
}

void VexoGame::ReadInput()
{
    paddleInput.Read(paddleHooks, touchId, playerTarget, match->PlayerHalfWidth(), engine::Time::DeltaTime());
}

float VexoGame::ScreenToArenaX(glm::vec2 p) const
{
    engine::Camera* camera = arena ? arena->GameCamera() : nullptr;
    if (!camera)
        return playerTarget;
    float x = camera->ScreenToWorldPoint({ p.x, p.y, 24.0f }).x;
    return std::isfinite(x) ? x : playerTarget;
}

bool VexoGame::AbilityRequestAllowed() const { return playing && !paused && !(hud && hud->Match().PauseOpen()); }

void VexoGame::UsePrimaryAbility()
{
    if (!AbilityRequestAllowed() || !match->PrimaryAbilityReady())
        return;
    // In a duel the server applies the ability; the press goes out with the next input.
    if (DuelPlaying()) {
        duelClient->PressSpecial();
        return;
    }
    // The explosive ball is armed on stages that offer it; everywhere else the primary is Burst.
    if (match->ExplosiveBallEnabled()) {
        match->ArmExplosiveBall();
        return;
    }
    if (match->ArmBurst()) {
        arena->PrepareCurve({ match->PlayerX(), -MatchSimulation::PaddleY }, settings.reduced);
        audio->Play(audio->Clips().powerClip);
    }
}

void VexoGame::RequestShield()
{
    if (!AbilityRequestAllowed())
        return;
    if (DuelPlaying()) {
        if (match->ShieldState() == ShieldAvailability::Ready)
            duelClient->PressShield();
        if (hud)
            hud->Match().RefreshShieldStatus(*match);
        return;
    }
    if (match->ShieldState() == ShieldAvailability::Ready && match->ActivateShield()) {
        arena->ActivateShield(settings.reduced);
        audio->Play(audio->Clips().powerClip);
    }
    if (hud)
        hud->Match().RefreshShieldStatus(*match);
}

std::string VexoGame::LessonAccountId() const
{
    // Lessons are marked per signed-in account; until the online client exists every player is
    // the local one.
    return "local";
}

void VexoGame::PlayWithLesson(VexoLesson lesson, std::function<void()> play, bool abilitiesEnabled, bool explosiveBall)
{
    if (!lessons) {
        if (play)
            play();
        return;
    }
    lessons->PlayWithLesson(LessonAccountId(), lesson, std::move(play), abilitiesEnabled, explosiveBall, smoke);
}

void VexoGame::ReplayMatchLesson()
{
    if (!lessons)
        return;
    VexoLesson lesson = VexoLesson::Training;
    if (DuelPlaying())
        lesson = duelClient->WeeklyChallenge() ? VexoLesson::Weekly : VexoLesson::Duel;
    else if (const CampaignRun* run = match->Campaign())
        lesson = CampaignLesson(run->Stage());
    lessons->Replay(lesson, match->MatchAbilitiesEnabled(), match->ExplosiveBallEnabled());
}

VexoLesson VexoGame::CampaignLesson(int stage) const
{
    return CampaignLaunch::LessonFor(stage, campaign->State().Rules()).Lesson;
}

void VexoGame::CloseTutorial()
{
    if (lessons)
        lessons->Close();
}
