#pragma once
// Small helpers the screens share when they fill widgets made by the HudToolkit builders.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <memory>

namespace hudwidgets {

// The label a builder put under a button.
inline engine::Text* CaptionOf(engine::Button& button)
{
    return button.Object().GetComponentInChildren<engine::Text>(true);
}

// Art that is not there shows nothing, rather than a plain white block.
inline void SetArt(engine::RawImage& art, std::shared_ptr<engine::Texture> texture)
{
    art.SetEnabled(texture != nullptr);
    art.SetTexture(std::move(texture));
}

} // namespace hudwidgets
