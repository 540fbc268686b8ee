// The missions screen and the battle pass's preview season drawn for real (offscreen GL on Mesa's
// software renderer) at the reference 1080 x 1920, kept for a person to look at as
// "artifacts/shot-missions.png" and "artifacts/shot-battle-pass.png". Where a shot shows a fact,
// it is checked: the vault's golden plaque and the missions' gold frame of a pending card are
// drawn where they are laid out.
#include "controller/VexoGame.h"
#include "engine/core/Screen.h"
#include "engine/core/Window.h"
#include "engine/ui/Canvas.h"
#include "interface/GameHud.h"
#include "interface/Openings.h"
#include "interface/ProgressionTabs.h"
#include "tests/support/Artifacts.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class ProgressionRenderTest : public vexotest::GameFixture {
protected:
    ProgressionRenderTest()
        : GameFixture("vexo-progression-render")
    {
    }
    void SetUp() override
    {
        GameFixture::SetUp();
        UseWindow(1080, 1920);
        Boot();
        app->Window()->SetResolution(1080, 1920, false);
        game->Hud()->Opening().StopStudioIntro();
        Frames(1);
        ASSERT_EQ(engine::Screen::Width(), 1080);
    }
    std::vector<std::uint8_t> Shot(const std::string& name)
    {
        Frames(1);
        engine::Canvas::ForceUpdateCanvases();
        auto frame = ReadScreen(true);
        vexotest::WriteArtifactPng(frame, 1080, 1920, name);
        return frame;
    }
    // The average colour of a reference rectangle (x, y from the top-left, as laid out).
    static glm::vec3 Average(const std::vector<std::uint8_t>& f, float x, float y, float w, float h)
    {
        glm::dvec3 sum(0.0);
        int n = 0;
        for (int py = int(y); py < int(y + h); ++py)
            for (int px = int(x); px < int(x + w); ++px) {
                const size_t at = (size_t(1920 - 1 - py) * 1080 + size_t(px)) * 4;
                sum += glm::dvec3(f[at], f[at + 1], f[at + 2]);
                ++n;
            }
        return glm::vec3(sum / double(std::max(n, 1)));
    }
};

TEST_F(ProgressionRenderTest, MissionsScreen)
{
    MissionBoard board;
    VexoMission pending;
    pending.id = "a";
    pending.name = "Rebata 50 vezes";
    pending.description = "Em qualquer modo.";
    pending.period = "daily";
    pending.target = 50;
    pending.progress = 50;
    pending.pending = 2;
    pending.endsAt = "2027-01-06T02:00:00Z";
    ProgressReward coins;
    coins.kind = "coins";
    coins.quantity = 1040;
    pending.rewards = { coins };
    VexoMission running = pending;
    running.id = "b";
    running.name = "Vença 3 duelos";
    running.target = 3;
    running.progress = 1;
    running.pending = 0;
    board.items = { pending, running };
    game->Hud()->Progression().ShowMissions(&board, true, std::nullopt);
    const auto frame = Shot("shot-missions.png");
    // The pending card's frame (list at 68, 562; card at 10, 14) is gold: red well above blue.
    const glm::vec3 rim = Average(frame, 68 + 10 + 200, 562 + 14, 400, 2);
    EXPECT_GT(rim.r, rim.b + 60) << rim.r << " " << rim.b;
}

TEST_F(ProgressionRenderTest, BattlePassPreview)
{
    game->Hud()->Progression().ShowBattlePassPreview();
    ASSERT_NE(game->Hud()->Progression().Pass().Content(), nullptr);
    const auto frame = Shot("shot-battle-pass.png");
    // The plaque (40, 254, 1000 x 151) shows the golden rim of the vault sheet.
    const glm::vec3 plaque = Average(frame, 45, 258, 990, 4);
    EXPECT_GT(plaque.r, plaque.b + 40) << plaque.r << " " << plaque.b;
    // The premium button's golden face (75, 1648, 930 x 139) is bright.
    const glm::vec3 button = Average(frame, 300, 1670, 480, 20);
    EXPECT_GT(button.r, 150.0f);
}

} // namespace
