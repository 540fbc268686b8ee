// The captures' own rules, apart from a run: the start-up window against the work area, the
// screenshot lists the end-to-end runs are checked against, the mode report's fixed text and
// the campaign stock rules the mode capture checks.
#include "selftest/CommandScreensCapture.h"
#include "selftest/LayoutCapture.h"
#include "selftest/ModeCapture.h"

#include "interface/CollectionScreen.h"
#include "match/ArenaCatalog.h"
#include "match/CampaignBoss.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <tuple>

TEST(CaptureScriptsTest, StartUpWindowMustLeaveTheDesktopMargins)
{
    const struct {
        int width, height;
        engine::RectInt area;
        bool fits;
    } cases[] = {
        { 387, 688, { 0, 0, 1024, 768 }, true }, // the fitted window on a 1024 x 768 display
        { 992, 720, { 0, 0, 1024, 768 }, true }, // exactly 32 across and 48 down to spare
        { 993, 720, { 0, 0, 1024, 768 }, false },
        { 992, 721, { 0, 0, 1024, 768 }, false },
        { 1024, 768, { 0, 0, 1024, 768 }, false }, // the whole screen: a phone can never pass
        { 0, 0, { 0, 0, 1024, 768 }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayoutCapture::FitsWorkArea(c.width, c.height, c.area), c.fits) << c.width << "x" << c.height;
}

TEST(CaptureScriptsTest, ScreenshotListsNameEachFileOnceAsBarePngNames)
{
    for (const auto& files :
        { LayoutCapture::Screenshots(), ModeCapture::Screenshots(0), ModeCapture::Screenshots(5) }) {
        ASSERT_FALSE(files.empty());
        EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), files.size());
        for (const std::string& name : files) {
            EXPECT_EQ(name.find('/'), std::string::npos) << name;
            EXPECT_EQ(name.substr(name.size() - 4), ".png") << name;
        }
    }
    const auto layout = LayoutCapture::Screenshots();
    EXPECT_EQ(layout.front(), "360x640-game.png");
    EXPECT_EQ(layout[8 * 6 + 7], "540x960-balls.png");
    const auto modes = ModeCapture::Screenshots(0);
    // The vitrine: its catalogue, one picture a set and the Pixel Prime world's animated border.
    // The first boss's reward is the Nexus Prime set, which is also a set of its own: one picture.
    const size_t vitrine = 1 + (ArenaCatalog::Count - 1) + 1;
    // Before it the loadout, the first boss's set comparison and the next stage with the new kit,
    // then the command screens.
    EXPECT_EQ(modes[8], "equipamento-do-jogador.png");
    EXPECT_EQ(modes[10], "fase-21-equipamento-desbloqueado.png");
    EXPECT_EQ(modes[11], "fases-da-campanha.png");
    const size_t loadout = 3 + CommandScreensCapture::Screenshots().size();
    EXPECT_EQ(modes[8 + loadout], "vitrine-catalogo.png");
    EXPECT_EQ(
        modes[9 + loadout], "vitrine-" + std::string(ArenaCatalog::Get(ArenaCatalog::NexusPrimeIndex).Id) + ".png");
    EXPECT_EQ(std::count(modes.begin(), modes.end(), "vitrine-RerivEzidu-animada.png"), 1);
    EXPECT_EQ(modes[8 + loadout + vitrine + 16 + 3 + 3], "04-stage-19.png") << "the stage before the first boss";
    // The carousel starts at the equipped arena and gives three borders a second picture.
    EXPECT_EQ(ModeCapture::Screenshots(5)[8 + loadout + vitrine],
        "carrossel-" + std::string(ArenaCatalog::All()[5].Id) + ".png");
    EXPECT_EQ(std::count_if(modes.begin(), modes.end(),
                  [](const std::string& name) {
                      return name.rfind("carrossel-", 0) == 0 && name.find("-animacao.png") != std::string::npos;
                  }),
        3);
    EXPECT_EQ(modes.back(), "reator-transicao-chefe.png");
    EXPECT_EQ(std::count_if(
                  modes.begin(), modes.end(), [](const std::string& name) { return name.rfind("blocos-", 0) == 0; }),
        ArenaCatalog::Count + 1)
        << "every arena's bricks and one animated";
}

TEST(CaptureScriptsTest, CommandScreensAreThirtyScreensThenEveryPaddlePage)
{
    const auto commands = CommandScreensCapture::Screenshots();
    ASSERT_EQ(CommandScreensCapture::ScreenCount(), 30);
    ASSERT_EQ(commands.size(), 30u + 4u) << "sixteen paddles, five a page";
    EXPECT_EQ(commands.front(), "fases-da-campanha.png");
    EXPECT_EQ(commands[29], "chat-settings.png");
    for (int page = 1; page <= 4; ++page)
        EXPECT_EQ(commands[size_t(29 + page)], "raquetes-pagina-" + std::to_string(page) + ".png");

    // The layout capture photographs the collection's detail before the command screens do it
    // again: one file, listed once, and every other command screen after the home preparation.
    const auto layout = LayoutCapture::Screenshots();
    const auto at = [&layout](const std::string& name) { return std::find(layout.begin(), layout.end(), name); };
    EXPECT_LT(at("collection-detail.png"), at("fase-101-escolher-bonus.png"));
    EXPECT_EQ(at("fase-101-escolher-bonus.png") + 1, at("fases-da-campanha.png"));
    EXPECT_EQ(at("raquetes-pagina-4.png") + 1, at("habilidade-sem-energia.png"));
}

TEST(CaptureScriptsTest, ModesReportIsOneLineOfFixedKeysInOrder)
{
    const std::string text = ModeCapture::ReportText();
    EXPECT_EQ(text.find_first_of(" \n"), std::string::npos);
    const auto report = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto it = report.begin(); it != report.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys,
        (std::vector<std::string> { "modesMenu", "campaign", "bosses", "trainingLevels", "visibleButtons",
            "liveArenaCarousel", "liveCollectionVitrine" }));
    EXPECT_EQ(report["trainingLevels"], 4);
    EXPECT_EQ(report["liveCollectionVitrine"], 10);
}

TEST(CaptureScriptsTest, CampaignStockRulesHoldOnANewProgress) { EXPECT_NO_THROW(ModeCapture::CheckCampaignStock()); }

TEST(CaptureScriptsTest, VitrineSetsAreTheBossKitsThenOneArenaEach)
{
    const auto& bosses = CampaignBoss::All();
    for (int i = 0; i < ArenaCatalog::Count; ++i) {
        const Loadout set = ModeCapture::VitrineSet(i);
        const Loadout expected = i == 0
            ? Loadout { ArenaCatalog::NexusPrimeIndex, ArenaCatalog::NexusPrimeIndex, ArenaCatalog::NexusPrimeIndex }
            : size_t(i) < bosses.size()
            ? Loadout { bosses[size_t(i)]->Arena, bosses[size_t(i)]->Arena, bosses[size_t(i)]->Ball }
            : Loadout { i, i, i };
        EXPECT_EQ(std::tie(set.Arena, set.Paddle, set.Ball), std::tie(expected.Arena, expected.Paddle, expected.Ball))
            << "set " << i;
        // The capture expects what the collection screen itself shows for the set.
        const Loadout screen = CollectionScreen::SetAt(i);
        EXPECT_EQ(std::tie(set.Arena, set.Paddle, set.Ball), std::tie(screen.Arena, screen.Paddle, screen.Ball))
            << "set " << i;
    }
}
