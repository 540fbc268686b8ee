/*
 * Pure arithmetic without state: one function sizes the frames, one turns a pixel rectangle into
 * window fractions, one eases time.
 */
#include "controller/CampaignSlide.h"

#include <algorithm>
#include <cmath>

CampaignSlide::Size CampaignSlide::FrameSize(int screenWidth, int screenHeight)
{
    const double width = std::max(0, screenWidth);
    const double height = std::max(0, screenHeight);
    double scale = 1.0;
    // A side of zero is skipped, so nothing divides by it. A 1920 x 1080 window gets min(960/1080,
    // 1280/1920) = 0.667, hence 1280 x 720.
    if (height > 0)
        scale = std::min(scale, MaxHeight / height);
    if (width > 0)
        scale = std::min(scale, MaxWidth / width);
    // Ties go to even, as the default rounding mode does.
    auto side = [scale](double length) { return std::max(1, static_cast<int>(std::nearbyint(scale * length))); };
    return { side(width), side(height) };
}

engine::RectFloat CampaignSlide::CourtCrop(const engine::RectFloat& playArea, int screenWidth, int screenHeight)
{
    const float width = static_cast<float>(std::max(1, screenWidth));
    const float height = static_cast<float>(std::max(1, screenHeight));
    return { playArea.X / width, playArea.Y / height, playArea.Width / width, playArea.Height / height };
}

float CampaignSlide::Progress(double elapsed)
{
    // Without the clamp the cubic would turn back past the end: s = 2 gives -4.
    const float s = std::clamp(static_cast<float>(elapsed / Seconds), 0.0f, 1.0f);
    return s * s * (3.0f - 2.0f * s);
}
