#pragma once
// The ball's material for a ball style, shared by the court's ball visual and the interface's
// ball previews: a new copy of the "VexoBall" resource material with the style's artwork,
// accent, style number and artwork circle. (The ball catalog itself lives below the renderer, so
// the material that draws one of its rows is made here.)
#include <memory>

namespace engine {
class Material;
}

class BallMaterial {
public:
    // `_Style` is the index as given (not clamped); preview adds `_Mode` 3, `_ZTest` 8 (always
    // on top) and `_Aspect` 1.36. Throws std::logic_error "Ball material missing".
    static std::shared_ptr<engine::Material> Material(int index, bool preview);
};
