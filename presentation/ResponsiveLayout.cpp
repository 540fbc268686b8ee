/*
 * Computes the screen layout in one pass: a usable safe area, the design frame centred in it, the
 * play area inside the frame's margins, then the world scale that fits the arena's court into that
 * area. Camera and background placement come last because they need both the play area and the
 * scale. The paddle input test reads the same Fit, so touch zone and picture share one frame.
 */
#include "presentation/ResponsiveLayout.h"

#include "presentation/ArenaBorderVisual.h"

#include <algorithm>

namespace {

// In design units; multiplied by Scale before use.
struct Margins {
    float side, top, bottom;
};

} // namespace

ResponsiveLayout::Fit ResponsiveLayout::Calculate(
    int width, int height, engine::RectFloat safeArea, int arenaIndex, bool mobile)
{
    // At least one pixel, so later divisions never meet a zero-sized screen.
    const float w = float(std::max(1, width));
    const float h = float(std::max(1, height));

    // Clamp the reported safe area into the screen; a sliver of it is as good as none.
    float left = std::clamp(safeArea.X, 0.0f, w);
    // Never left of the left edge, so an area wholly off screen ends up with zero width, not a
    // negative one.
    float right = std::max(std::min(safeArea.X + safeArea.Width, w), left);
    float bottom = std::clamp(safeArea.Y, 0.0f, h);
    float top = std::max(std::min(safeArea.Y + safeArea.Height, h), bottom);
    // Written as negated comparisons so that NaN edges also fall back to the whole screen.
    if (!(right - left >= 1.0f) || !(top - bottom >= 1.0f)) {
        left = 0.0f;
        bottom = 0.0f;
        right = w;
        top = h;
    }

    Fit fit;
    fit.SafeArea = { left, bottom, right - left, top - bottom };
    fit.Scale = std::min(fit.SafeArea.Width / DesignWidth, fit.SafeArea.Height / DesignHeight);
    const float contentW = DesignWidth * fit.Scale;
    const float contentH = DesignHeight * fit.Scale;
    fit.Content = { left + (fit.SafeArea.Width - contentW) * 0.5f, bottom + (fit.SafeArea.Height - contentH) * 0.5f,
        contentW, contentH };

    Margins margins;
    bool fullScreenBackdrop;
    // Taller than 9:16 by more than a pixel of rounding slack: at width 1080, 1920 does not count
    // as tall but 2400 does.
    if (h > w * 1.7777778f + 1.0f) {
        margins = { 22.0f, 260.0f, MobileControlSpace };
        fit.ExtraHeight = std::max(0.0f, fit.SafeArea.Height - contentH);
        fit.Backdrop = { 0.0f, 0.0f, w, h };
        fullScreenBackdrop = true;
    } else if (mobile) {
        margins = { 22.0f, 260.0f, MobileControlSpace };
        fit.ExtraHeight = 0.0f;
        fit.Backdrop = { 0.0f, 0.0f, w, h };
        fullScreenBackdrop = true;
    } else {
        margins = { 50.0f, 400.0f, 355.0f };
        fit.ExtraHeight = 0.0f;
        fit.Backdrop = fit.Content;
        fullScreenBackdrop = false;
    }

    const float playLeft = fit.Content.X + fit.Scale * margins.side;
    const float playRight = fit.Content.X + fit.Content.Width - fit.Scale * margins.side;
    // Half the extra height on each side moves the margins from the frame's edges to those of the
    // safe area. On a 1080 x 2400 screen the frame starts at 240, yet the play area runs from 286
    // to 2140.
    const float playBottom = fit.Content.Y + fit.Scale * margins.bottom - fit.ExtraHeight * 0.5f;
    const float playTop = fit.Content.Y + fit.Content.Height - fit.Scale * margins.top + fit.ExtraHeight * 0.5f;
    fit.PlayArea = { playLeft, playBottom, playRight - playLeft, playTop - playBottom };
    const float playW = std::max(fit.PlayArea.Width, 1e-6f);
    const float playH = std::max(fit.PlayArea.Height, 1e-6f);

    const glm::vec2 half = ArenaBorderVisual::HalfSize(arenaIndex);
    const float courtW = 2.0f * half.x + 0.2f;
    const float courtH = 2.0f * half.y + 0.2f;

    // The larger ratio wins, so the court fits on both axes; c is its height in pixels at that
    // scale.
    const float u = std::max(courtW / playW, courtH / playH);
    const float c = courtH / u;
    float spare = 0.0f;
    if (fit.ExtraHeight > 0.0f) {
        // On tall screens the court stretches vertically (up to 20 %) into height that would
        // otherwise stay empty.
        spare = std::min(0.2f * c, std::max(0.0f, playH - c));
        fit.PlayArea.Height = c + spare;
    }
    // Fewer units per pixel vertically, so that c + spare pixels still span exactly courtH. A full
    // 20 % stretch gives u / 1.2.
    const float uy = u / (1.0f + spare / c);
    fit.WorldUnitsPerPixel = { u, uy };

    const float playCenterX = fit.PlayArea.X + fit.PlayArea.Width * 0.5f;
    const float playCenterY = fit.PlayArea.Y + fit.PlayArea.Height * 0.5f;
    // Offsets the camera so that the world origin appears at the play area's centre; a play area
    // centred 100 pixels below mid-screen puts the camera 100 * uy above the origin.
    fit.CameraCenter = { (w * 0.5f - playCenterX) * u, (h * 0.5f - playCenterY) * uy };

    // Pixel height of a 2:3 picture. A full-screen backdrop is covered (1080 x 2400 gives 1600 x
    // 2400), otherwise the picture fits inside the frame (1080 x 1920 gives 1080 x 1620).
    const float extent = fullScreenBackdrop ? std::max(fit.Backdrop.Height, 1.5f * fit.Backdrop.Width)
                                            : std::min(fit.Content.Height, 1.5f * fit.Content.Width);
    fit.BackgroundSize = { u * 2.0f * extent / 3.0f, uy * extent };
    const float backdropCenterX = fit.Backdrop.X + fit.Backdrop.Width * 0.5f;
    const float backdropCenterY = fit.Backdrop.Y + fit.Backdrop.Height * 0.5f;
    fit.BackgroundCenter
        = fit.CameraCenter + glm::vec2((backdropCenterX - w * 0.5f) * u, (backdropCenterY - h * 0.5f) * uy);
    return fit;
}

ResponsiveLayout::Fit ResponsiveLayout::ForArena(int arenaIndex)
{
    return Calculate(engine::Screen::Width(), engine::Screen::Height(), engine::Screen::SafeArea(), arenaIndex,
        engine::Screen::IsMobile());
}

bool ResponsiveLayout::AllowsPaddleInput(glm::vec2 position) { return AllowsPaddleInput(Current(), position); }

bool ResponsiveLayout::AllowsPaddleInput(const Fit& fit, glm::vec2 position)
{
    const engine::RectFloat& content = fit.Content;
    // 52 % written as one rounding, so the boundary point itself (998.4 on the reference
    // screen) is inside the zone.
    const float top = content.Y + content.Height * 52.0f / 100.0f;
    // The zone begins at the safe area's bottom, not the frame's, so the strip below the frame on
    // tall screens also counts.
    return position.x >= content.X && position.x < content.X + content.Width && position.y >= fit.SafeArea.Y
        && position.y <= top;
}
