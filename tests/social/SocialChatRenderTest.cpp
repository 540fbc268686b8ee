// The chat screen drawn for real (offscreen GL on Mesa's software renderer) with a message that
// tried to inject markup: the full-width brackets it is shown with are in the interface font,
// the text is drawn, and the frame is kept as "artifacts/social-chat-fullwidth.png".
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Window.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/AccountScreen.h"
#include "interface/GameHud.h"
#include "interface/SocialHud.h"
#include "tests/support/Artifacts.h"
#include "tests/support/SceneQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Searches depth first below root: a child's own text is tested before that child's subtree, and
// the first exact match wins. The root's own text is not tested.
engine::Text* FindText(engine::GameObject* root, const std::string& value)
{
    // A null root counts as not found, so a missing body ends in the caller's ASSERT_NE instead of
    // a crash here.
    if (!root)
        return nullptr;
    for (auto* child : root->Children()) {
        if (auto* t = child->GetComponent<engine::Text>(); t && t->Value() == value)
            return t;
        if (auto* found = FindText(child, value))
            return found;
    }
    return nullptr;
}

TEST(SocialChatRender, AnInjectedMessageIsDrawnWithFullWidthBrackets)
{
    engine::Time::Reset();
    constexpr int W = 540, H = 960;
    engine::ApplicationOptions options;
    options.Window.Width = W;
    options.Window.Height = H;
    options.Window.Resizable = false;
    auto app = std::make_unique<engine::Application>(options);
    auto& hud = app->Scene().CreateObject("Interface").AddComponent<GameHud>();
    hud.Construct();
    hud.Opening().StopStudioIntro();

    VexoChatMessage message;
    message.id = "m1";
    message.fromId = "p1";
    message.fromName = "<b>Bia</b>";
    message.message = "<color=red><size=90>oi</size></color> tudo bem?";
    VexoChatMessage own;
    own.id = "m2";
    own.message = "<i>sim</i>";
    own.self = true;
    const std::vector<VexoChatMessage> messages { message, own };
    // The chat is opened before its messages are given, since a list set while no chat is open is
    // not drawn.
    hud.Social().ShowSocialChat(std::string("<Ana>"));
    hud.Social().SetSocialMessages(&messages);
    for (int i = 0; i < 3; ++i)
        app->RunFrame(1.0 / 60.0);

    engine::GameObject* body = hud.Account().Body();
    engine::Text* shown = FindText(body, "＜color=red＞＜size=90＞oi＜/size＞＜/color＞ tudo bem?");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->SupportRichText());
    EXPECT_FALSE(shown->HasMissingGlyphs()) << "the interface font lacks the full-width brackets";
    // Player text also reaches the screen as sender name, chat title and own message, so those
    // three are checked for the same replacement.
    for (const char* text : { "＜b＞Bia＜/b＞", "＜Ana＞", "＜i＞sim＜/i＞" }) {
        engine::Text* t = FindText(body, text);
        ASSERT_NE(t, nullptr) << text;
        EXPECT_FALSE(t->HasMissingGlyphs()) << text;
    }

    // GL calls act on the context current on this thread, so it is made current before drawing and
    // reading back. The overlays are drawn after the scene, and the pixels are read last.
    app->Window()->MakeCurrent();
    engine::Canvas::ForceUpdateCanvases();
    engine::Graphics::RenderScene(app->Scene());
    engine::CanvasRenderer::DrawOverlays(app->Scene());
    const auto frame = engine::Graphics::ReadPixels(nullptr, 0, 0, engine::Screen::Width(), engine::Screen::Height());
    vexotest::WriteArtifactPng(frame, engine::Screen::Width(), engine::Screen::Height(), "social-chat-fullwidth.png");

    // The message's rectangle holds bright text pixels (white glyphs on the dark list).
    // Canvas space is screen pixels with y up, as the read-back rows are.
    const engine::UiRect box = shown->Object().GetComponent<engine::RectTransform>()->CanvasBounds();
    int bright = 0;
    // Clamping keeps the index inside the frame: X -3.5 with width 600 gives 0 to 539. A box
    // wholly off screen leaves an empty range, so bright stays 0 and the check fails.
    const int x0 = std::max(0, int(box.X)), x1 = std::min(W - 1, int(box.X + box.Width));
    const int y0 = std::max(0, int(box.Y)), y1 = std::min(H - 1, int(box.Y + box.Height));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Four bytes per pixel in rows of W: pixel (10, 2) starts at (2 * 540 + 10) * 4 =
            // 4360. This needs the screen read back to be W wide.
            const size_t i = (size_t(y) * W + size_t(x)) * 4;
            // Adds 1 when the three colour channels are all above 180; pure red (255, 0, 0) adds
            // nothing.
            bright += frame[i] > 180 && frame[i + 1] > 180 && frame[i + 2] > 180;
        }
    EXPECT_GT(bright, 40) << "no text drawn in the message's rectangle";
    // Ends the application while the message vector still exists; at scope exit the vector would
    // go first. hud, body and shown must not be used after this.
    app.reset();
}

} // namespace
