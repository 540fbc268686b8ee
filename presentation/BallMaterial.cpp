/*
 * Fills a freshly loaded ball material from one catalog row, with a few extra settings for
 * previews, and throws instead of returning null.
 */
#include "presentation/BallMaterial.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "match/BallCatalog.h"

#include <stdexcept>

std::shared_ptr<engine::Material> BallMaterial::Material(int index, bool preview)
{
    auto material = engine::Material::TryLoad("VexoBall");
    if (!material)
        throw std::logic_error("Ball material missing");
    const BallStyle& style = BallCatalog::Get(index);
    material->SetTexture("_BaseMap", engine::Texture2D::Load(style.ArtworkPath()));
    material->SetColor("_Accent", style.Accent);
    material->SetFloat("_Style", float(index));
    material->SetVector("_ArtCircle", style.ArtworkCircle);
    if (preview) {
        // BallVisual sets mode 1 on its trails and 2 on its motes.
        material->SetFloat("_Mode", 3.0f);
        material->SetFloat("_ZTest", 8.0f);
        material->SetFloat("_Aspect", 1.36f);
    }
    return material;
}
