/*
 * Checks where layout puts nodes: plain anchoring, rotation and scale, layout groups, and aspect
 * and content fitters. Tests build nodes under the fixture's canvas, run a layout pass and compare
 * the resulting rectangles in canvas space, where y points up. Two parameterized suites feed
 * tables of cases through a single test body. Several checks deliberately skip the layout pass
 * after a change, because bounds, corners and stamps must be current whenever they are asked for.
 */
#include "UiFixture.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <functional>

using namespace engine;
using uitest::UiFixture;

namespace {

// One row of the placement table. In "topLeftHalf" the scale 0.5 turns x 54 into 27 and the 280 by
// 112 size into 140 by 56; the top edge lies 50 * 0.5 = 25 below 960, so the bottom is at 960 - 25
// - 56 = 879.
struct LayoutCase {
    const char* name;
    glm::vec2 screen;     // canvas pixels
    float scale;          // the reference frame's uniform scale (the screen fit)
    glm::vec2 frameShift; // the frame's centre moved from the screen centre (safe area)
    // The size is added to the span between the anchors, and the pivot decides where the
    // difference goes. In "stretchWithInsets" the width is 1080 - 100 = 980; with pivot x 0.2 the
    // left edge is 0.2 * 1080 + 5 - 0.2 * 980 = 25.
    glm::vec2 anchorMin, anchorMax, pivot, anchored, size;
    UiRect expected; // canvas space, y up
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. Failures then show the case name instead of raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class RectLayoutTest : public UiFixture, public testing::WithParamInterface<LayoutCase> { };

} // namespace

TEST_P(RectLayoutTest, PlacesTheNodeOnTheScreen)
{
    const LayoutCase& c = GetParam();
    canvas->SetPixelSizeOverride(c.screen);
    auto& frame = Node("Responsive portrait content");
    frame.SetSizeDelta({ 1080, 1920 });
    frame.SetAnchoredPosition(c.frameShift);
    // Only the frame is scaled. The subject keeps its reference-size numbers and must inherit the
    // scale through its parent.
    frame.SetLocalScale({ c.scale, c.scale });
    auto& node = Node("Subject", &frame.Object());
    node.SetAnchors(c.anchorMin, c.anchorMax);
    node.SetPivot(c.pivot);
    node.SetAnchoredPosition(c.anchored);
    node.SetSizeDelta(c.size);
    canvas->UpdateLayout();
    UiRect r = node.CanvasBounds();
    EXPECT_NEAR(r.X, c.expected.X, 0.01f);
    EXPECT_NEAR(r.Y, c.expected.Y, 0.01f);
    EXPECT_NEAR(r.Width, c.expected.Width, 0.01f);
    EXPECT_NEAR(r.Height, c.expected.Height, 0.01f);
}

// Top-left placement (the builders' convention) of (54, 50, 280, 112), a full stretch, centred
// and corner anchors, on the reference screen, half size, a wide screen with a narrow frame and
// a frame lifted by a safe area.
INSTANTIATE_TEST_SUITE_P(Cases, RectLayoutTest,
    testing::Values(
        LayoutCase { "topLeftReference", { 1080, 1920 }, 1, { 0, 0 }, { 0, 1 }, { 0, 1 }, { 0, 1 }, { 54, -50 }, { 280, 112 },
            { 54, 1920 - 50 - 112, 280, 112 } },
        LayoutCase { "topLeftHalf", { 540, 960 }, 0.5f, { 0, 0 }, { 0, 1 }, { 0, 1 }, { 0, 1 }, { 54, -50 }, { 280, 112 },
            { 27, 960 - 25 - 56, 140, 56 } },
        LayoutCase { "stretchWide", { 1920, 1080 }, 0.5625f, { 0, 0 }, { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { 0, 0 },
            { 960 - 303.75f, 0, 607.5f, 1080 } },
        LayoutCase { "centredWithSafeArea", { 1080, 2400 }, 1, { 0, 120 }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 10, -20 },
            { 200, 100 }, { 540 + 10 - 100, 1200 + 120 - 20 - 50, 200, 100 } },
        LayoutCase { "bottomRightPivot", { 1080, 1920 }, 1, { 0, 0 }, { 1, 0 }, { 1, 0 }, { 1, 0 }, { -40, 30 }, { 100, 60 },
            { 1080 - 40 - 100, 30, 100, 60 } },
        LayoutCase { "stretchWithInsets", { 1080, 1920 }, 1, { 0, 0 }, { 0, 0 }, { 1, 1 }, { 0.2f, 0.7f }, { 5, -10 }, { -100, -200 },
            { 5 + 20, -10 + 140, 980, 1720 } }));

TEST_F(UiFixture, RotationAndScaleFollowThePivot)
{
    auto& node = Node("Spin");
    node.SetSizeDelta({ 100, 50 });
    node.SetLocalRotation(90);
    canvas->UpdateLayout();
    UiRect r = node.CanvasBounds();
    // A quarter turn swaps the sides of the bounds, 100 by 50 becoming 50 by 100, while the centre
    // stays at half of the 1080 wide canvas because the node turns about its middle.
    EXPECT_NEAR(r.Width, 50, 0.01f);
    EXPECT_NEAR(r.Height, 100, 0.01f);
    EXPECT_NEAR(r.Center().x, 540, 0.01f);
    node.SetLocalRotation(0);
    node.SetLocalScale({ 2, 2 });
    // No layout pass since the change: asking for the bounds must itself bring them up to date,
    // 100 * 2 = 200.
    EXPECT_NEAR(node.CanvasBounds().Width, 200, 0.01f);
}

// The stamp tells a caller whether a node's placement changed since it last looked. It must hold
// still across an idle layout pass, and it must move when only an ancestor changed, even before
// the next pass.
TEST_F(UiFixture, UnchangedNodesKeepTheirStampAndChangesReachChildren)
{
    auto& parent = Node("Parent");
    auto& child = Node("Child", &parent.Object());
    canvas->UpdateLayout();
    auto before = child.Stamp();
    canvas->UpdateLayout();
    EXPECT_EQ(child.Stamp(), before) << "nothing changed, nothing recomputed";
    parent.SetAnchoredPosition({ 5, 0 });
    EXPECT_NE(child.Stamp(), before);
    before = child.Stamp();
    // This bypasses the rectangle's own setters, so the change has to be noticed by another route
    // than the one above.
    parent.Object().Transform().SetLocalScale({ 2, 2, 1 }); // through the transform directly
    EXPECT_NE(child.Stamp(), before);
}

TEST_F(UiFixture, CornersAndBoundsFollowEveryChangeWithoutARefreshFirst)
{
    auto& parent = Node("Parent");
    auto& child = Node("Child", &parent.Object());
    child.SetSizeDelta({ 100, 50 });
    canvas->UpdateLayout();
    (void)child.CanvasBounds(); // caches the first placement
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes pile up: each runs on top of the ones before, so the last is checked with a
    // moved, scaled parent and a rotated, resized child.
    const Change changes[] = {
        { "parent moved",
            [&] {
                parent.SetAnchoredPosition({ 30, -20 });
            } },
        { "parent scaled through its transform",
            [&] {
                parent.Object().Transform().SetLocalScale({ 2, 3, 1 });
            } },
        { "own rotation", [&] { child.SetLocalRotation(30); } },
        { "own size",
            [&] {
                child.SetSizeDelta({ 40, 80 });
            } },
        { "canvas resized",
            [&] {
                canvas->SetPixelSizeOverride(glm::vec2(720, 1280));
                // Only the canvas resize is followed by a layout pass; the other changes are read
                // back with none.
                canvas->UpdateLayout();
            } },
    };
    for (const Change& change : changes) {
        change.apply();
        // Corners and bounds asked first, before anything else reads the node's matrix.
        const auto corners = child.CanvasCorners();
        const UiRect bounds = child.CanvasBounds();
        const UiRect local = child.Rect();
        const glm::mat4& m = child.LocalToCanvas();
        // Corner order is bottom left, top left, top right, bottom right, and the corners under
        // test must come in the same order. Converting to vec2 drops z and w.
        const glm::vec2 expected[]
            = { m * glm::vec4(local.X, local.Y, 0, 1), m * glm::vec4(local.X, local.Y + local.Height, 0, 1),
                  m * glm::vec4(local.X + local.Width, local.Y + local.Height, 0, 1),
                  m * glm::vec4(local.X + local.Width, local.Y, 0, 1) };
        // Bounds are the upright box around the four corners. Once the child is rotated, its
        // extremes come from different corners, so all four are folded in.
        glm::vec2 lo = expected[0], hi = expected[0];
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(corners[i].x, expected[i].x, 0.01f) << change.name << " corner " << i;
            EXPECT_NEAR(corners[i].y, expected[i].y, 0.01f) << change.name << " corner " << i;
            lo = glm::min(lo, expected[i]);
            hi = glm::max(hi, expected[i]);
        }
        EXPECT_NEAR(bounds.X, lo.x, 0.01f) << change.name;
        EXPECT_NEAR(bounds.Y, lo.y, 0.01f) << change.name;
        EXPECT_NEAR(bounds.Width, hi.x - lo.x, 0.01f) << change.name;
        EXPECT_NEAR(bounds.Height, hi.y - lo.y, 0.01f) << change.name;
    }
}

TEST_F(UiFixture, HorizontalGroupCentresChildrenSizedByTheirContent)
{
    // A button row: label, icon, amount, centred with spacing 13.
    auto& row = Node("Texto e custo");
    Position(row, 0, 0, 876, 85);
    auto& group = row.Object().AddComponent<HorizontalLayoutGroup>();
    group.SetChildAlignment(TextAnchor::MiddleCenter);
    group.SetSpacing(13);
    // With expansion off, children keep their preferred sizes and the spare width stays outside
    // them, which is what leaves something to centre.
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    auto& label = Node("Label", &row.Object()).Object().AddComponent<Text>();
    label.SetText("Salvar");
    label.SetFontSize(31);
    label.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    auto& icon = Node("Diamante", &row.Object());
    // An empty node has no content to measure, so this element supplies the icon's preferred size.
    auto& element = icon.Object().AddComponent<LayoutElement>();
    element.SetPreferredWidth(46);
    element.SetPreferredHeight(46);
    canvas->UpdateLayout();

    float labelWidth = label.PreferredWidth();
    // Guards the sums below: a label measured as nearly empty could still be centred correctly and
    // prove nothing.
    ASSERT_GT(labelWidth, 50);
    float total = labelWidth + 13 + 46;
    // For example, a label 100 wide gives a total of 159 and a left margin of (876 - 159) / 2 =
    // 358.5.
    float left = (876 - total) / 2;
    UiRect rowRect = row.CanvasBounds();
    UiRect labelRect = label.Rect().CanvasBounds();
    UiRect iconRect = icon.CanvasBounds();
    EXPECT_NEAR(labelRect.X - rowRect.X, left, 0.01f);
    EXPECT_NEAR(iconRect.X - rowRect.X, left + labelWidth + 13, 0.01f);
    EXPECT_NEAR(iconRect.Width, 46, 0.01f);
    EXPECT_NEAR(iconRect.Center().y, rowRect.Center().y, 0.01f);
}

TEST_F(UiFixture, VerticalGroupSharesSurplusByFlexibility)
{
    auto& column = Node("Column");
    Position(column, 0, 0, 100, 300);
    auto& group = column.Object().AddComponent<VerticalLayoutGroup>();
    // The last two values are the vertical padding, 20 in total.
    group.SetPadding({ 0, 0, 10, 10 });
    group.SetSpacing(10);
    auto& a = Node("A", &column.Object());
    auto& b = Node("B", &column.Object());
    b.Object().AddComponent<LayoutElement>().SetFlexibleHeight(3);
    canvas->UpdateLayout();
    // 300 - 20 padding - 10 spacing = 270 shared 1 : 3 (force expand gives A flexibility 1).
    EXPECT_NEAR(a.Size().y, 67.5f, 0.01f);
    EXPECT_NEAR(b.Size().y, 202.5f, 0.01f);
    // With y up, the top edge is the maximum. A was created first and so sits at the top, one
    // padding below the column's edge.
    EXPECT_NEAR(column.CanvasBounds().Max().y - a.CanvasBounds().Max().y, 10, 0.01f);
}

// The subject's ratio is fixed at 1 in the test, so the expected size is a square in every case.
struct AspectCase {
    AspectRatioFitter::AspectMode mode;
    glm::vec2 parent;
    glm::vec2 expected;
};

class AspectFitterTest : public UiFixture, public testing::WithParamInterface<AspectCase> { };

TEST_P(AspectFitterTest, KeepsTheRatio)
{
    auto& parent = Node("Screen");
    parent.SetSizeDelta(GetParam().parent);
    auto& video = Node("Studio video", &parent.Object());
    // The two controlling modes each keep one of these sides and derive the other: width 10 gives
    // 10 by 10, height 20 gives 20 by 20. The fitting modes replace both.
    video.SetSizeDelta({ 10, 20 });
    auto& fitter = video.Object().AddComponent<AspectRatioFitter>();
    fitter.SetAspectMode(GetParam().mode);
    fitter.SetAspectRatio(1);
    canvas->UpdateLayout();
    EXPECT_NEAR(video.Size().x, GetParam().expected.x, 0.01f);
    EXPECT_NEAR(video.Size().y, GetParam().expected.y, 0.01f);
    EXPECT_NEAR(video.CanvasBounds().Center().x, parent.CanvasBounds().Center().x, 0.01f);
}

// FitInParent takes the parent's shorter side and EnvelopeParent the longer. FitInParent runs with
// the parent both ways round, so each axis is the limiting one once.
INSTANTIATE_TEST_SUITE_P(Modes, AspectFitterTest,
    testing::Values(AspectCase { AspectRatioFitter::AspectMode::FitInParent, { 1080, 1920 }, { 1080, 1080 } },
        AspectCase { AspectRatioFitter::AspectMode::FitInParent, { 1920, 1080 }, { 1080, 1080 } },
        AspectCase { AspectRatioFitter::AspectMode::EnvelopeParent, { 1080, 1920 }, { 1920, 1920 } },
        AspectCase { AspectRatioFitter::AspectMode::WidthControlsHeight, { 500, 500 }, { 10, 10 } },
        AspectCase { AspectRatioFitter::AspectMode::HeightControlsWidth, { 500, 500 }, { 20, 20 } }));

TEST_F(UiFixture, ContentSizeFitterTakesThePreferredHeightOfText)
{
    auto& node = Node("Message");
    // The height of 10 is a placeholder for the fitter to replace; the width of 889 stays and
    // decides where the text wraps.
    Position(node, 23, 0, 889, 10);
    auto& text = node.Object().AddComponent<Text>();
    text.SetFontSize(26);
    text.SetText("uma mensagem longa o bastante para ocupar mais de uma linha neste espaço estreito de chat, sem dúvida");
    node.Object().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    canvas->UpdateLayout();
    EXPECT_NEAR(node.Size().y, text.PreferredHeight(), 0.01f);
    // More than two font sizes high, which shows that the text really wrapped and the fitter did
    // not just measure a single line.
    EXPECT_GT(node.Size().y, 2 * 26);
}
