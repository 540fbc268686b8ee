/*
 * Drives the HUD without a real window and checks what a player would see and touch: label texts,
 * colours, visible screens, positions and button clicks. Most cases put a simulated match into a
 * known state, pass it to Refresh, and then read the labels and buttons that Refresh updated.
 * Others switch screens or set texts directly on the HUD. The HUD comes from the shared fixture
 * and the match from the class below, while the screen size is global state that outlives a test.
 * Canvas bounds and raycasts are read after ForceUpdateCanvases, because they depend on a finished
 * layout.
 */
#include "interface/GameHud.h"
#include "interface/HomeScreen.h"
#include "interface/HudToolkit.h"
#include "interface/MatchHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/ArenaCatalog.h"
#include "match/MatchSimulation.h"
#include "match/campaign/CampaignRun.h"
#include "presentation/ResponsiveLayout.h"
#include "tests/support/HudFixture.h"

#include <gtest/gtest.h>

using engine::TextAnchor;

namespace {

using vexotest::Shown;

// Adds a match simulation to the HUD fixture. GoogleTest builds a new fixture object for each
// test, so scores, ball position and phase never carry over from one case to the next.
class GameHudTest : public vexotest::HudFixture {
protected:
    void TearDown() override
    {
        // The base teardown runs first, while the screen still has the size the test used.
        // Resetting the size afterwards matters because it is static: a test that leaves 720 x
        // 1600 behind would shift the positions later tests rely on.
        HudFixture::TearDown();
        engine::Screen::SetHeadlessSize(1080, 1920); // some cases resize the screen
    }
    // A training match with its first point scored by the player.
    void ScorePlayerPoint()
    {
        // Start comes before SetTestBall so that the placed ball belongs to the running match.
        // From y = 6 at 14 units per second, a tick of 0.05 s moves the ball about 0.7 units, and
        // ten ticks bound the loop if no point is scored.
        match.Start(0.1f);
        match.SetTestBall({ 3.9f, 6.0f }, { 0.0f, 14.0f });
        for (int i = 0; i < 10 && match.PlayerScore() == 0; ++i)
            match.Tick(0.05f);
        // A fatal assertion in a helper returns from the helper alone. The calling test is marked
        // as failed but still runs its remaining checks.
        ASSERT_EQ(match.PlayerScore(), 1);
    }

    MatchSimulation match { 9 };
};

} // namespace

// Table test of the rule that turns an asked font size into the size really used. It calls a
// static function, so it needs no HUD.
TEST(GameHudToolkit, LabelSizingRule)
{
    struct Case {
        int size;
        float height;
        bool fit;
        int font;
        bool bestFit;
    };
    // The rows show two growth factors: sizes up to 35 grow by 1.24 (25 becomes 31) and sizes from
    // 36 by 1.12 (36 gives 40.32, so 40). With fitting asked, the height caps the result, but
    // never below the asked size: 30 in a height of 35 gives 35 instead of 37, and 26 in a height
    // of 1 stays 26.
    const Case cases[] = {
        { 20, 32, true, 25, true }, // 24.8 -> 25, best fit 20..25
        { 26, 1, true, 26, false }, // capped by the asked size itself
        { 77, 96, true, 86, true }, // 86.24
        { 35, 100, false, 43, false }, // 43.4, no fit asked
        { 36, 100, true, 40, true }, // 40.32
        { 25, 200, true, 31, true }, // 31.0
        { 30, 35, true, 35, true }, // 37.2 capped at the height
    };
    for (const Case& c : cases) {
        auto s = HudToolkit::LabelSizing(c.size, c.height, c.fit);
        EXPECT_EQ(s.FontSize, c.font) << c.size << " in " << c.height;
        EXPECT_EQ(s.BestFit, c.bestFit) << c.size;
        // The size range is checked only when best fit is on. It runs from the asked size up to
        // the enlarged one, so text that is too long may shrink back to what the caller asked for
        // but no further.
        if (s.BestFit) {
            EXPECT_EQ(s.MinSize, c.size);
            EXPECT_EQ(s.MaxSize, c.font);
        }
    }
}

TEST_F(GameHudTest, ButtonsLabelsAndOverlays)
{
    // An empty caption creates no Text child at all, and the object falls back to the name
    // "Button". Code that looks for a button's label must therefore expect null.
    auto& plain = hud->Toolkit().ButtonAt(*hud->Safe(), "", 0, 0, 100, 50, nullptr, 20);
    EXPECT_EQ(plain.Object().Name(), "Button");
    EXPECT_EQ(plain.Object().GetComponentInChildren<engine::Text>(), nullptr);
    EXPECT_FALSE(plain.Navigation());

    auto& captioned = hud->Toolkit().ButtonAt(*hud->Safe(), "JOGAR", 0, 0, 300, 80, nullptr, 30);
    auto* caption = captioned.Object().GetComponentInChildren<engine::Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Value(), "JOGAR");
    EXPECT_EQ(caption->Object().Name(), "Label");
    EXPECT_EQ(caption->Color(), HudToolkit::White);
    EXPECT_EQ(caption->Alignment(), TextAnchor::MiddleCenter);
    // The label is 20 units narrower than its button, 300 - 20 = 280, and keeps the full height of
    // 80.
    EXPECT_EQ(caption->Rect().SizeDelta(), glm::vec2(280, 80));
    EXPECT_EQ(captioned.Colors().PressedColor, glm::vec4(0.3f, 0.72f, 0.8f, 1.0f));

    auto& command = hud->Toolkit().CommandButton(*hud->Safe(), "X", 0, 0, 100, 50, nullptr, 20);
    auto* outline = command.Object().GetComponent<engine::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->EffectColor(), HudToolkit::SurfaceEdge);
    EXPECT_EQ(outline->EffectDistance(), glm::vec2(2, -2));
    // Selection shows in the outline: its colour turns from SurfaceEdge to bright cyan, while the
    // fill is expected to be SurfaceAction.
    HudToolkit::SetCommandSelection(command, true);
    EXPECT_EQ(outline->EffectColor(), glm::vec4(0.12f, 0.94f, 1.0f, 1.0f));
    EXPECT_EQ(command.TargetGraphic()->Color(), HudToolkit::SurfaceAction);

    // A clear overlay still blocks every touch under it.
    auto& below = hud->Toolkit().ButtonAt(*hud->Safe(), "Below", 400, 800, 200, 200, nullptr, 20);
    // Created after the button, with an opacity of zero. It must still be a raycast target,
    // otherwise touches would fall through to the controls it covers.
    auto& overlay = hud->Toolkit().Overlay("Glass", 0.0f);
    engine::Canvas::ForceUpdateCanvases();
    // Layout coordinates count down from the top and raycasts count up from the bottom. The button
    // spans 400..600 by 800..1000, so its centre (500, 900) becomes (500, 1020) on a screen 1920
    // high.
    auto hits = engine::EventSystem::RaycastAll({ 500, 1920 - 900 });
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().Object, &overlay);
    EXPECT_NE(hits.front().Object, &below.Object());
}

TEST_F(GameHudTest, ConstructShowsOnlyTheHomeScreen)
{
    // The returned pointers stay valid across screen changes, since switching screens toggles
    // objects instead of rebuilding them. That is why one snapshot serves the whole test.
    auto s = hud->AllScreens();
    EXPECT_TRUE(Shown(s.menu));
    for (engine::GameObject* o : { s.pause, s.result, s.platformScreen, s.modes, s.tutorialPanel, s.arenaSelection })
        EXPECT_FALSE(Shown(o)) << o->Name();
    EXPECT_FALSE(Shown(hud->Match().Root()));
    EXPECT_TRUE(hud->IsPreMatchScreen());
    EXPECT_EQ(s.menu->Parent(), hud->Safe());
    EXPECT_EQ(hud->Safe()->Name(), "Responsive portrait content");
    EXPECT_EQ(s.platformScreen->Name(), "Orvik account and shop");

    hud->ShowGame();
    EXPECT_TRUE(Shown(hud->Match().Root()));
    EXPECT_FALSE(Shown(s.menu));
    EXPECT_FALSE(hud->IsPreMatchScreen());
    hud->Match().ShowPause(true, false);
    // A pause card over a running match does not count as a pre-match screen. Returning to the
    // menu must also close that card, which the next checks confirm.
    EXPECT_FALSE(hud->IsPreMatchScreen());
    hud->ShowMenu();
    EXPECT_FALSE(Shown(s.pause));
    EXPECT_TRUE(hud->IsPreMatchScreen());
}

// The two transitions differ on purpose: ShowMenu leaves an open platform screen alone, while
// ShowGame hides it so that it cannot cover the court.
TEST_F(GameHudTest, MenuLeavesTheOnlineScreenOpenButTheMatchClosesIt)
{
    auto s = hud->AllScreens();
    s.platformScreen->SetActive(true);
    hud->ShowMenu();
    EXPECT_TRUE(Shown(s.platformScreen));
    hud->ShowGame();
    EXPECT_FALSE(Shown(s.platformScreen));
}

TEST_F(GameHudTest, ScoredPointRefreshesTextsAndColours)
{
    // Selects arena 0, whose accent the header and the player's digits must then take. The checks
    // below read the same catalogue entry instead of repeating a colour.
    hud->Match().ConfigureCourt(0);
    hud->ShowGame();
    ScorePlayerPoint();
    hud->Refresh(match, false, false);
    const glm::vec4 accent = ArenaCatalog::Get(0).Accent;
    const auto& score = hud->Match().ScoreLabel()->Value();
    // The score is rich text with two-digit numbers inside colour tags, so the test looks for the
    // digits right before a closing tag: 01 for the player and 00 for the opponent.
    EXPECT_NE(score.find(">01</color>"), std::string::npos) << score;
    EXPECT_NE(score.find(">00</color>"), std::string::npos) << score;
    EXPECT_EQ(score.find("#36EFFF"), std::string::npos) << "the player's digits take the arena's accent";
    EXPECT_EQ(hud->Match().RallyLabel()->Value(), "PRIMEIRO A 7");
    EXPECT_EQ(hud->Match().HeaderLabel()->Value(), std::string(ArenaCatalog::Get(0).Name) + "  /  CONTRA A MÁQUINA");
    EXPECT_EQ(hud->Match().HeaderLabel()->Color(), accent);
    EXPECT_FALSE(hud->Match().CountdownLabel()->Value().empty()); // serving again
    EXPECT_EQ(hud->Match().EnergyLabel()->Value(), "40 / 100");
    EXPECT_EQ(hud->Match().ShieldAvailabilityText(), "AGUARDE O SAQUE");
    EXPECT_TRUE(Shown(hud->Match().CurveButton()));
    // Between points the button stays visible but cannot be pressed. Being shown and being
    // interactable are separate states.
    EXPECT_FALSE(hud->Match().CurveButton()->IsInteractable());
}

TEST_F(GameHudTest, PauseCardTitlesAndButtons)
{
    hud->ShowGame();
    match.Start(0.1f);
    // Placing a moving ball puts the match in play, which is what makes the curve button
    // interactable here, unlike after a point when the next serve is pending.
    match.SetTestBall({ 0, 0 }, { 0, -3 });
    hud->Refresh(match, false, false);
    EXPECT_TRUE(hud->Match().CurveButton()->IsInteractable());

    hud->Match().ShowPause(true, false);
    EXPECT_TRUE(hud->Match().PauseOpen());
    EXPECT_EQ(hud->Match().PauseTitle()->Value(), "PARTIDA PAUSADA");
    // The open pause card has to be the last child of its parent, so that no sibling is placed
    // after it and covers it.
    EXPECT_EQ(hud->Match().PauseScreen()->Parent()->Children().back(), hud->Match().PauseScreen());
    // The ball state has not changed since the previous Refresh. The true flag alone must disable
    // both ability buttons.
    hud->Refresh(match, true, false);
    EXPECT_FALSE(hud->Match().CurveButton()->IsInteractable());
    EXPECT_FALSE(hud->Match().ShieldButton()->IsInteractable());

    hud->Match().ShowPause(true, true);
    EXPECT_EQ(hud->Match().PauseTitle()->Value(), "DUELO ONLINE");
    hud->Match().ShowPause(false, false);
}

TEST_F(GameHudTest, PauseTitleTextStaysClearOfTheHelpButton)
{
    hud->ShowGame();
    engine::GameObject* help = vexotest::FindUnder(hud->Match().PauseScreen(), "Dicas do modo");
    ASSERT_NE(help, nullptr);
    engine::Text* title = hud->Match().PauseTitle();
    // Covers both titles, the long "PARTIDA PAUSADA" and the short "DUELO ONLINE". The same Text
    // object is reused, so the second pass also shows that shrinking for the long title does not
    // stick.
    for (bool online : { false, true }) {
        hud->Match().ShowPause(true, online);
        engine::Canvas::ForceUpdateCanvases();
        const engine::UiRect box = title->Rect().CanvasBounds();
        // Canvas units per local unit of the title. A local width of 800 drawn 400 wide gives 0.5,
        // and the preferred text width must be scaled by the same factor before it is compared
        // with the button's edge.
        const float scale = box.Width / title->Rect().Rect().Width;
        // The centred text's extent on the canvas, and the button's left edge.
        const float right = box.Center().x + 0.5f * title->PreferredWidth() * scale;
        const engine::UiRect button = help->GetComponent<engine::RectTransform>()->CanvasBounds();
        EXPECT_LT(right, button.X) << title->Value();
        // Without vertical overlap the horizontal check above would prove nothing, because text on
        // another row could not touch the button.
        EXPECT_GT(box.Y + box.Height, button.Y) << "the title shares the button's row";
        // Shrunk only as far as needed: the labels' full size where the text has room.
        const int full = HudToolkit::LabelSizing(MatchHud::PauseTitleSize, 110, false).FontSize;
        EXPECT_GE(title->FontSize(), 60) << title->Value();
        EXPECT_LE(title->FontSize(), full) << title->Value();
        if (online) {
            EXPECT_EQ(title->FontSize(), full) << "the short title has room";
        }
    }
    hud->Match().ShowPause(false, false);
    EXPECT_FALSE(hud->Match().PauseOpen());
}

TEST_F(GameHudTest, FinishedMatchShowsTheResultCard)
{
    hud->ShowGame();
    match.Start(0.1f);
    match.SetTestBall({ 3.9f, 6.0f }, { 0.0f, 14.0f });
    // Plays points until the match ends. A serve is ticked through, a ball below 5.5 that is not
    // rising is put back on its scoring path, and otherwise time advances. Putting the ball back
    // uses up an iteration without a tick, and the guard of 2000 keeps a match that never finishes
    // from hanging the test.
    for (int guard = 0; guard < 2000 && match.Phase() != MatchPhase::Finished; ++guard) {
        if (match.Phase() == MatchPhase::Serving)
            match.Tick(0.1f);
        else if (match.Ball().y < 5.5f && match.Velocity().y <= 0.0f)
            match.SetTestBall({ 3.9f, 6.0f }, { 0.0f, 14.0f });
        else
            match.Tick(0.05f);
    }
    ASSERT_EQ(match.Phase(), MatchPhase::Finished);
    ASSERT_EQ(match.PlayerScore(), 7);
    // The pause card is opened first so that ShowResult has something to close. The two cards must
    // not be visible together.
    hud->Match().ShowPause(true, false);
    hud->Match().ShowResult(match);
    EXPECT_TRUE(hud->Match().MatchResultVisible());
    EXPECT_FALSE(hud->Match().PauseOpen());
    EXPECT_EQ(hud->Match().ResultTitle()->Value(), "VITÓRIA");
    // The opponent's score and the best rally depend on how the simulation played out, so the
    // expected text is built from the match. Only the player's 7 is fixed.
    EXPECT_EQ(hud->Match().ResultBody()->Value(),
        "VOCÊ 7  :  " + std::to_string(match.OpponentScore()) + " MÁQUINA\n\nMELHOR TROCA   "
            + std::to_string(match.BestRally()) + " REBATIDAS");
    hud->ShowMenu();
    EXPECT_FALSE(hud->Match().MatchResultVisible());
}

TEST_F(GameHudTest, EmptyCallbacksDoNothingAndSetOnesFire)
{
    hud->ShowGame();
    auto* pauseButton = &hud->Match().PauseButton()->Object();
    engine::EventSystem::SendClick(*pauseButton); // OnPause unset: nothing happens
    int pauses = 0;
    // The handler is assigned after the HUD was built and must still fire, so the button has to
    // look up the callback at click time. The count of 1 also shows that the earlier click was not
    // queued.
    hud->OnPause = [&] { ++pauses; };
    engine::EventSystem::SendClick(*pauseButton);
    EXPECT_EQ(pauses, 1);
    int resumes = 0;
    hud->OnResume = [&] { ++resumes; };
    hud->Match().ShowPause(true, false);
    engine::EventSystem::SendClick(hud->Match().ResumeButton()->Object());
    EXPECT_EQ(resumes, 1);
}

TEST_F(GameHudTest, InterfaceFollowsAChangedScreen)
{
    hud->ApplySafeArea();
    auto* rect = hud->Safe()->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->LocalScale().x, ResponsiveLayout::Current().Scale, 1e-5f);
    const float scaleBefore = rect->LocalScale().x;

    engine::Screen::SetHeadlessSize(720, 1600);
    // Only the screen size changed and ApplySafeArea is not called again. Refresh itself must
    // notice the new size and lay out the interface.
    hud->Refresh(match, false, false);
    const auto fit = ResponsiveLayout::Current();
    EXPECT_NEAR(rect->LocalScale().x, fit.Scale, 1e-5f);
    // Makes sure the resize had an effect. If both screens gave the same scale, the comparison
    // above would pass even without a new layout.
    EXPECT_NE(rect->LocalScale().x, scaleBefore);
    // The anchored position is the content's centre measured from the screen's centre, and 360 and
    // 800 are half of 720 and 1600. Content centred at (360, 830) would give (0, 30).
    glm::vec2 expected(fit.Content.X + fit.Content.Width / 2 - 360.0f, fit.Content.Y + fit.Content.Height / 2 - 800.0f);
    EXPECT_NEAR(rect->AnchoredPosition().x, expected.x, 1e-3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, expected.y, 1e-3f);
    EXPECT_EQ(hud->LastHudContent(), fit.Content);
}

TEST_F(GameHudTest, AbilityButtonsTakeTouchesOnlyWhileShown)
{
    hud->ShowGame();
    match.Start(0.1f);
    hud->Refresh(match, false, false);
    engine::Canvas::ForceUpdateCanvases();
    auto centre = hud->Match().CurveButton()->Object().GetComponent<engine::RectTransform>()->CanvasBounds().Center();
    EXPECT_TRUE(hud->Match().TouchStartsOnAbility(centre));
    EXPECT_FALSE(hud->Match().TouchStartsOnAbility({ 540, 300 }));
    // The button's rectangle may stay where it was, so testing the point against its bounds is not
    // enough. Visibility has to count too, or a hidden button would swallow touches on the menu.
    hud->ShowMenu();
    EXPECT_FALSE(hud->Match().TouchStartsOnAbility(centre));
}

TEST_F(GameHudTest, ConfigureCaptions)
{
    // The first argument selects the difficulty caption: 3 gives IA PROFISSIONAL and 1 gives
    // MÉDIO. The false flag is the sound setting.
    hud->Configure(3, 0, false, true, true);
    EXPECT_EQ(hud->DifficultyCaption(), "DIFICULDADE  /  IA PROFISSIONAL");
    EXPECT_EQ(hud->SoundCaption(), "EFEITOS SONOROS  /  DESLIGADOS");
    EXPECT_EQ(hud->MusicCaption(), "MÚSICA  /  LIGADA");
    EXPECT_EQ(hud->MotionCaption(), "MOVIMENTO  /  REDUZIDO");
    hud->Configure(1, 0, true, false, false);
    EXPECT_EQ(hud->DifficultyCaption(), "DIFICULDADE  /  MÉDIO");
    EXPECT_EQ(hud->MusicCaption(), "MÚSICA  /  DESLIGADA");
}

TEST_F(GameHudTest, DuelAndWeeklyTexts)
{
    // Angle brackets in a player's name become their full-width forms. The labels accept rich
    // text, so a raw tag in a name would change the formatting instead of being displayed.
    hud->Match().SetDuelOpponent("<b>Rival</b>");
    EXPECT_EQ(hud->Match().HeaderLabel()->Value(), "ONLINE  /  ＜b＞Rival＜/b＞");
    hud->Match().SetDuelOpponent("");
    EXPECT_EQ(hud->Match().HeaderLabel()->Value(), "ONLINE  /  DUELO");
    // A disconnect has its own sentence and leaves the opponent's name out, while a duel decided
    // by score names the opponent.
    hud->Match().SetDuelResult(false, "disconnect", "X");
    EXPECT_EQ(hud->Match().ResultBody()->Value(), "Duelo encerrado por desconexão.");
    hud->Match().SetDuelResult(true, "score", "Ana");
    EXPECT_EQ(hud->Match().ResultTitle()->Value(), "VITÓRIA");
    EXPECT_EQ(hud->Match().ResultBody()->Value(), "Duelo com Ana concluído.");
    // Remaining seconds are rounded up, so 12.2 is shown as 13s and a part of a second still
    // counts as time left. The label is read after Refresh, which must keep the weekly text
    // instead of writing the match score over it.
    hud->Match().SetWeeklyScore(5, 12.2f);
    EXPECT_EQ(hud->Match().HeaderLabel()->Value(), "DESAFIO SEMANAL");
    match.Start(0.1f);
    hud->Refresh(match, false, false);
    EXPECT_EQ(hud->Match().ScoreLabel()->Value(), "5  ·  13s");
    hud->Match().SetWeeklyResult(42);
    EXPECT_EQ(hud->Match().ResultTitle()->Value(), "TEMPO ESGOTADO");
    EXPECT_EQ(hud->Match().ResultBody()->Value(), "42 PONTOS\nPlacar confirmado no desafio da semana.");
}

TEST_F(GameHudTest, ShopGlyphIsMadeOnce)
{
    // Equal pointers show that the second request returns the glyph already made instead of
    // building another. An unknown medallion name gives null, which callers have to handle.
    auto a = hud->Toolkit().ShopGlyph(StoreGlyph::Medal);
    EXPECT_EQ(a, hud->Toolkit().ShopGlyph(StoreGlyph::Medal));
    EXPECT_EQ(HudToolkit::PowerMedallion("NoSuchMedallion"), nullptr);
}

TEST_F(GameHudTest, EveryTextHasItsGlyphs)
{
    hud->ShowGame();
    match.Start(0.1f);
    hud->Refresh(match, false, false);
    auto font = hud->InterfaceFont();
    ASSERT_NE(font, nullptr);
    // These samples gather the characters most likely to be absent from a font: accented capitals,
    // the true minus sign, the ellipsis, arrows, the check mark and the full-width brackets used
    // for player names. A new symbol in the interface belongs here as well.
    for (const char* text : { "VITÓRIA", "VOCÊ 7  :  3 MÁQUINA", "BOLA RELÂMPAGO", "SETORES CONCLUÍDOS", "−1",
             "PRONTO  ·  60", "Confirmando recompensa…", "Jogar novamente   ›", "＜＞", "DIÁRIAS", "REPETÍVEIS",
             "MISSÃO COMPLETA", "DADO EM TRÂNSITO  /  REBATA PARA SALVAR", "←  Voltar", "EQUIPADA  ✓" })
        EXPECT_TRUE(font->MissingCharacters(text).empty()) << text;
}

TEST_F(GameHudTest, ADragThatLeavesAnAbilityButtonCancelsItsClick)
{
    hud->ShowGame();
    match.Start(0.1f);
    // The ball must be in play, because a button that is not interactable could not show whether a
    // drag cancels its click.
    match.SetTestBall({ 0, 0 }, { 0, -3 });
    hud->Refresh(match, false, false);
    engine::Canvas::ForceUpdateCanvases();
    ASSERT_TRUE(hud->Match().CurveButton()->IsInteractable());
    int curves = 0;
    hud->OnCurve = [&] { ++curves; };
    auto& button = hud->Match().CurveButton()->Object();
    const glm::vec2 centre = button.GetComponent<engine::RectTransform>()->CanvasBounds().Center();
    engine::EventSystem::SendDrag(button, centre, centre + glm::vec2(4, 0));
    EXPECT_EQ(curves, 1); // a wobble is still a tap
    // 44 reference pixels at this screen's scale, and past the input system's own threshold.
    const float far = 44.0f * ResponsiveLayout::Current().Scale + 2.0f;
    engine::EventSystem::SendDrag(button, centre, centre + glm::vec2(far, 0));
    EXPECT_EQ(curves, 1);
}

TEST_F(GameHudTest, ATallScreenMovesTheHomeActionsAndTheSwipeStrip)
{
    // A 1080 x 2400 screen leaves a gap under the design frame: the strip follows the safe area's
    // bottom and the home actions move down by 28 % of the gap, at most 72 px.
    engine::Screen::SetHeadlessSize(1080, 2400);
    hud->ShowGame();
    match.Start(0.1f);
    hud->Refresh(match, false, false);
    const auto fit = ResponsiveLayout::Current();
    // Dividing by the scale turns screen pixels into design units, which anchored positions use. A
    // content bottom 240 pixels above the safe area at scale 1 gives a gap of 240.
    const float gap = (fit.Content.Y - fit.SafeArea.Y) / fit.Scale;
    ASSERT_GT(gap, 0.0f);
    auto* lane = hud->Match().PaddleLane()->GetComponent<engine::RectTransform>();
    // Positions grow upwards from the top, hence the minus sign. With a gap of 240 the strip sits
    // 1920 + 240 - 200 = 1960 units down.
    EXPECT_NEAR(-lane->AnchoredPosition().y, 1920.0f + gap - 200.0f, 1e-3f);
    auto* actions = hud->Home().Root()->FindChild("Home actions")->GetComponent<engine::RectTransform>();
    // A gap of 240 moves the actions by 67.2 units. The limit of 72 takes over once the gap
    // exceeds about 257.
    EXPECT_NEAR(actions->AnchoredPosition().y, -std::min(gap * 0.28f, 72.0f), 1e-3f);
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(lane->CanvasBounds().Y, 12.0f, 0.5f); // 12 px above the screen's bottom
}

namespace {

// The first stage of the given kind under the current layout (a boss every 20 stages).
int FirstStage(bool (*kind)(int, int, int))
{
    // The bound of 200, the boss interval of 20 and the layout number 3 repeat the values in
    // CurrentRules and must change with them, or the stage found may be of another kind when the
    // match starts. Returns -1 when no stage fits, so callers check for a positive result.
    for (int stage = 1; stage <= 200; ++stage)
        if (kind(stage, 20, 3))
            return stage;
    return -1;
}

// Sets the fields that decide the stage layout and leaves the others, such as the starting lives,
// at their defaults.
CampaignRules CurrentRules()
{
    CampaignRules rules;
    rules.layoutVersion = 3;
    rules.maxStages = 200;
    rules.bossEvery = 20;
    return rules;
}

} // namespace

TEST_F(GameHudTest, CampaignStageShowsLivesAndTheBlocksLine)
{
    hud->ShowGame();
    match.StartCampaign(1, CurrentRules(), PreparationBonus::None);
    ASSERT_NE(match.Campaign(), nullptr);
    hud->Refresh(match, false, false);
    const CampaignRun& run = *match.Campaign();
    EXPECT_EQ(hud->Match().HeaderLabel()->Value(), "CAMPANHA / QUEBRA-BLOCOS");
    EXPECT_EQ(hud->Match().ScoreLabel()->Value(), std::to_string(run.Remaining()));
    EXPECT_EQ(hud->Match().RallyLabel()->Value(), "BLOCOS RESTANTES");
    auto* bottom = hud->Match().BottomControls();
    auto* lives = bottom->FindChild("Life display");
    ASSERT_NE(lives, nullptr);
    EXPECT_TRUE(lives->ActiveInHierarchy());
    int pips = 0;
    // ActiveSelf adds 0 or 1, so the sum is the number of pips switched on, whatever the state of
    // their parent.
    for (int i = 1; i <= 11; ++i)
        pips += bottom->FindChild("Life " + std::to_string(i))->ActiveSelf();
    // The row never shows fewer pips than the starting lives and stops at 11. With 3 starting
    // lives, 2 left still shows 3 pips, 5 shows 5 and 14 shows 11.
    EXPECT_EQ(pips, std::min(11, std::max(run.Rules().startingLives, run.Lives())));
    EXPECT_EQ(hud->Safe()->Scene().FindIncludingInactive("Phase power pickup")->ActiveSelf(), false);

    // Back to a training match: the life visor goes, the energy visor stays.
    match.Start(0.1f);
    hud->Refresh(match, false, false);
    EXPECT_FALSE(lives->ActiveInHierarchy());
    EXPECT_TRUE(bottom->FindChild("Energy display")->ActiveInHierarchy());
}

TEST_F(GameHudTest, AbilityRailGoesWithTheAbilities)
{
    hud->ShowGame();
    int without = 0;
    for (int stage : { 1, 20, 39 }) {
        match.StartCampaign(stage, CurrentRules(), PreparationBonus::None);
        hud->Refresh(match, false, false);
        const bool abilities = match.MatchAbilitiesEnabled();
        // Counts the stages without abilities. The checks after the loop need both kinds among the
        // three, since otherwise the comparisons would cover just one case.
        without += !abilities;
        engine::RawImage* rail = hud->Match().AbilityRailImage();
        ASSERT_NE(rail, nullptr);
        // Without abilities the rail's empty wells would read as missing icons.
        EXPECT_EQ(rail->Enabled() && rail->Object().ActiveInHierarchy(), abilities) << "stage " << stage;
        EXPECT_EQ(Shown(&hud->Match().CurveButton()->Object()), abilities) << "stage " << stage;
        EXPECT_EQ(Shown(&hud->Match().ShieldButton()->Object()), abilities) << "stage " << stage;
    }
    EXPECT_GT(without, 0) << "one of the stages plays without abilities";
    EXPECT_LT(without, 3) << "one of the stages plays with abilities";
}

TEST_F(GameHudTest, PixelCircuitStageLaysOutTheDataSummary)
{
    // The stage is searched for instead of fixed, so the test keeps working if the stage order
    // moves. The assertion on IsPixelCircuit then confirms that the started match agrees with the
    // search.
    const int stage = FirstStage(&CampaignRun::UsesPixelCircuit);
    ASSERT_GT(stage, 0);
    hud->ShowGame();
    match.StartCampaign(stage, CurrentRules(), PreparationBonus::None);
    ASSERT_TRUE(match.Campaign() && match.Campaign()->IsPixelCircuit());
    hud->Refresh(match, false, false);
    EXPECT_EQ(hud->Match().HeaderLabel()->Value(), "RERIV EZIDU / RESGATE DE DADOS");
    EXPECT_EQ(hud->Match().ScoreLabel()->FontSize(), 41);
    auto* summary = hud->Safe()->Scene().FindIncludingInactive("Data rescue summary");
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->ActiveInHierarchy());
    // The goal depends on the stage, and the wording follows it: 1 gives "FALTA 1 DADO" and 4
    // gives "FALTAM 4 DADOS". A fresh stage starts at 0%.
    const int goal = match.Campaign()->PixelPacketGoal();
    EXPECT_EQ(summary->GetComponent<engine::Text>()->Value(),
        "0%  /  " + (goal == 1 ? std::string("FALTA 1 DADO") : "FALTAM " + std::to_string(goal) + " DADOS"));
    // No packet in transit: the line under the score is empty.
    EXPECT_EQ(hud->Match().RallyLabel()->Value(), "");
}
