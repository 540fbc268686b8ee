// Frames the render tests keep for a person to look at: written under "artifacts/" in the
// test's working folder.
#pragma once

#include "engine/render/Image.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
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

} // namespace vexotest
