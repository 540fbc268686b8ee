// The two interface checks on small canvases: the safe-area tolerance of visible buttons, the
// buttons that are never examined, and the synthetic tap with its blocker and its drift.
#include "selftest/HudChecks.h"

#include "tests/ui/UiFixture.h"

#include "engine/ui/RectMask2D.h"
#include "engine/ui/Selectable.h"

#include <stdexcept>

using namespace engine;

namespace {

class HudChecksTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        events = &scene.CreateObject("Input events").AddComponent<EventSystem>();
    }
    Button& ButtonAt(GameObject* parent, const std::string& name, float x, float y, float w, float h)
    {
        auto& image = ImageAt(parent, name, x, y, w, h);
        auto& button = image.Object().AddComponent<Button>();
        button.SetTargetGraphic(&image);
        button.SetNavigation(false);
        button.OnClick.Subscribe([this] { ++clicks; });
        return button;
    }
    // The message of the check's error, or "" when it passed.
    std::string Validate(RectFloat safe)
    {
        try {
            HudChecks::ValidateVisibleButtons(*canvasObject, safe);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
    std::string Tap(Button& button, float drift, float scale)
    {
        try {
            HudChecks::TapMatchControl(button, drift, scale);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
    // Safe area x 100..980, y 100..1820 (screen pixels, y up).
    static constexpr RectFloat Safe { 100, 100, 880, 1720 };
    int clicks { 0 };
};

} // namespace

TEST_F(HudChecksTest, ButtonsMayReachTwoPixelsPastTheSafeAreaNotThree)
{
    struct Case {
        float x, y; // top-left, y downward
        std::string error;
    };
    // A 200 x 100 button; the screen is 1080 x 1920.
    const Case cases[] = {
        { 400, 800, "" },
        { 98, 800, "" },
        { 97, 800, "Visible button outside safe area: Jogar at (97.00, 1020.00)" },
        { 782, 800, "" },
        { 783, 800, "Visible button outside safe area: Jogar at (983.00, 1120.00)" },
        { 400, 98, "" }, // top edge at 1822
        { 400, 97, "Visible button outside safe area: Jogar at (400.00, 1823.00)" }, // top-left corner
        { 400, 1722, "" }, // bottom edge at 98
        { 400, 1723, "Visible button outside safe area: Jogar at (400.00, 97.00)" },
    };
    for (const Case& c : cases) {
        Button& button = ButtonAt(canvasObject, "Jogar", c.x, c.y, 200, 100);
        EXPECT_EQ(Validate(Safe), c.error) << c.x << ", " << c.y;
        scene.Destroy(&button.Object());
        scene.FlushDestroyed();
    }
}

TEST_F(HudChecksTest, HiddenAndScrolledButtonsAreNotExamined)
{
    Button& hidden = ButtonAt(canvasObject, "Fechar", 0, 0, 200, 100);
    hidden.Object().SetActive(false);
    auto& panel = Node("Painel");
    Position(panel, 0, 0, 1080, 400);
    panel.Object().SetActive(false);
    ButtonAt(&panel.Object(), "Voltar", 0, 0, 100, 100);
    // A scroll view's content runs past the screen on purpose; its mask clips it.
    auto& view = ImageAt(canvasObject, "Lista", 200, 400, 600, 600);
    view.Object().AddComponent<RectMask2D>();
    auto& content = Node("Conteudo", &view.Object());
    Position(content, 0, 0, 600, 3000);
    ButtonAt(&content.Object(), "Amigo 30", 0, 2800, 600, 100);
    EXPECT_EQ(Validate(Safe), "");

    // The first button outside, in hierarchy order, is the one named.
    ButtonAt(canvasObject, "Loja", 0, 800, 100, 100);
    ButtonAt(canvasObject, "Perfil", 1000, 800, 100, 100);
    EXPECT_EQ(Validate(Safe), "Visible button outside safe area: Loja at (0.00, 1020.00)");
}

TEST_F(HudChecksTest, TapReachesTheControlThroughItsOwnGraphics)
{
    Button& pause = ButtonAt(canvasObject, "Pausa", 100, 100, 200, 200);
    ImageAt(&pause.Object(), "Pausa icone", 50, 50, 100, 100); // the icon is hit, the button takes it
    EXPECT_EQ(Tap(pause, 0, 1), "");
    EXPECT_EQ(clicks, 1);
}

TEST_F(HudChecksTest, CoveredOrUnreachableControlFailsAndNamesTheBlocker)
{
    Button& shield = ButtonAt(canvasObject, "Escudo", 100, 1500, 200, 200);
    auto& card = ImageAt(canvasObject, "Cartao tutorial", 0, 1400, 1080, 400, glm::vec4(0, 0, 0, 0));
    EXPECT_EQ(Tap(shield, 0, 1), "Match control Escudo was blocked by Cartao tutorial at (200.00, 320.00)");
    EXPECT_EQ(clicks, 0);

    // A covering widget that hands clicks to another button blocks just the same.
    card.Object().SetActive(false);
    Button& other = ButtonAt(canvasObject, "Burst", 150, 1550, 100, 100);
    EXPECT_EQ(Tap(shield, 0, 1), "Match control Escudo was blocked by Burst at (200.00, 320.00)");
    scene.Destroy(&other.Object());
    scene.FlushDestroyed();

    // Nothing at all under the point.
    shield.TargetGraphic()->SetRaycastTarget(false);
    EXPECT_EQ(Tap(shield, 0, 1), "Match control Escudo was blocked by no target at (200.00, 320.00)");
    EXPECT_EQ(clicks, 0);
}

TEST_F(HudChecksTest, DriftMovesThePointerInScreenPixelsBetweenPressAndRelease)
{
    Button& burst = ButtonAt(canvasObject, "Burst", 100, 1500, 200, 200);
    auto& trigger = burst.Object().AddComponent<EventTrigger>();
    std::vector<std::pair<PointerEventType, float>> seen;
    for (auto type : { PointerEventType::Down, PointerEventType::Drag, PointerEventType::Up })
        trigger.AddListener(type, [&seen, type](PointerEventData& d) { seen.push_back({ type, d.Position.x }); });

    EXPECT_EQ(Tap(burst, 0, 0.5f), "");
    const std::vector<std::pair<PointerEventType, float>> still { { PointerEventType::Down, 200.0f },
        { PointerEventType::Up, 200.0f } };
    EXPECT_EQ(seen, still) << "no drag without drift";
    EXPECT_EQ(clicks, 1);

    seen.clear();
    EXPECT_EQ(Tap(burst, 40, 0.5f), "");
    const std::vector<std::pair<PointerEventType, float>> moved { { PointerEventType::Down, 200.0f },
        { PointerEventType::Drag, 220.0f }, { PointerEventType::Up, 220.0f } };
    EXPECT_EQ(seen, moved);
    EXPECT_EQ(clicks, 2) << "a drag nobody cancels still clicks";

    // An ability button cancels its tap when it is dragged.
    trigger.AddListener(PointerEventType::Drag, [](PointerEventData& d) { d.EligibleForClick = false; });
    EXPECT_EQ(Tap(burst, 40, 0.5f), "");
    EXPECT_EQ(clicks, 2);
}
