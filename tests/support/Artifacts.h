// Frames the render tests read back: kept for a person to look at under "artifacts/" in the
// test's working folder, and read pixel by pixel as the layout gives positions.
#pragma once

#include "engine/render/Image.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace vexotest {

// Writes a read-back frame (RGBA, bottom row first, as GL returns it) as "artifacts/<name>".
inline std::filesystem::path WriteArtifactPng(
    const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& name)
{
    engine::Image image;
    image.Width = width;
    image.Height = height;
    image.Channels = 4;
    image.Pixels.resize(rgba.size());
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y) // the readback is bottom row first, files top row first
        std::copy_n(&rgba[size_t(height - 1 - y) * row], row, &image.Pixels[size_t(y) * row]);
    return engine::ImageCodec::WritePng(image, "artifacts", name);
}

// A read-back frame of `width` x `height` (RGBA, bottom row first, as GL returns it).
struct ScreenFrame {
    std::vector<std::uint8_t> rgba;
    int width { 0 };
    int height { 0 };
    // The pixel at (x, y) with y measured downward from the top, as the layout is given.
    glm::ivec3 At(int x, int y) const
    {
        const size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
        return { rgba[i], rgba[i + 1], rgba[i + 2] };
    }
};

// Pixels of the rectangle (y downward) brighter than `level` in every channel.
inline int BrightPixels(const ScreenFrame& frame, int x0, int y0, int x1, int y1, int level)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const glm::ivec3 p = frame.At(x, y);
            n += p.r > level && p.g > level && p.b > level;
        }
    return n;
}

} // namespace vexotest
