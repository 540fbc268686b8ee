#pragma once
// Pictures on the canvas. UiImage draws a sprite (or plain colour without one): stretched over the
// rectangle (Simple, optionally keeping the sprite's aspect), nine-sliced (Sliced: the sprite's
// border stays unscaled and the middle stretches), or partly filled (Filled: horizontal,
// vertical, or radial around the centre from an origin, clockwise or not). RawImage draws a
// texture through a uv rectangle, optionally with its own material.
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

struct Sprite;
class Texture;

class UiImage : public Graphic, public LayoutSource {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Origins: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; radial Bottom 0, Right 1,
    // Top 2, Left 3.
    static constexpr int OriginBottom = 0, OriginRight = 1, OriginTop = 2, OriginLeft = 3;

    UiImage() = default;
    const std::shared_ptr<engine::Sprite>& Sprite() const { return sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> value);
    Type ImageType() const { return type; }
    void SetType(Type value) { Set(type, value); }
    FillMethod Method() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { Set(fillMethod, value); }
    int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int value) { Set(fillOrigin, value); }
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { Set(fillAmount, value < 0 ? 0.0f : value > 1 ? 1.0f : value); }
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { Set(fillClockwise, value); }
    bool FillCenter() const { return fillCenter; }
    void SetFillCenter(bool value) { Set(fillCenter, value); }
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { Set(preserveAspect, value); }
    float PixelsPerUnitMultiplier() const { return ppuMultiplier; }
    void SetPixelsPerUnitMultiplier(float value) { Set(ppuMultiplier, value > 0.01f ? value : 0.01f); }

    std::shared_ptr<Texture> MainTexture() const override;
    // The sprite's size in canvas units (its pixels at 100 per unit), for layout.
    float PreferredSize(int axis) override;

protected:
    void PopulateMesh(UiMesh& mesh, const UiRect& rect) override;

private:
    glm::vec4 OuterUv() const;
    void Simple(UiMesh& mesh, UiRect rect);
    void Sliced(UiMesh& mesh, const UiRect& rect);
    void Filled(UiMesh& mesh, const UiRect& rect);

    std::shared_ptr<engine::Sprite> sprite;
    Type type { Type::Simple };
    FillMethod fillMethod { FillMethod::Radial360 };
    int fillOrigin { 0 };
    float fillAmount { 1 };
    bool fillClockwise { true };
    bool fillCenter { true };
    bool preserveAspect { false };
    float ppuMultiplier { 1 };
};

class RawImage : public Graphic {
public:
    RawImage() = default;
    const std::shared_ptr<engine::Texture>& Texture() const { return texture; }
    void SetTexture(std::shared_ptr<engine::Texture> value);
    // (x, y, width, height) in texture fractions, from the bottom-left.
    glm::vec4 UvRect() const { return uvRect; }
    void SetUvRect(glm::vec4 value);

    std::shared_ptr<engine::Texture> MainTexture() const override { return texture; }

protected:
    void PopulateMesh(UiMesh& mesh, const UiRect& rect) override;

private:
    std::shared_ptr<engine::Texture> texture;
    glm::vec4 uvRect { 0, 0, 1, 1 };
};

} // namespace engine
