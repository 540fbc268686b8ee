#pragma once
// Drawing helpers for the generated neon artwork: a float RGBA canvas (row 0 at the bottom,
// coordinates in [0, 1] with y up) and deterministic shapes, gradients and noise. The same
// calls always give the same pixels, so generated textures are byte-identical run to run.
#include "engine/render/Image.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen::art {

class Canvas {
public:
    Canvas(int width, int height, glm::vec4 fill = glm::vec4(0.0f));
    int Width() const { return width; }
    int Height() const { return height; }
    glm::vec4& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    // Runs `shade` for every pixel with its centre in canvas units and the current colour.
    void Each(const std::function<glm::vec4(glm::vec2 p, glm::vec4 current)>& shade);
    // Composites `color` with coverage `alpha` (0..1) over every pixel the function covers.
    void Blend(const std::function<float(glm::vec2 p)>& coverage, glm::vec4 color);
    void Add(const std::function<float(glm::vec2 p)>& amount, glm::vec3 color);
    // Top row first, bytes rounded half to even from clamped values.
    engine::Image ToImage() const;

private:
    int width, height;
    std::vector<glm::vec4> pixels;
};

// Value noise and fractal noise in [0, 1].
float Hash(float x, float y, float seed);
float Noise(glm::vec2 p, float seed);
float Fbm(glm::vec2 p, float seed, int octaves = 4);
float Smooth(float edge0, float edge1, float x);
// Signed distances.
float BoxDistance(glm::vec2 p, glm::vec2 center, glm::vec2 halfSize, float radius = 0.0f);
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b);
// Anti-aliased coverage of a shape from its distance, `soft` wide.
float Fill(float distance, float soft);
// A glow that falls off with distance.
float Glow(float distance, float reach);
glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t);

// The 16 arena themes' colours (by row), shared by the arena, border and block artwork.
struct Theme {
    const char* Id;
    glm::vec3 Accent;
    glm::vec3 Grid;
};
const std::vector<Theme>& Themes();
const Theme& ThemeById(const std::string& id);

// Writes `<root>/<path>.png`, and beside it the same pixels as the pixel file the game loads
// (engine::PixelFile), so the PNG and the loaded picture can never differ.
void WritePng(const std::filesystem::path& root, const std::string& path, const Canvas& canvas);

} // namespace assetgen::art
