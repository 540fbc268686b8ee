// Every shader and material the presentation and the interface load by name exists, parses and
// compiles.
#include "RenderTestSupport.h"

#include "engine/core/Window.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(ResourceShadersTest, EveryNamedMaterialLoadsAndCompiles)
{
    WindowOptions o;
    o.Width = 16;
    o.Height = 16;
    auto window = Window::Create(o);
    // Empty caches make the materials below really load here instead of coming from an earlier
    // test in the same process.
    Shader::ClearCache();
    Material::ClearCache();
    // Recording starts after the window exists, so an error logged while creating it does not
    // count against the materials.
    rendertest::LogRecorder log;
    struct Expect {
        const char* material;
        const char* shader;
    };
    // The two names need not match: VexoArenaDeckUI has to carry Interface/ArenaDeck.
    const Expect names[] = {
        { "VexoUnlit", "Engine/Unlit" },
        { "VexoLit", "Engine/Lit" },
        { "VexoBorder", "Vexo/Border" },
        { "VexoPaddle", "Vexo/Paddle" },
        { "VexoBall", "Vexo/Ball" },
        { "VexoEnergy", "Vexo/Energy" },
        { "VexoArenaPulse", "Vexo/ArenaPulse" },
        { "CampaignBrick", "VexoSkarn/CampaignBrick" },
        { "CosmosSatellite", "VexoSkarn/CosmosSatellite" },
        { "BossHazard", "Vexo/BossHazard" },
        { "ColumnLightning", "Vexo/ColumnLightning" },
        { "RubroExplosion", "Vexo/RubroExplosion" },
        { "CircuitPixel", "VexoSkarn/CircuitPixel" },
        { "ReactorCooling", "Vexo/ReactorCooling" },
        { "VitrineArenaPreview", "Interface/VitrineArenaPreview" },
        { "EnergyTunnel", "Interface/EnergyTunnel" },
        { "TrajectoryIntro", "Interface/TrajectoryIntro" },
        { "VexoArenaDeckUI", "Interface/ArenaDeck" },
    };
    for (auto& n : names) {
        SCOPED_TRACE(n.material);
        auto m = Material::TryLoad(n.material);
        if (!m) {
            // A plain failure and continue, not an ASSERT, so one missing material is reported
            // without hiding the ones after it.
            ADD_FAILURE() << "material did not load";
            continue;
        }
        EXPECT_EQ(m->Shader()->Name(), n.shader);
        EXPECT_TRUE(m->Shader()->Use());
    }
    // An error that was only logged fails the test too, even when the load and Use() succeeded.
    for (auto& e : log.Errors())
        ADD_FAILURE() << e.Message;
    // Cached shaders and materials are dropped while the window is still alive; it is destroyed
    // when the test returns.
    Shader::ClearCache();
    Material::ClearCache();
}

} // namespace
