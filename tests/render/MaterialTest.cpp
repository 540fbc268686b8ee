// Materials as the game uses them: copies of named resource materials, properties set and read
// back by name, property blocks copied into renderers, and broken files reported, never crashed on.
#include "RenderTestSupport.h"

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace engine;
using rendertest::LogRecorder;
using rendertest::ScratchRoot;

namespace {

// Covers materials from JSON file to renderer: loading, independent copies, render state, reported
// errors and property blocks. The fixture tests write this small shader and their own material
// files into a scratch root, then load them by name through Material. Loaded materials and shaders
// are cached, so the caches are cleared around each of these tests. The last two tests need no
// files of their own and do without the fixture.
constexpr const char* FlatShader = R"(
#ifdef VERTEX
void main() { gl_Position = u_ViewProjection * u_Model * vec4(a_Position, 1.0); }
#endif
#ifdef FRAGMENT
uniform vec4 _BaseColor;
out vec4 o_Color;
void main() { o_Color = _BaseColor; }
#endif
)";

class MaterialTest : public ::testing::Test {
protected:
    // Clears the caches before writing, so that a material or shader loaded earlier under the same
    // name cannot stand in for this test's files.
    void SetUp() override
    {
        Material::ClearCache();
        Shader::ClearCache();
        root.Write("shaders/Test/Flat.glsl", FlatShader);
    }
    // Runs while the scratch root still exists, and keeps later tests from being served entries
    // loaded from it.
    void TearDown() override
    {
        Material::ClearCache();
        Shader::ClearCache();
    }
    // GoogleTest builds a new fixture object for each test, so each one gets its own root,
    // constructed before SetUp and destroyed after TearDown.
    ScratchRoot root;
};

TEST_F(MaterialTest, EveryLoadIsAnIndependentCopyOfTheResource)
{
    root.Write("materials/Glow.json", R"({ "shader": "Test/Flat", "properties": { "_BaseColor": [0.5, 0.25, 1, 1], "_Mode": 2 } })");
    auto a = Material::TryLoad("Glow");
    auto b = Material::TryLoad("Glow");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    a->SetColor("_BaseColor", glm::vec4(2.0f, 0.0f, 0.0f, 2.0f));
    a->SetFloat("_Mode", 1.0f);
    EXPECT_EQ(b->GetColor("_BaseColor"), glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(b->GetFloat("_Mode"), 2.0f);
    EXPECT_EQ(a->GetColor("_BaseColor"), glm::vec4(2.0f, 0.0f, 0.0f, 2.0f));
    // Copy takes the current values, not those in the file: c starts with the changed colour, and
    // setting its _Mode to 7 leaves a at 1.
    auto c = Material::Copy(*a);
    c->SetFloat("_Mode", 7.0f);
    EXPECT_EQ(a->GetFloat("_Mode"), 1.0f);
    EXPECT_EQ(c->GetColor("_BaseColor"), a->GetColor("_BaseColor"));
    EXPECT_EQ(a->Shader()->Name(), "Test/Flat");
    EXPECT_NE(a->Serial(), c->Serial());
}

TEST_F(MaterialTest, FileGivesStateAndEveryKindOfProperty)
{
    // "ztest" names a property here instead of a fixed comparison, so the depth test follows the
    // value of _ZTest.
    root.Write("materials/Full.json", R"({
        "shader": "Test/Flat", "blend": "Additive", "ztest": "_ZTest", "cull": "Back", "queue": 3100,
        "properties": {
            "_Radial": 1,
            "_Accent": [1, 0.5, 0.25],
            "_BaseMap": { "texture": "White", "scale": [2, 3], "offset": [0.5, 0.25] },
            "_Impacts": [[0, 0, 3, 0], [1, 2, 3, 4]],
            "_ZTest": 8
        } })");
    auto m = Material::TryLoad("Full");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Blend(), BlendMode::Additive);
    EXPECT_EQ(m->Cull(), CullMode::Back);
    EXPECT_EQ(m->RenderQueue(), 3100);
    EXPECT_FALSE(m->ZWrite()); // blended materials do not write depth unless told
    EXPECT_EQ(m->ZTest(), CompareFunction::Always);
    // ZTest follows the property after loading too: 8 gave Always, and 4 now gives LessEqual
    // without a reload.
    m->SetFloat("_ZTest", 4.0f);
    EXPECT_EQ(m->ZTest(), CompareFunction::LessEqual);
    EXPECT_EQ(m->GetFloat("_Radial"), 1.0f);
    // The file gives three numbers, and the missing fourth reads as 0.
    EXPECT_EQ(m->GetVector("_Accent"), glm::vec4(1.0f, 0.5f, 0.25f, 0.0f));
    EXPECT_EQ(m->GetTexture("_BaseMap"), Texture2D::White());
    EXPECT_EQ(m->GetTextureScale("_BaseMap"), glm::vec2(2.0f, 3.0f));
    EXPECT_EQ(m->GetTextureOffset("_BaseMap"), glm::vec2(0.5f, 0.25f));
    auto impacts = m->GetVectorArray("_Impacts");
    ASSERT_EQ(impacts.size(), 2u);
    EXPECT_EQ(impacts[1], glm::vec4(1, 2, 3, 4));
    // Names and ids reach the same property, and the colour and vector getters return the same
    // value for it.
    EXPECT_EQ(m->GetColor(PropertyId("_Accent")), m->GetVector("_Accent"));
}

TEST_F(MaterialTest, MissingMaterialIsNullWithoutNoise)
{
    LogRecorder log;
    // TryLoad treats a missing file as an ordinary answer, null with no error logged, while Load
    // throws for the same name.
    EXPECT_EQ(Material::TryLoad("NoSuchMaterial"), nullptr);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_THROW(Material::Load("NoSuchMaterial"), std::logic_error);
}

TEST_F(MaterialTest, BrokenFilesNameTheFileAndTheError)
{
    struct Case {
        const char* name;
        const char* text;
        const char* reason;
    };
    // Each reason is a piece of text the logged message must contain. BadVector fails because five
    // numbers do not fit a vector of four, BadName because its property lacks the leading
    // underscore.
    const Case cases[] = {
        { "NotJson", "{ shader: ", "parse" },
        { "NoShader", R"({ "properties": {} })", "\"shader\"" },
        { "MissingShader", R"({ "shader": "Test/Nowhere" })", "Test/Nowhere" },
        { "BadName", R"({ "shader": "Test/Flat", "properties": { "Color": 1 } })", "underscore" },
        { "BadVector", R"({ "shader": "Test/Flat", "properties": { "_A": [1, 2, 3, 4, 5] } })", "_A" },
        { "BadBlend", R"({ "shader": "Test/Flat", "blend": "Shiny" })", "blend" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        root.Write(std::string("materials/") + c.name + ".json", c.text);
        // Created inside the loop so that each case counts only its own errors. They are read
        // before Load is called below, so anything Load logs stays out of the count of one.
        LogRecorder log;
        EXPECT_EQ(Material::TryLoad(c.name), nullptr);
        auto errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].Message.find(std::string(c.name) + ".json"), std::string::npos) << errors[0].Message;
        EXPECT_NE(errors[0].Message.find(c.reason), std::string::npos) << errors[0].Message;
        // Caught by hand rather than with EXPECT_THROW because the message is compared as well. It
        // gives the resource path without ".json", unlike the logged error, which names the file.
        try {
            Material::Load(c.name);
            ADD_FAILURE() << "no error raised";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Resource not found: materials/") + c.name);
        }
    }
}

TEST_F(MaterialTest, MissingTextureLeavesThePropertyEmpty)
{
    // A texture can be given as a plain string as well as an object with scale and offset. One
    // that cannot be found does not fail the whole material.
    root.Write("materials/NoArt.json", R"({ "shader": "Test/Flat", "properties": { "_BaseMap": "Arenas/DoesNotExist" } })");
    auto m = Material::TryLoad("NoArt");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetTexture("_BaseMap"), nullptr);
}

TEST(PropertyBlockTest, RenderersKeepTheirOwnCopy)
{
    Scene scene;
    auto material = std::make_shared<Material>(Shader::Find("Engine/Unlit"));
    auto& a = scene.CreateObject("Spark A").AddComponent<MeshRenderer>(Mesh::Cube(), material);
    auto& b = scene.CreateObject("Spark B").AddComponent<MeshRenderer>(Mesh::Cube(), material);
    MaterialPropertyBlock block;
    block.SetColor("_BaseColor", glm::vec4(1, 0, 0, 1));
    a.SetPropertyBlock(block);
    // The same block is refilled for b and then cleared. If renderers only referred to it, a would
    // lose its red and both would end up empty.
    block.SetColor("_BaseColor", glm::vec4(0, 1, 0, 1));
    b.SetPropertyBlock(block);
    block.Clear();

    MaterialPropertyBlock readA, readB;
    a.GetPropertyBlock(readA);
    b.GetPropertyBlock(readB);
    EXPECT_EQ(readA.GetColor("_BaseColor"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(readB.GetColor("_BaseColor"), glm::vec4(0, 1, 0, 1));
    // The block read back is a copy too, so changing it does not reach the renderer.
    readA.SetFloat("_Flash", 1.0f);
    EXPECT_FALSE(a.PropertyBlock().HasProperty("_Flash"));
    EXPECT_EQ(material->GetColor("_BaseColor"), glm::vec4(1.0f)); // the shared material is untouched
}

TEST(PropertyIdTest, SameNameSameId)
{
    // Ids depend on the whole name: "_Impact" is a prefix of "_Impacts" and still gets a different
    // one.
    EXPECT_EQ(PropertyId("_Impacts"), PropertyId("_Impacts"));
    EXPECT_NE(PropertyId("_Impacts"), PropertyId("_Impact"));
    EXPECT_EQ(PropertyName(PropertyId("_Seed")), "_Seed");
}

} // namespace
