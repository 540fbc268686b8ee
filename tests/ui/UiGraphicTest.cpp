/*
 * Checks the triangles that images, labels and effects produce, and the draw list a canvas
 * assembles from them. Most tests set up a single graphic and read its LocalMesh, in node space,
 * where a node placed from the top-left has y running from 0 down to minus its height. The later
 * ones call BuildDrawList and look at batches, versions, clipping and nesting. MeshArea and Covers
 * let the tests judge a shape without depending on how it is divided into triangles.
 */
#include "UiFixture.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using uitest::UiFixture;

namespace {

// The 19-pixel border on all four sides of a 64-pixel texture leaves a middle of 26, so the inner
// texture edges lie at 19 / 64 and 45 / 64.
std::shared_ptr<Sprite> RoundedSprite()
{
    auto texture = std::make_shared<Texture2D>(64, 64);
    auto sprite = Sprite::Create(texture, { 0, 0, 64, 64 }, { 0.5f, 0.5f }, 100);
    sprite->Border = glm::vec4(19);
    return sprite;
}

// Adds half the absolute cross product of each triangle, so winding does not matter. Overlapping
// triangles count twice, which means that a correct total also speaks against overlaps. A mesh
// without indices gives 0.
float MeshArea(const UiMesh& mesh)
{
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
        glm::vec2 a = mesh.Vertices[mesh.Indices[i]].Position, b = mesh.Vertices[mesh.Indices[i + 1]].Position,
                  c = mesh.Vertices[mesh.Indices[i + 2]].Position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

} // namespace

TEST_F(UiFixture, NineSliceKeepsTheBorderAndStretchesTheMiddle)
{
    auto& image = ImageAt(canvasObject, "Card", 0, 0, 300, 100);
    image.SetSprite(RoundedSprite());
    image.SetType(UiImage::Type::Sliced);
    const UiMesh& mesh = image.LocalMesh();
    // Nine quads with four vertices each: neighbouring cells do not share vertices.
    ASSERT_EQ(mesh.Vertices.size(), 9u * 4);
    std::vector<float> xs, us;
    for (auto& v : mesh.Vertices) {
        xs.push_back(v.Position.x);
        us.push_back(v.Uv.x);
    }
    // Sorting has to come first, because unique removes only adjacent duplicates. What remains are
    // the column edges, and the exact comparison below needs cells that meet to have identical
    // coordinates.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(us.begin(), us.end());
    us.erase(std::unique(us.begin(), us.end()), us.end());
    // Node space with the pivot at the top-left: x from 0 to 300, a 19-unit border each side.
    EXPECT_EQ(xs, (std::vector<float> { 0, 19, 281, 300 }));
    ASSERT_EQ(us.size(), 4u);
    EXPECT_NEAR(us[1], 19.0f / 64, 1e-6f);
    EXPECT_NEAR(us[2], 45.0f / 64, 1e-6f);
    EXPECT_NEAR(MeshArea(mesh), 300 * 100, 0.01f);
}

TEST_F(UiFixture, NineSliceShrinksBordersOnASmallRectangle)
{
    auto& image = ImageAt(canvasObject, "Tiny", 0, 0, 20, 10);
    image.SetSprite(RoundedSprite());
    image.SetType(UiImage::Type::Sliced);
    const UiMesh& mesh = image.LocalMesh();
    float maxX = 0, minInner = 1e9f;
    for (auto& v : mesh.Vertices) {
        maxX = std::max(maxX, v.Position.x);
        // Skips the left edge at 0, so that the minimum is the first inner column. The borders
        // shrink by 20 / (19 + 19), which turns 19 into 10 and leaves no width for the middle.
        if (v.Position.x > 0)
            minInner = std::min(minInner, v.Position.x);
    }
    EXPECT_NEAR(maxX, 20, 1e-4f);
    EXPECT_NEAR(minInner, 10, 1e-4f) << "two 19-unit borders in 20 units become 10 each";
    // The height of 10 must shrink its borders as well. If they kept their size the cells would
    // overlap and the area would exceed 20 * 10.
    EXPECT_NEAR(MeshArea(mesh), 200, 0.01f);
}

// One fill setting with two probe points. The fractions have y up, so (0.9, 0.9) is near the upper
// right corner.
struct RadialCase {
    float amount;
    int origin;
    bool clockwise;
    glm::vec2 inside;  // a point (fractions of the rectangle) that must be covered
    glm::vec2 outside; // one that must not
};

class RadialFillTest : public UiFixture, public testing::WithParamInterface<RadialCase> { };

// Tests the point against every triangle. Each cross product tells on which side of an edge it
// lies, and three matching signs mean inside, for either winding. Zero fits both signs, so a point
// on an edge counts as covered.
bool Covers(const UiMesh& mesh, glm::vec2 p)
{
    for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
        glm::vec2 a = mesh.Vertices[mesh.Indices[i]].Position, b = mesh.Vertices[mesh.Indices[i + 1]].Position,
                  c = mesh.Vertices[mesh.Indices[i + 2]].Position;
        auto side = [](glm::vec2 p0, glm::vec2 p1, glm::vec2 q) { return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x); };
        float s0 = side(a, b, p), s1 = side(b, c, p), s2 = side(c, a, p);
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0))
            return true;
    }
    return false;
}

TEST_P(RadialFillTest, CoversTheSweptSector)
{
    const RadialCase& c = GetParam();
    auto& image = ImageAt(canvasObject, "Ring", 0, 0, 200, 100);
    image.SetType(UiImage::Type::Filled);
    image.SetFillMethod(UiImage::FillMethod::Radial360);
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    image.SetFillAmount(c.amount);
    const UiMesh& mesh = image.LocalMesh();
    // The node's pivot is its top-left corner: fractions map to (x * 200, (y - 1) * 100).
    auto at = [](glm::vec2 f) { return glm::vec2(f.x * 200, (f.y - 1) * 100); };
    EXPECT_TRUE(Covers(mesh, at(c.inside)));
    EXPECT_FALSE(Covers(mesh, at(c.outside)));
    // The share holds because the sweep follows the rectangle's proportions, not true angles. An
    // amount of 0.125 from the left reaches the top-left corner: a triangle of 100 * 50 / 2 =
    // 2500, an eighth of 20000. A true 45 degrees would cover 3750.
    EXPECT_NEAR(MeshArea(mesh), 200 * 100 * c.amount, 0.5f) << "the share of the rectangle follows the amount";
    // Texture coordinates follow positions over the rectangle.
    for (auto& v : mesh.Vertices) {
        EXPECT_NEAR(v.Uv.x, v.Position.x / 200, 1e-5f);
        // The 1 is added because y runs from -100 at the bottom to 0 at the top, while v runs from
        // 0 to 1.
        EXPECT_NEAR(v.Uv.y, v.Position.y / 100 + 1, 1e-5f);
    }
}

// The probes follow the direction of the sweep. Three quarters clockwise from the bottom pass the
// left, the top and the right, leaving the lower right corner empty. For the full circle nothing
// inside is left uncovered, so its outside point lies beyond the rectangle, at x = 1.5.
INSTANTIATE_TEST_SUITE_P(Sectors, RadialFillTest,
    testing::Values(
        // From the top clockwise: a quarter covers the upper right corner only.
        RadialCase { 0.25f, UiImage::OriginTop, true, { 0.9f, 0.9f }, { 0.1f, 0.9f } },
        RadialCase { 0.25f, UiImage::OriginTop, false, { 0.1f, 0.9f }, { 0.9f, 0.9f } },
        RadialCase { 0.5f, UiImage::OriginTop, true, { 0.9f, 0.1f }, { 0.1f, 0.5f } },
        RadialCase { 0.75f, UiImage::OriginBottom, true, { 0.1f, 0.9f }, { 0.9f, 0.1f } },
        RadialCase { 1.0f, UiImage::OriginRight, true, { 0.5f, 0.01f }, { 1.5f, 0.5f } },
        RadialCase { 0.125f, UiImage::OriginLeft, true, { 0.05f, 0.6f }, { 0.05f, 0.4f } }));

TEST_F(UiFixture, EmptyFillDrawsNothing)
{
    auto& image = ImageAt(canvasObject, "Ring", 0, 0, 100, 100);
    image.SetType(UiImage::Type::Filled);
    image.SetFillAmount(0);
    EXPECT_TRUE(image.LocalMesh().Indices.empty());
}

TEST_F(UiFixture, PreserveAspectFitsTheSpriteInside)
{
    auto& image = ImageAt(canvasObject, "Icon", 0, 0, 200, 100);
    image.SetSprite(Sprite::Create(std::make_shared<Texture2D>(50, 50), { 0, 0, 50, 50 }, { 0.5f, 0.5f }));
    image.SetPreserveAspect(true);
    const UiMesh& mesh = image.LocalMesh();
    // The square sprite is limited by the height of 100, so it covers 100 by 100 of the 200 by 100
    // node.
    EXPECT_NEAR(MeshArea(mesh), 100 * 100, 0.01f);
}

TEST_F(UiFixture, RawImageUsesItsUvRectangle)
{
    auto& node = Node("Deck");
    Position(node, 0, 0, 100, 50);
    auto& raw = node.Object().AddComponent<RawImage>();
    raw.SetUvRect({ 0, 0.52f, 1, 0.48f });
    const UiMesh& mesh = raw.LocalMesh();
    // The limits start at the opposite ends so that the vertices must set both. The rectangle is
    // given as x, y, width and height, so v should run from 0.52 to 0.52 + 0.48 = 1.
    float vmin = 1, vmax = 0;
    for (auto& v : mesh.Vertices) {
        vmin = std::min(vmin, v.Uv.y);
        vmax = std::max(vmax, v.Uv.y);
    }
    EXPECT_NEAR(vmin, 0.52f, 1e-6f);
    EXPECT_NEAR(vmax, 1.0f, 1e-6f);
}

TEST_F(UiFixture, ShadowAndOutlineDrawCopiesBehind)
{
    auto& image = ImageAt(canvasObject, "Header", 0, 0, 10, 10, { 1, 1, 1, 1 });
    auto& shadow = image.Object().AddComponent<Shadow>();
    shadow.SetEffectColor({ 0, 0, 0, 0.5f });
    shadow.SetEffectDistance({ 2, -2 });
    const UiMesh& mesh = image.LocalMesh();
    ASSERT_EQ(mesh.Vertices.size(), 8u);
    EXPECT_EQ(mesh.Vertices[0].Color, glm::vec4(0, 0, 0, 0.5f)) << "the copy comes first, so it is drawn behind";
    // The copy keeps the vertex order of the original, so vertex 0 pairs with vertex 4.
    EXPECT_EQ(mesh.Vertices[0].Position, mesh.Vertices[4].Position + glm::vec2(2, -2));
    EXPECT_EQ(mesh.Vertices[4].Color, glm::vec4(1));
    shadow.SetEnabled(false);
    EXPECT_EQ(image.LocalMesh().Vertices.size(), 4u);
    image.Object().AddComponent<Outline>();
    // The outline adds four copies to the original quad, 5 * 4 = 20 vertices. The disabled shadow
    // still on the object adds none.
    EXPECT_EQ(image.LocalMesh().Vertices.size(), 20u);
}

TEST_F(UiFixture, DrawListBatchesAndReusesWhenNothingChanged)
{
    auto sprite = RoundedSprite();
    auto& a = ImageAt(canvasObject, "A", 0, 0, 10, 10);
    auto& b = ImageAt(canvasObject, "B", 20, 0, 10, 10);
    auto& c = ImageAt(canvasObject, "C", 40, 0, 10, 10);
    c.SetSprite(sprite);
    (void)a;
    const UiDrawList& first = canvas->BuildDrawList();
    ASSERT_EQ(first.Batches.size(), 2u) << "A and B share the plain texture; C has its own";
    EXPECT_EQ(first.Batches[0].IndexCount, 12u);
    // The number is copied because first is a reference to the canvas's list, which later builds
    // may refill.
    auto version = first.Version;
    EXPECT_EQ(canvas->BuildDrawList().Version, version);
    b.SetColor({ 1, 0, 0, 1 });
    EXPECT_NE(canvas->BuildDrawList().Version, version);
    version = canvas->BuildDrawList().Version;
    b.Object().SetActive(false);
    // A and C remain, at 6 indices per quad. Hiding an object must therefore rebuild the list just
    // as a colour change does.
    EXPECT_EQ(canvas->BuildDrawList().Indices.size(), 12u);
}

TEST_F(UiFixture, CanvasGroupAlphaMultipliesAndMasksClip)
{
    auto& panel = Node("Panel");
    Position(panel, 0, 0, 100, 100);
    panel.Object().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    panel.Object().AddComponent<RectMask2D>();
    auto& image = ImageAt(&panel.Object(), "Wide", 50, 0, 200, 100, { 1, 1, 1, 0.8f });
    (void)image;
    const UiDrawList& list = canvas->BuildDrawList();
    // Without this check an empty list would pass the loop below without testing anything.
    ASSERT_FALSE(list.Vertices.empty());
    float maxX = 0;
    for (auto& v : list.Vertices) {
        // The group's 0.5 times the image's own 0.8. The image spans x 50 to 250 and the mask ends
        // at 100, so clipping has to show in the vertex positions themselves.
        EXPECT_NEAR(v.Color.a, 0.4f, 1e-6f);
        maxX = std::max(maxX, v.Position.x);
    }
    EXPECT_NEAR(maxX, 100, 1e-4f) << "clipped at the mask's right edge";
}

TEST_F(UiFixture, LabelBestFitAndMarkupSwitch)
{
    auto& node = Node("Label");
    Position(node, 0, 0, 600, 32);
    auto& label = node.Object().AddComponent<Text>();
    label.SetText("<color=#36EFFF>07</color>   <color=#61778B>:</color>   <color=#FF7838>03</color>");
    label.SetFontSize(20);
    label.SetResizeTextForBestFit(true);
    label.SetResizeTextMinSize(20);
    label.SetResizeTextMaxSize(25);
    label.SetAlignment(TextAnchor::MiddleCenter);
    const TextLayoutResult& fitted = label.Layout();
    // Best fit may go above the set size of 20: the short text fits at the maximum of 25.
    EXPECT_EQ(fitted.FontSize, 25);
    // The glyphs are 0, 7, the colon, 0 and 3. Tags and spaces produce none.
    EXPECT_EQ(fitted.Glyphs.size(), 5u);
    EXPECT_EQ(fitted.Glyphs.front().ColorIndex, 0);
    label.SetSupportRichText(false);
    label.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_GT(label.Layout().Glyphs.size(), 40u) << "the tags are shown as text";
    EXPECT_FALSE(label.HasMissingGlyphs());
}

TEST_F(UiFixture, LabelGlyphsFollowTheScreenScale)
{
    auto& frame = Node("Frame");
    frame.SetSizeDelta({ 1080, 1920 });
    auto& node = Node("Label", &frame.Object());
    Position(node, 0, 0, 400, 100);
    auto& label = node.Object().AddComponent<Text>();
    label.SetText("Olá");
    label.SetFontSize(40);
    float full = 0;
    for (auto& v : label.LocalMesh().Vertices)
        full = std::max(full, v.Position.y);
    auto version = label.MeshVersion();
    // The scale changes on the parent, not on the label, and the label must still notice it while
    // the draw list is built.
    frame.SetLocalScale({ 0.5f, 0.5f });
    canvas->BuildDrawList();
    EXPECT_NE(label.MeshVersion(), version) << "rasterized again at the new screen size";
    float half = 0;
    for (auto& v : label.LocalMesh().Vertices)
        half = std::max(half, v.Position.y);
    EXPECT_NEAR(half, full, 3.0f) << "node-space size stays the same";
}

TEST_F(UiFixture, ACanvasBelowAnotherDrawsOnlyOnce)
{
    auto& inner = Node("Trajectory supernova");
    Stretch(inner);
    auto& nested = inner.Object().AddComponent<Canvas>();
    nested.SetSortingOrder(5);
    nested.SetPixelSizeOverride(glm::vec2(1080, 1920));
    ImageAt(&inner.Object(), "Nova", 0, 0, 10, 10);
    ImageAt(canvasObject, "Below", 0, 0, 10, 10);
    EXPECT_EQ(canvas->BuildDrawList().Indices.size(), 6u);
    EXPECT_EQ(nested.BuildDrawList().Indices.size(), 6u);
    // The point is 5 units in from the top-left corner, inside both images. Nova was created
    // first, so its place on top comes from its canvas's sorting order of 5.
    auto hits = EventSystem::RaycastAll({ 5, 1915 });
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Object->Name(), "Nova") << "the higher sorting order is on top";
}
