#pragma once
// Strips of camera-facing ribbons: a polyline (LineRenderer) with its points in the object's
// local space or in world space, or the path an object leaves behind (TrailRenderer). Width and
// colour run from the start values to the end values along the line, or over a trail point's
// age. Ribbons draw with both faces; colours may exceed 1 to glow under bloom.
#include "engine/core/RingQueue.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class LineRenderer : public Renderer {
public:
    LineRenderer() = default;
    explicit LineRenderer(std::shared_ptr<Material> material) : Renderer(std::move(material)) { }

    bool UseWorldSpace() const { return useWorldSpace; }
    void SetUseWorldSpace(bool value) { useWorldSpace = value; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, glm::vec3 position);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::vector<glm::vec3> values) { positions = std::move(values); }
    const std::vector<glm::vec3>& Positions() const { return positions; }

    float StartWidth() const { return startWidth; }
    float EndWidth() const { return endWidth; }
    void SetStartWidth(float value) { startWidth = value; }
    void SetEndWidth(float value) { endWidth = value; }
    void SetWidth(float value) { startWidth = endWidth = value; }
    glm::vec4 StartColor() const { return startColor; }
    glm::vec4 EndColor() const { return endColor; }
    void SetStartColor(glm::vec4 value) { startColor = value; }
    void SetEndColor(glm::vec4 value) { endColor = value; }
    void SetColor(glm::vec4 value) { startColor = endColor = value; }
    // Vertices of the round caps at each open end (0: square ends).
    int CapVertices() const { return capVertices; }
    void SetCapVertices(int value) { capVertices = value < 0 ? 0 : value; }

    void Collect(DrawList& list) override;

private:
    std::vector<glm::vec3> positions;
    bool useWorldSpace { true };
    bool loop { false };
    float startWidth { 0.1f };
    float endWidth { 0.1f };
    glm::vec4 startColor { 1.0f };
    glm::vec4 endColor { 1.0f };
    int capVertices { 0 };
};

// Records the object's world position each frame (in LateUpdate, on scaled time) while
// `Emitting`, every `MinVertexDistance` of travel; a point lives `Time` seconds. The head starts
// at the start width and colour and the oldest end reaches the end values.
class TrailRenderer : public Renderer {
public:
    TrailRenderer() = default;
    explicit TrailRenderer(std::shared_ptr<Material> material) : Renderer(std::move(material)) { }

    float Time() const { return time; }
    void SetTime(float seconds) { time = seconds; }
    float MinVertexDistance() const { return minVertexDistance; }
    void SetMinVertexDistance(float value) { minVertexDistance = value; }
    bool Emitting() const { return emitting; }
    void SetEmitting(bool value) { emitting = value; }
    float StartWidth() const { return startWidth; }
    float EndWidth() const { return endWidth; }
    void SetStartWidth(float value) { startWidth = value; }
    void SetEndWidth(float value) { endWidth = value; }
    glm::vec4 StartColor() const { return startColor; }
    glm::vec4 EndColor() const { return endColor; }
    void SetStartColor(glm::vec4 value) { startColor = value; }
    void SetEndColor(glm::vec4 value) { endColor = value; }
    int CapVertices() const { return capVertices; }
    void SetCapVertices(int value) { capVertices = value < 0 ? 0 : value; }

    // Drops every recorded point.
    void Clear() { points.clear(); }
    int PointCount() const { return static_cast<int>(points.size()); }
    // Records and expires points at time `now` (the frame loop calls it through LateUpdate).
    void Advance(double now);

    void Collect(DrawList& list) override;

protected:
    void LateUpdate() override;

private:
    struct Point {
        glm::vec3 Position;
        double Time;
    };
    RingQueue<Point> points; // oldest first
    // Collect's working lists, kept so a frame does not allocate them anew.
    std::vector<glm::vec3> world;
    std::vector<double> ages;
    std::vector<float> widths, us;
    std::vector<glm::vec4> colors;
    double now { 0.0 };
    float time { 5.0f };
    float minVertexDistance { 0.1f };
    bool emitting { true };
    float startWidth { 1.0f };
    float endWidth { 0.0f };
    glm::vec4 startColor { 1.0f };
    glm::vec4 endColor { 1.0f, 1.0f, 1.0f, 0.0f };
    int capVertices { 0 };
};

} // namespace engine
