// A 500-widget screen (cards of rounded images, labels and buttons inside a scrolled list) laid
// out and gathered for drawing on the CPU: once per frame with nothing changed, and rebuilt in
// full after every node moved.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Builds the whole screen in its constructor, so each benchmark starts from its own fresh copy.
// The scene owns the objects; canvas and nodes are plain pointers into it and must not outlive it.
struct Screen500 {
    Scene scene;
    Canvas* canvas { nullptr };
    std::vector<RectTransform*> nodes;

    Screen500()
    {
        auto& root = scene.CreateObject("Interface");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
        // Fixes the layout size by hand, since no window is created here to supply one.
        canvas->SetPixelSizeOverride(glm::vec2(1080, 1920));
        auto texture = std::make_shared<Texture2D>(64, 64);
        auto sprite = Sprite::Create(texture, { 0, 0, 64, 64 }, { 0.5f, 0.5f }, 100);
        // Sets all four borders to 19, leaving a 26-pixel middle of the 64-pixel texture to
        // stretch when an image is drawn sliced.
        sprite->Border = glm::vec4(19);
        // Places a child by its top left corner, with x to the right and y downwards from the
        // parent's top left. The y is negated because the layout's own axis points up. Each
        // rectangle is recorded in creation order, which BM_FullRebuild relies on.
        auto node = [&](const char* name, GameObject* parent, float x, float y, float w, float h) -> RectTransform& {
            auto& o = scene.CreateObject(name, parent);
            auto& r = o.AddComponent<RectTransform>();
            r.SetAnchors({ 0, 1 }, { 0, 1 });
            r.SetPivot({ 0, 1 });
            r.SetAnchoredPosition({ x, -y });
            r.SetSizeDelta({ w, h });
            nodes.push_back(&r);
            return r;
        };
        auto& list = node("Lista", &root, 70, 300, 940, 1400);
        list.Object().AddComponent<UiImage>().SetColor({ 0.04f, 0.1f, 0.16f, 1 });
        list.Object().AddComponent<RectMask2D>();
        // One hundred rows of 130 make the content 13,000 high inside a list 1,400 high, so fewer
        // than a dozen cards fall inside the mask at once.
        auto& content = node("Itens", &list.Object(), 0, 0, 940, 100 * 130);
        list.Object().AddComponent<ScrollRect>().SetContent(&content);
        // 100 cards of 5 widgets: rim, surface, title, detail, button.
        for (int i = 0; i < 100; ++i) {
            // Cards are 120 high at a pitch of 130, leaving a gap of 10: the first starts at 12,
            // the second at 142.
            auto& rim = node("Rim", &content.Object(), 16, 12 + 130.0f * i, 900, 120);
            auto& rimImage = rim.Object().AddComponent<UiImage>();
            rimImage.SetSprite(sprite);
            rimImage.SetType(UiImage::Type::Sliced);
            // Inset by 2 on every side (900 - 4 = 896, 120 - 4 = 116), so the rim image shows as a
            // thin border around it.
            auto& surface = node("Surface", &rim.Object(), 2, 2, 896, 116);
            auto& surfaceImage = surface.Object().AddComponent<UiImage>();
            surfaceImage.SetSprite(sprite);
            surfaceImage.SetType(UiImage::Type::Sliced);
            auto& title = node("Title", &surface.Object(), 20, 8, 600, 50).Object().AddComponent<Text>();
            title.SetText("MISSÃO DIÁRIA " + std::to_string(i + 1));
            title.SetFontSize(30);
            auto& detail = node("Detail", &surface.Object(), 20, 60, 600, 44).Object().AddComponent<Text>();
            detail.SetText("Vença 3 partidas contra a máquina · 120 XP");
            detail.SetFontSize(24);
            // Best fit may bring the size down from 24 to no less than 16 to suit the 600 by 44
            // box, so these labels also put the size fitting into the measured layout.
            detail.SetResizeTextForBestFit(true);
            detail.SetResizeTextMinSize(16);
            detail.SetResizeTextMaxSize(24);
            auto& button = node("RESGATAR", &surface.Object(), 640, 20, 230, 76);
            auto& buttonImage = button.Object().AddComponent<UiImage>();
            buttonImage.SetSprite(sprite);
            buttonImage.SetType(UiImage::Type::Sliced);
            // The button refers to the image on its own object, so that image has to be added
            // first.
            button.Object().AddComponent<Button>().SetTargetGraphic(&buttonImage);
        }
        // Doing the first build here keeps this one-time work out of the timed loops.
        canvas->BuildDrawList(); // glyphs rasterized, meshes built
    }
};

// Nothing is touched between calls, so this is the price of a frame in which the canvas has no
// changes to pick up. Reading Version gives DoNotOptimize a result to hold on to.
void BM_UnchangedScreen(benchmark::State& state)
{
    Screen500 screen;
    for (auto _ : state)
        benchmark::DoNotOptimize(screen.canvas->BuildDrawList().Version);
    // Reports 502: the 500 card widgets plus the list and its content node.
    state.counters["widgets"] = static_cast<double>(screen.nodes.size());
}
BENCHMARK(BM_UnchangedScreen)->Unit(benchmark::kMicrosecond);

// The worst case to set against BM_UnchangedScreen: the same screen, but with a layout change
// before every build.
void BM_FullRebuild(benchmark::State& state)
{
    Screen500 screen;
    float shift = 0;
    for (auto _ : state) {
        // Moving the root of the list moves every node under it: every rectangle and mesh is
        // recomputed and every vertex gathered again.
        shift = shift == 0 ? 1.0f : 0.0f;
        // The x alternates between 71 and 70, starting with 71 because the list was built at 70,
        // so each pass is a real change and the list never drifts away. The front node is the list
        // only because it is the first one made through the helper; the 70 and -300 repeat its
        // original place and must follow it if it moves.
        screen.nodes.front()->SetAnchoredPosition({ 70 + shift, -300 });
        benchmark::DoNotOptimize(screen.canvas->BuildDrawList().Vertices.data());
    }
}
BENCHMARK(BM_FullRebuild)->Unit(benchmark::kMicrosecond);

void BM_TextChangedEveryFrame(benchmark::State& state)
{
    Screen500 screen;
    Text* label = screen.nodes[3]->Object().GetComponent<Text>();
    int n = 0;
    for (auto _ : state) {
        label->SetText("MISSÃO DIÁRIA " + std::to_string(n++ % 1000));
        benchmark::DoNotOptimize(screen.canvas->BuildDrawList().Vertices.data());
    }
}
BENCHMARK(BM_TextChangedEveryFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
