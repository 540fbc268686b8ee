// The progression screens drawn into the real interface: the battle pass's reward panels in each
// state, its plaque, banner, premium button and kept scroll position, the 30-tier preview season
// and a preview that cannot be read; the missions screen's tabs, counts, renewal line and cards;
// ranking names drawn as typed; the redeem code's trimming; the titles filter.
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/GameHudWidgets.h"
#include "interface/HudToolkit.h"
#include "interface/ProgressionTabs.h"
#include "tests/support/HudFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

using vexotest::FindUnder;

// 2027-01-05 12:00:00 UTC.
ProgressionRules::TimePoint Noon()
{
    // A fixed clock. SetUp hands it to the pass screen as UtcNow, so days left and ended seasons
    // do not depend on when the suite runs.
    auto parsed = engine::DateTimeOffset::Parse("2027-01-05T12:00:00Z");
    return parsed->Utc();
}

// Without an id the field keeps its default, which is enough for coins and diamonds.
ProgressReward Reward(const char* kind, int quantity, const char* id = nullptr)
{
    ProgressReward r;
    r.kind = kind;
    r.quantity = quantity;
    if (id)
        r.id = id;
    return r;
}

// A tier with one reward on each track and nothing claimed, so its state depends only on XP, pass
// and season until a test changes it.
PassTier Tier(int index, int xp)
{
    PassTier tier;
    tier.index = index;
    tier.xp = xp;
    tier.free = { Reward("coins", 100) };
    tier.premium = { Reward("diamonds", 5) };
    return tier;
}

std::string TextOf(engine::GameObject* node)
{
    auto* text = node ? node->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text ? text->Value() : std::string("<none>");
}

// Every component of type T below `node`, depth first.
template <typename T> std::vector<T*> All(engine::GameObject* node)
{
    // The node itself is not looked at, only what lies below it. A child comes before its own
    // descendants, so front() gives the first match in tree order.
    std::vector<T*> found;
    for (engine::GameObject* child : node->Children()) {
        if (auto* c = child->GetComponent<T>())
            found.push_back(c);
        for (T* below : All<T>(child))
            found.push_back(below);
    }
    return found;
}

// Returns x, y, width and height as laid out from the top-left. The anchored y grows upwards, so
// it is negated to count downwards. In the checks below, .y is therefore the distance from the
// top, .z the width and .w the height.
glm::vec4 Rect(engine::GameObject* node)
{
    auto* rect = node->GetComponent<engine::RectTransform>();
    return { rect->AnchoredPosition().x, -rect->AnchoredPosition().y, rect->SizeDelta().x, rect->SizeDelta().y };
}

// Draws the screens into the shared interface fixture and records battle-pass claims instead of
// sending them. Tests draw through Tabs() and then read the resulting nodes back through Account()
// and Content().
class ProgressionScreensTest : public vexotest::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        // The clock has to be in place before the first draw, since ended seasons and the banner
        // are worked out while drawing.
        Tabs().Pass().UtcNow = Noon;
        // Each claim is kept as "season/track/index", for example "s1/free/0", so one comparison
        // covers the whole body and the order of the clicks.
        Tabs().Buttons.OnPassClaim = [this](const PassClaimBody& body) {
            claims.push_back(
                body.season.value_or("") + "/" + body.track.value_or("") + "/" + std::to_string(body.index));
        };
    }
    ProgressionTabs& Tabs() const { return hud->Progression(); }
    AccountScreen& Account() const { return hud->Account(); }
    // The children come in threes for each tier: free panel, premium panel, tier mark. Panel() and
    // the index sums in the tests rely on this order, so tier 3's premium panel is child 10. The
    // pointer is null while no season is drawn.
    engine::GameObject* Content() const { return Tabs().Pass().Content(); }
    // Tier k's free or premium panel.
    engine::GameObject* Panel(int k, bool paid) const { return Content()->Children()[size_t(3 * k + (paid ? 1 : 0))]; }

    // What a reward panel offers: its claim button, its state pill, the padlock, or nothing.
    static std::string Offer(engine::GameObject* panel)
    {
        // The first child that matches decides, so a panel is reported by one offer only. A panel
        // with none of the three is reported by its first text, which is the dash of a track
        // without a reward.
        for (engine::GameObject* child : panel->Children()) {
            if (child->GetComponent<engine::Button>())
                return "button:" + child->Name();
            if (child->Name() == "Estado da recompensa")
                return "pill:" + TextOf(child);
            if (child->Name() == "Passe Premium necessário")
                return "padlock";
        }
        return "text:" + TextOf(panel);
    }

    // A season with tiers at 100, 200 and 300 XP that by default ends weeks after Noon(). It is
    // returned by value, so a test can change tiers or claims before drawing.
    PlayerProgress Season(int passXp, const char* endsAt = "2027-02-01T00:00:00-03:00") const
    {
        PlayerProgress p;
        p.season = "s1";
        p.seasonEndsAt = endsAt;
        p.passXp = passXp;
        p.tiers = { Tier(0, 100), Tier(1, 200), Tier(2, 300) };
        return p;
    }

    std::vector<std::string> claims;
};

// One state of a season and what tier 0, which costs 100 XP, must offer on each track. The other
// tiers are drawn but not checked.
struct PanelCase {
    const char* name;
    int passXp;
    bool premium;
    bool preview;
    const char* endsAt;
    bool freeClaimed;
    bool premiumClaimed;
    bool noPremiumReward;
    std::string free; // tier 0's free panel
    std::string paid; // tier 0's premium panel
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

// Combines the interface fixture with parameters. WithParamInterface is needed because the fixture
// already brings its own testing::Test base.
class BattlePassPanels : public ProgressionScreensTest, public ::testing::WithParamInterface<PanelCase> { };

TEST_P(BattlePassPanels, OfferOnlyWhatMayBeClaimed)
{
    const PanelCase& c = GetParam();
    PlayerProgress p = Season(c.passXp, c.endsAt);
    p.tiers[0].freeClaimed = c.freeClaimed;
    p.tiers[0].premiumClaimed = c.premiumClaimed;
    if (c.noPremiumReward)
        p.tiers[0].premium.clear();
    // The last argument is the number of preview days: any value above 0 draws a preview, 0 a real
    // season.
    Tabs().ShowBattlePass(&p, c.premium, c.preview ? 7 : 0);
    EXPECT_EQ(Offer(Panel(0, false)), c.free);
    EXPECT_EQ(Offer(Panel(0, true)), c.paid);
}

// The ended season closed at 11:00 UTC, an hour before the fixed noon, so reached rewards are no
// longer offered. In the preview the free reward is reached but gets a pill, not a button. The
// lambda at the end makes the test names, which GoogleTest requires to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(ProgressionScreens, BattlePassPanels,
    ::testing::Values(
        // Exactly the tier's XP reaches it.
        PanelCase { "reached", 100, true, false, "2027-02-01T00:00:00-03:00", false, false, false,
            "button:Resgatar Grátis 0", "button:Resgatar Premium 0" },
        PanelCase { "short", 99, true, false, "2027-02-01T00:00:00-03:00", false, false, false, "pill:FALTA XP",
            "pill:FALTA XP" },
        PanelCase { "claimed", 100, true, false, "2027-02-01T00:00:00-03:00", true, true, false, "pill:✓  RESGATADO",
            "pill:✓  RESGATADO" },
        PanelCase { "withoutPass", 100, false, false, "2027-02-01T00:00:00-03:00", false, false, false,
            "button:Resgatar Grátis 0", "padlock" },
        PanelCase { "withoutPassClaimed", 100, false, false, "2027-02-01T00:00:00-03:00", false, true, false,
            "button:Resgatar Grátis 0", "pill:✓  RESGATADO" },
        PanelCase { "ended", 300, true, false, "2027-01-05T11:00:00Z", false, false, false, "pill:ENCERRADO",
            "pill:ENCERRADO" },
        PanelCase { "preview", 100, false, true, "", false, false, false, "pill:DISPONÍVEL", "padlock" },
        PanelCase { "noPremiumReward", 100, true, false, "2027-02-01T00:00:00-03:00", false, false, true,
            "button:Resgatar Grátis 0", "text:—" }),
    [](const auto& info) { return std::string(info.param.name); });

// 250 XP reaches the tiers at 100 and 200 but not the one at 300. The premium button of tier 1 is
// clicked before the free one of tier 0, so a mixed-up track or index would show in the recorded
// order.
TEST_F(ProgressionScreensTest, ClaimButtonRaisesTheTierOfItsTrack)
{
    PlayerProgress p = Season(250);
    Tabs().ShowBattlePass(&p, true, 0);
    engine::EventSystem::SendClick(*FindUnder(Panel(1, true), "Resgatar Premium 1"));
    engine::EventSystem::SendClick(*FindUnder(Panel(0, false), "Resgatar Grátis 0"));
    EXPECT_EQ(claims, (std::vector<std::string> { "s1/premium/1", "s1/free/0" }));
    EXPECT_EQ(Offer(Panel(2, false)), "pill:FALTA XP");
}

TEST_F(ProgressionScreensTest, PlaqueBannerAndPremiumButtonFollowTheSeason)
{
    // The expected look for one end date. `button` says whether the premium button is drawn;
    // without it the list takes over its room and grows from 1010 to 1186.
    struct Case {
        const char* endsAt;
        bool premium;
        std::string banner;
        bool button;
        float listHeight;
    };
    // The button is there only while the player lacks the pass and the season has not ended. An
    // end that cannot be read gives no banner but does not count as ended, so the button stays.
    const Case cases[] = {
        { "2027-01-06T08:00:00Z", false, "TERMINA EM 1 DIA", true, 1010 }, // 20 hours left
        { "2027-01-08T12:00:00Z", false, "TERMINA EM 3 DIAS", true, 1010 },
        { "2027-01-05T11:00:00Z", false, "TEMPORADA ENCERRADA", false, 1186 },
        { "2027-01-08T12:00:00Z", true, "TERMINA EM 3 DIAS", false, 1186 },
        { "not a date", false, "", true, 1010 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endsAt);
        PlayerProgress p = Season(5000, c.endsAt);
        p.tiers.back().xp = 1; // the bar divides by at least 1 and never overflows
        Tabs().ShowBattlePass(&p, c.premium, 0);
        // No banner object at all is treated like an empty one, since an unreadable end leaves
        // nothing to write.
        EXPECT_EQ(Tabs().Pass().Banner() ? Tabs().Pass().Banner()->Value() : "", c.banner);
        EXPECT_EQ(Tabs().Pass().PremiumButton() != nullptr, c.button);
        EXPECT_FLOAT_EQ(Rect(Tabs().Pass().List()).w, c.listHeight);
        // 826 is the full width of the bar: 5000 XP over a last tier of 1 is cut to a fraction of
        // 1.
        EXPECT_FLOAT_EQ(Rect(FindUnder(Account().Body(), "XP acumulado")).z, 826.0f);
        // A padlock is demanded only from a running season without the pass; the other cases pass
        // this check without looking for one.
        EXPECT_TRUE(FindUnder(Account().Body(), "Passe Premium necessário") != nullptr || c.premium
            || std::string(c.banner) == "TEMPORADA ENCERRADA");
    }
    // The premium button leads to the shop.
    int shop = 0;
    hud->OnShop = [&] { ++shop; };
    PlayerProgress p = Season(0);
    Tabs().ShowBattlePass(&p, false, 0);
    EXPECT_FALSE(FindUnder(Account().Body(), "XP acumulado")) << "no XP, no fill";
    engine::EventSystem::SendClick(Tabs().Pass().PremiumButton()->Object());
    EXPECT_EQ(shop, 1);
}

TEST_F(ProgressionScreensTest, PreviewSeasonLaysOutThirtyTiers)
{
    Tabs().ShowBattlePassPreview();
    ASSERT_NE(Content(), nullptr) << "the generated preview resource is read";
    // Thirty tiers with three nodes each make 90 children.
    EXPECT_EQ(Content()->Children().size(), 90u);
    // Each tier takes 328 and the list adds 12 once: 30 x 328 + 12 = 9852.
    EXPECT_FLOAT_EQ(Rect(Content()).w, 9852.0f);
    EXPECT_EQ(Tabs().Pass().Banner()->Value(), "PRÉVIA DE TESTE  ·  30 DIAS");
    EXPECT_EQ(Tabs().Pass().ShowingPassSeason(), "cofre-dourado-previa");
    EXPECT_TRUE(FindUnder(Account().Body(), "Painel do passe"));
    const std::string plaque = TextOf(FindUnder(Account().Body(), "Painel do passe"));
    // The preview has 1040 XP. The first three tiers show as already claimed, the fourth is
    // reached and unclaimed, and the thirtieth is still out of reach, so the preview shows each of
    // these free states.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Offer(Panel(k, false)), "pill:✓  RESGATADO") << k;
    EXPECT_EQ(Offer(Panel(3, false)), "pill:DISPONÍVEL") << "reached in a preview: no claim";
    EXPECT_EQ(Offer(Panel(29, false)), "pill:FALTA XP");
    EXPECT_EQ(Offer(Panel(3, true)), "padlock");
    EXPECT_EQ(TextOf(Content()->Children()[2]), "01  ·  120 XP");
    // Tier 9's mark is the third node of its group: 3 x 9 + 2 = 29.
    EXPECT_EQ(TextOf(Content()->Children()[3 * 9 + 2]), "10  ·  1.200 XP");
    // The XP line is searched for by its text among all labels of the body, so its place in the
    // tree may change without breaking this check.
    bool xpLine = false;
    for (auto* text : All<engine::Text>(Account().Body()))
        xpLine = xpLine || text->Value() == "1.040 XP NO PASSE";
    EXPECT_TRUE(xpLine);
    // Every tier's rewards have their art: the vault sheets and the preview are generated.
    for (int k = 0; k < 30; ++k)
        EXPECT_TRUE(FindUnder(Panel(k, false), "Prêmio")) << k;
}

TEST_F(ProgressionScreensTest, PreviewThatCannotBeReadShowsTheLoadingState)
{
    // Each text fails in its own way: nothing to parse, no JSON, a list instead of an object,
    // missing fields, tiers that are no list, and days that are no number. All must be refused as
    // a whole rather than read in part.
    for (const char* text : { "", "not json", "[]", "{}", R"({"durationDays": 3, "tiers": 4})",
             R"({"durationDays": "três", "tiers": []})" }) {
        int days = -1;
        EXPECT_FALSE(BattlePassScreen::ReadPreview(text, days)) << text;
    }
    // The smallest preview that is accepted. The index 7 in the text is there to be ignored, since
    // Panel positions and claims count from the tier's place in the list.
    int days = 0;
    auto read
        = BattlePassScreen::ReadPreview(R"({"durationDays": 5, "tiers": [{"xp": 9, "index": 7}, {"xp": 20}]})", days);
    ASSERT_TRUE(read);
    EXPECT_EQ(days, 5);
    ASSERT_EQ(read->tiers.size(), 2u);
    EXPECT_EQ(read->tiers[1].index, 1) << "indices are the positions";
    // The text says nothing about claims; the reader itself marks the early tiers as claimed.
    EXPECT_TRUE(read->tiers[1].freeClaimed);

    // The real roots are kept so that they can be put back after each draw.
    const auto roots = engine::Resources::Roots();
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto empty = std::filesystem::temp_directory_path() / ("vexo-no-preview-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty / "Brand" / "GoldenVault");
    // The first round writes no file, so the resource is missing; the second writes JSON that
    // breaks off. The order matters, because a file written in the first round would still be
    // there in the second.
    for (const char* content : { "", "{\"tiers\": [" }) {
        SCOPED_TRACE(content);
        if (*content) {
            std::FILE* f = std::fopen((empty / "Brand" / "GoldenVault" / "SeasonPreview.json").c_str(), "w");
            std::fputs(content, f);
            std::fclose(f);
        }
        // The roots are swapped only around the draw and restored before the checks, so whatever
        // is drawn afterwards finds its resources again.
        engine::Resources::SetRoots({ empty });
        Tabs().ShowBattlePassPreview();
        engine::Resources::SetRoots(roots);
        EXPECT_EQ(Account().OverlayNotice()->Value(), "Prévia indisponível.");
        // A failed preview leaves no season list behind; the notice and the loading text take its
        // place.
        EXPECT_EQ(Content(), nullptr);
        bool loading = false;
        for (auto* text : All<engine::Text>(Account().Body()))
            loading = loading || text->Value() == "Carregando recompensas…";
        EXPECT_TRUE(loading);
    }
    std::filesystem::remove_all(empty);
}

// The kept position belongs to a season and to an unbroken stay on the screen. Changing either one
// sends the list back to the top.
TEST_F(ProgressionScreensTest, RedrawOfTheSameSeasonKeepsTheListWhereItWas)
{
    PlayerProgress p = Season(150);
    // Nine more tiers make twelve, tall enough for the list to scroll: 12 x 328 + 12 = 3948
    // against a visible height of 1010.
    for (int k = 3; k < 12; ++k)
        p.tiers.push_back(Tier(k, 100 * (k + 1)));
    // The content node is fetched anew on each call, because a redraw may replace it and a kept
    // pointer would then be stale.
    auto offset = [&] { return Content()->GetComponent<engine::RectTransform>()->AnchoredPosition().y; };
    auto scrollTo = [&](float y) {
        auto* rect = Content()->GetComponent<engine::RectTransform>();
        rect->SetAnchoredPosition({ rect->AnchoredPosition().x, y });
    };
    Tabs().ShowBattlePass(&p, false, 0);
    scrollTo(900);
    p.tiers[0].freeClaimed = true; // a claim's redraw
    Tabs().ShowBattlePass(&p, false, 0);
    EXPECT_FLOAT_EQ(offset(), 900);
    scrollTo(99999); // kept within the content
    Tabs().ShowBattlePass(&p, false, 0);
    // The furthest position is the content height less the visible height: 3948 - 1010 = 2938.
    EXPECT_FLOAT_EQ(offset(), 328.0f * 12 + 12 - 1010);

    PlayerProgress other = p;
    other.season = "s2";
    Tabs().ShowBattlePass(&other, false, 0);
    EXPECT_FLOAT_EQ(offset(), 0) << "another season starts at the top";
    scrollTo(500);
    // The season is the same on both sides of this call, so only leaving the screen can explain
    // the reset to 0.
    Account().ClearPlatformBody(true); // any other online screen
    Tabs().ShowBattlePass(&other, false, 0);
    EXPECT_FLOAT_EQ(offset(), 0);
}

// A mission with pending rewards gets 12 of 10 progress, above its target, and others get 0. That
// yields both a full bar and a missing one without further set-up.
VexoMission Mission(const char* id, const char* period, int pending, bool claimed = false, const char* endsAt = "")
{
    VexoMission m;
    m.id = id;
    m.name = std::string("Missão ") + id;
    m.period = period;
    m.pending = pending;
    m.claimed = claimed;
    m.target = 10;
    m.progress = pending > 0 ? 12 : 0;
    m.endsAt = endsAt;
    m.rewards = { Reward("coins", 1040) };
    return m;
}

TEST_F(ProgressionScreensTest, MissionsShowTheirPeriodsCountsAndRenewal)
{
    MissionBoard board;
    // The weekly missions have 0, 2 and 1 pending. The sum of 3 appears on the weekly tab and on
    // the collect-all button, and b counts although it is marked as claimed.
    board.items = { Mission("a", "weekly", 0, false, "2027-01-09T02:00:00Z"),
        Mission("b", "weekly", 2, true, "2027-01-06T02:00:00Z"), Mission("c", "weekly", 1),
        Mission("d", "repeatable", 0) };
    std::vector<std::string> claimed;
    Tabs().Buttons.OnMissionClaim = [&](const std::string& id) { claimed.push_back(id); };
    Tabs().ShowMissions(&board, true, std::nullopt);
    MissionsScreen& screen = Tabs().Missions();

    EXPECT_EQ(hudwidgets::CaptionOf(*screen.ClaimAll())->Value(), "COLETAR TUDO  ·  3");
    EXPECT_TRUE(screen.ClaimAll()->Interactable());
    // A tab with nothing pending shows its bare name, without a zero.
    EXPECT_EQ(hudwidgets::CaptionOf(*screen.Tabs()[0])->Value(), "DIÁRIAS");
    EXPECT_EQ(hudwidgets::CaptionOf(*screen.Tabs()[1])->Value(), "SEMANAIS  3");
    EXPECT_EQ(TextOf(screen.Content()), "Nenhuma missão disponível nesta aba.");
    EXPECT_EQ(screen.Renewal()->Value(), "Horário de Brasília");

    // Before this click the daily tab is shown, which has no missions. The click redraws the
    // screen with the weekly ones, so cards are read only after it.
    engine::EventSystem::SendClick(screen.Tabs()[1]->Object());
    ASSERT_EQ(screen.MissionTab(), 1);
    // Most pending first: 02:00 UTC is 23:00 of the day before in Brasília.
    EXPECT_EQ(screen.Renewal()->Value(), "Renova em 05/01 às 23:00 (Brasília)");
    // The cards run b, c, a, by pending rewards 2, 1 and 0. Being claimed does not move b down,
    // because pending is compared first.
    const auto cards = screen.Content()->Children();
    ASSERT_EQ(cards.size(), 3u);
    // Takes the card's first button without checking that there is one, so each card has to have a
    // button, even if it is disabled.
    auto button = [&](size_t k) { return All<engine::Button>(cards[k]).front(); };
    EXPECT_EQ(hudwidgets::CaptionOf(*button(0))->Value(), "COLETADA");
    EXPECT_TRUE(button(0)->Interactable()) << "a claimed mission with pending rewards can still be claimed";
    EXPECT_EQ(hudwidgets::CaptionOf(*button(1))->Value(), "COLETAR");
    EXPECT_EQ(hudwidgets::CaptionOf(*button(2))->Value(), "EM ANDAMENTO");
    EXPECT_FALSE(button(2)->Interactable());
    // The second click goes to the disabled button of mission a and must raise nothing, so only c
    // is recorded. The handler records without redrawing, which keeps `cards` usable below.
    engine::EventSystem::SendClick(button(1)->Object());
    engine::EventSystem::SendClick(button(2)->Object());
    EXPECT_EQ(claimed, (std::vector<std::string> { "c" }));
    // Progress above the target fills the bar exactly; none draws no fill.
    EXPECT_FLOAT_EQ(Rect(FindUnder(cards[0], "Progresso")).z, 438.0f);
    EXPECT_FALSE(FindUnder(cards[2], "Progresso"));

    engine::EventSystem::SendClick(screen.Tabs()[3]->Object());
    EXPECT_EQ(screen.Renewal()->Value(), "Complete a meta para liberar uma nova recompensa.");
}

TEST_F(ProgressionScreensTest, MissionsLoadingAndFailure)
{
    int retried = 0;
    // The comparison adds 1 only for the missions tab, so a retry that asks for another tab would
    // leave the count at 0.
    hud->OnProgression = [&](const std::string& tab) { retried += tab == "missions"; };
    // Without a board and without a message the screen reads as loading: collecting is disabled
    // and there is no retry button to click yet.
    Tabs().ShowMissions(nullptr, true, std::nullopt);
    EXPECT_EQ(Tabs().Missions().Status()->Value(), "Carregando missões…");
    EXPECT_FALSE(Tabs().Missions().ClaimAll()->Interactable());
    EXPECT_FALSE(engine::EventSystem::SendClick("TENTAR NOVAMENTE"));
    // A message is shown as it is in place of the loading text, and the retry button appears with
    // it.
    Tabs().ShowMissions(nullptr, false, std::string("Sem conexão."));
    EXPECT_EQ(Tabs().Missions().Status()->Value(), "Sem conexão.");
    EXPECT_TRUE(engine::EventSystem::SendClick("TENTAR NOVAMENTE"));
    EXPECT_EQ(retried, 1);
}

TEST_F(ProgressionScreensTest, RankingNamesAreShownAsTypedAndRateRowsStartLower)
{
    RankTable table;
    table.minimumBattles = 5;
    RankEntry entry;
    entry.rank = 7;
    entry.name = "<color=red>Ana</color>";
    entry.stage = 4;
    // 0.625 has an exact binary form, so 62.5 is a true tie and the 63% below tests the rounding
    // itself, not a float error.
    entry.rate = 0.625f; // exactly a half above 62: away from zero
    entry.battles = 8;
    table.entries = { entry };
    Tabs().ShowProgression("rankings", nullptr, &table, false, "rate");
    engine::GameObject* line = FindUnder(Tabs().Rankings().Content(), "Linha do ranking");
    ASSERT_TRUE(line);
    auto* text = line->GetComponent<engine::Text>();
    EXPECT_EQ(text->Value(), "07    ＜color=red＞Ana＜/color＞");
    // Rich text is switched off on the label as well, so a name stays plain even apart from the
    // replaced brackets.
    EXPECT_FALSE(text->SupportRichText());
    EXPECT_FLOAT_EQ(Rect(line).y, 71.0f);
    EXPECT_EQ(TextOf(Tabs().Rankings().Content()), "Mínimo de 5 duelos");

    // Value words one entry for the chosen metric. The stage is padded to two digits, and the rate
    // carries the number of duels behind it.
    EXPECT_EQ(RankingsScreen::Value(entry, "stage"), "FASE 04");
    EXPECT_EQ(RankingsScreen::Value(entry, "rate"), "63%  ·  8 DUELOS");
    table.entries.clear();
    Tabs().ShowProgression("rankings", nullptr, &table, false, "rate");
    const auto labels = All<engine::Text>(Tabs().Rankings().Content());
    // The count must be exact before labels[1] is read: the minimum-duels line comes first, then
    // the message for an empty table.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[1]->Value(), "Ainda não há jogadores classificados.");
    EXPECT_FLOAT_EQ(Rect(&labels[1]->Object()).y, 85.0f) << "below the minimum-duels line";

    std::vector<std::string> metrics;
    Tabs().Buttons.OnRankMetric = [&](const std::string& m) { metrics.push_back(m); };
    // The buttons follow a fixed order of metrics, and the third one must report "wins".
    engine::EventSystem::SendClick(Tabs().Rankings().MetricButtons()[2]->Object());
    EXPECT_EQ(metrics, (std::vector<std::string> { "wins" }));
}

TEST_F(ProgressionScreensTest, RedeemSendsTheTrimmedCodeOfFiveCharactersOrMore)
{
    std::vector<std::string> sent;
    Tabs().Buttons.OnRedeem = [&](const std::string& code) { sent.push_back(code); };
    Tabs().ShowProgression("redeem", nullptr, nullptr, false, "stage");
    // The field holds eight characters here but only four after trimming, so the length must be
    // judged on the trimmed code. The second try has five left and is sent without its spaces.
    Tabs().Redeem().Field()->SetText("  abcd  ");
    // Submit is called directly here and through the button below, so both ways pass the same
    // check.
    Tabs().Redeem().Submit();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Account().OverlayNotice()->Value(), "Confira o código.");
    Tabs().Redeem().Field()->SetText(" abcde ");
    engine::EventSystem::SendClick(Tabs().Redeem().Send()->Object());
    EXPECT_EQ(sent, (std::vector<std::string> { "abcde" }));
    EXPECT_EQ(Tabs().Redeem().Field()->CharacterLimit(), 48);
}

TEST_F(ProgressionScreensTest, TitlesFilterShowsLockedTitlesOnlyUnderAll)
{
    PlayerProgress p;
    // Neither owned nor equipped, so the default filter hides it and the screen shows its hint on
    // earning titles instead.
    ProgressTitle locked;
    locked.id = "t1";
    locked.name = "Lenda";
    locked.activePaddle = 3;
    p.titles = { locked };
    std::vector<std::string> equipped;
    // The handler receives an optional id; "-" stands for no id, so that taking a title off can be
    // told apart from equipping one.
    Tabs().Buttons.OnTitleEquip = [&](const std::optional<std::string>& id) { equipped.push_back(id.value_or("-")); };
    Tabs().ShowProgression("titles", &p, nullptr, false, "stage");
    EXPECT_EQ(TextOf(Tabs().Titles().Content()), "Suba de nível para conquistar títulos.");
    engine::EventSystem::SendClick(Tabs().Titles().AllFilter()->Object());
    ASSERT_TRUE(Tabs().Titles().ShowAllTitles());
    // The buttons are collected again after each redraw, since earlier pointers belong to the
    // previous list.
    auto buttons = All<engine::Button>(Tabs().Titles().Content());
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(hudwidgets::CaptionOf(*buttons[0])->Value(), "BLOQUEADO");
    EXPECT_FALSE(buttons[0]->Interactable());

    // Once the title is owned and equipped, its button changes from locked to remove, and a click
    // reports no id rather than "t1".
    p.titles[0].owned = p.titles[0].equipped = true;
    Tabs().ShowProgression("titles", &p, nullptr, false, "stage");
    buttons = All<engine::Button>(Tabs().Titles().Content());
    EXPECT_EQ(hudwidgets::CaptionOf(*buttons[0])->Value(), "REMOVER");
    engine::EventSystem::SendClick(buttons[0]->Object());
    EXPECT_EQ(equipped, (std::vector<std::string> { "-" })) << "the equipped title is taken off";
}

} // namespace
