// The walked campaign's fixture: the real game driven by clicks, with drivers that play the
// running stage to a clear or a loss.
#pragma once
#include "controller/CampaignFlow.h"
#include "controller/VexoGame.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/core/Window.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/CampaignFlowScreen.h"
#include "interface/GameHud.h"
#include "interface/MatchHud.h"
#include "interface/ModesScreen.h"
#include "interface/TutorialCard.h"
#include "match/MatchSimulation.h"
#include "match/campaign/CampaignRun.h"
#include "tests/support/Artifacts.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SdlMouse.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace campaignroad {

using vexotest::FindUnder;
using vexotest::Shown;

// Test-side drivers of a stage's board: the board is the run's own, reached as the presentation
// tests reach it.
inline CampaignRun& StageRun(VexoGame& game) { return const_cast<CampaignRun&>(*game.Match()->Campaign()); }

class CampaignRoadBase : public vexotest::GameFixture {
protected:
    using GameFixture::GameFixture;

    VexoGame& Restart()
    {
        app.reset();
        engine::Preferences::Default().Reload();
        return GameFixture::Boot();
    }
    GameHud& Hud() const { return *game->Hud(); }
    CampaignFlowScreen& Flow() const { return Hud().CampaignFlow(); }
    GameHud::Screens Screens() const { return Hud().AllScreens(); }

    void Click(engine::GameObject* root, const std::string& name)
    {
        engine::GameObject* target = FindUnder(root, name);
        ASSERT_NE(target, nullptr) << name;
        ASSERT_TRUE(target->ActiveInHierarchy()) << name;
        engine::EventSystem::SendClick(*target);
        app->RunFrame(1.0 / 60.0);
    }
    // Plays the running stage to a clear: every brick but one is already broken, and the ball
    // is sent up into the last one until it breaks.
    void ClearStage()
    {
        auto& bricks = const_cast<std::vector<CampaignBrick>&>(StageRun(*game).Bricks());
        int last = -1;
        for (size_t i = 0; i < bricks.size(); ++i) {
            if (!bricks[i].Alive())
                continue;
            if (last < 0)
                last = int(i);
            else
                bricks[i].health = 0;
        }
        ASSERT_GE(last, 0);
        bricks[size_t(last)].health = 1;
        const CampaignRect target = bricks[size_t(last)].bounds;
        for (int guard = 0; game->Playing() && guard < 2000; ++guard) {
            MatchSimulation& m = *game->Match();
            if (m.Velocity().y <= 0.0f || m.Phase() != MatchPhase::Playing)
                m.SetTestBall({ target.x + target.width / 2.0f, target.y - 0.6f }, { 0.0f, 6.0f });
            Frames(1);
        }
        ASSERT_FALSE(game->Playing());
        ASSERT_TRUE(StageRun(*game).Completed());
    }
    // Plays the running stage to a loss: the ball goes past the paddle until no life is left.
    void LoseStage()
    {
        for (int guard = 0; game->Playing() && guard < 20000; ++guard) {
            MatchSimulation& m = *game->Match();
            if (m.Phase() == MatchPhase::Playing && m.Velocity().y > -MatchSimulation::MaxSpeed + 0.01f) {
                const float far = m.PlayerX() > 0.0f ? -4.2f : 4.2f;
                m.SetTestBall({ far, -5.0f }, { 0.0f, -MatchSimulation::MaxSpeed });
            } else if (m.Phase() != MatchPhase::Playing) {
                m.SetTestBall({ 4.2f, -5.0f }, { 0.0f, -MatchSimulation::MaxSpeed });
            }
            Frames(1);
        }
        ASSERT_FALSE(game->Playing());
        ASSERT_FALSE(StageRun(*game).Completed());
    }
    // Accepts the lesson card when one is shown.
    void AcceptLesson()
    {
        if (Hud().Tutorial().TutorialOpen())
            Click(Screens().tutorialPanel, "Jogar   ›");
    }
};

} // namespace campaignroad
