#pragma once
// A shader with its property values and render state. Game code never shares a resource
// material: `Material::TryLoad("VexoUnlit")` returns a new copy of the named resource material
// (resources "materials/<name>" as JSON) every call, and copies are independent. Properties are
// set by name ("_BaseColor") or by `PropertyId`, and read back from CPU memory.
//
// Material file:
//   { "shader": "Vexo/Ball", "queue": 2000, "blend": "Opaque|Alpha|Additive|Premultiplied",
//     "zwrite": true, "ztest": "LessEqual" (or a float property such as "_ZTest" holding a
//     comparison number: 0 off, 1 never, 2 less, 3 equal, 4 less-equal, 5 greater, 6 not equal,
//     7 greater-equal, 8 always), "cull": "Off|Back|Front",
//     "properties": { "_BaseColor": [1, 1, 1, 1], "_Mode": 0, "_BaseMap": "Arenas/Nexus",
//                     "_Tile": { "texture": "White", "scale": [1, 1], "offset": [0, 0] },
//                     "_Impacts": [[0, 0, 3, 0], [0, 0, 3, 0]] } }
#include "engine/render/PropertySheet.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Shader;

enum class BlendMode { Opaque, Alpha, Additive, Premultiplied };
enum class CullMode { Off, Back, Front };
enum class CompareFunction { Disabled = 0, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
} // namespace RenderQueue

class Material {
public:
    // A new copy of the resource material; null when it is missing, or when its file or shader
    // is broken (then the file and the error are logged). The shader is compiled on its first
    // draw, so a broken one is reported there, draws nothing, and makes later loads null.
    static std::shared_ptr<Material> TryLoad(std::string_view name);
    // Same, but missing or broken throws std::logic_error("Resource not found: materials/<name>").
    static std::shared_ptr<Material> Load(std::string_view name);
    // A copy of another material (shader, state and every property).
    static std::shared_ptr<Material> Copy(const Material& source);
    static void ClearCache();
    // A new material of the engine's standard unlit or lit shader (the fallback when a resource
    // material is missing).
    static std::shared_ptr<Material> Standard(bool lit);

    // A material of a shader with default state (geometry queue, opaque, depth write on) and
    // `_BaseColor` white.
    explicit Material(std::shared_ptr<engine::Shader> shader);
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    engine::Shader* Shader() const { return shader.get(); }
    const std::shared_ptr<engine::Shader>& SharedShader() const { return shader; }
    // Unique per material object for the run; never reused (draw sorting and batching use it).
    std::uint64_t Serial() const { return serial; }

    int RenderQueue() const { return queue; }
    void SetRenderQueue(int value) { queue = value; }
    BlendMode Blend() const { return blend; }
    void SetBlend(BlendMode value) { blend = value; }
    bool ZWrite() const { return zWrite; }
    void SetZWrite(bool value) { zWrite = value; }
    // The depth comparison in force (a property-bound test reads its property now).
    CompareFunction ZTest() const;
    void SetZTest(CompareFunction value);
    CullMode Cull() const { return cull; }
    void SetCull(CullMode value) { cull = value; }
    bool IsTransparent() const { return queue >= RenderQueue::Transparent || blend != BlendMode::Opaque; }

    bool HasProperty(std::string_view property) const { return properties.Has(PropertyId(property)); }
    bool HasProperty(int id) const { return properties.Has(id); }

    void SetFloat(std::string_view property, float value) { SetFloat(PropertyId(property), value); }
    void SetFloat(int id, float value) { properties.SetFloat(id, value); }
    float GetFloat(std::string_view property) const { return GetFloat(PropertyId(property)); }
    float GetFloat(int id) const { return properties.GetFloat(id); }
    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }

    void SetColor(std::string_view property, glm::vec4 value) { SetVector(property, value); }
    void SetColor(int id, glm::vec4 value) { SetVector(id, value); }
    glm::vec4 GetColor(std::string_view property) const { return GetVector(property); }
    glm::vec4 GetColor(int id) const { return GetVector(id); }
    void SetVector(std::string_view property, glm::vec4 value) { SetVector(PropertyId(property), value); }
    void SetVector(int id, glm::vec4 value) { properties.SetVector(id, value); }
    glm::vec4 GetVector(std::string_view property) const { return GetVector(PropertyId(property)); }
    glm::vec4 GetVector(int id) const { return properties.GetVector(id); }

    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture)
    {
        SetTexture(PropertyId(property), std::move(texture));
    }
    void SetTexture(int id, std::shared_ptr<Texture> texture) { properties.SetTexture(id, std::move(texture)); }
    std::shared_ptr<Texture> GetTexture(std::string_view property) const { return GetTexture(PropertyId(property)); }
    std::shared_ptr<Texture> GetTexture(int id) const { return properties.GetTexture(id); }
    void SetTextureScale(std::string_view property, glm::vec2 scale)
    {
        properties.SetTextureScale(PropertyId(property), scale);
    }
    void SetTextureOffset(std::string_view property, glm::vec2 offset)
    {
        properties.SetTextureOffset(PropertyId(property), offset);
    }
    glm::vec2 GetTextureScale(std::string_view property) const
    {
        return properties.GetTextureScale(PropertyId(property));
    }
    glm::vec2 GetTextureOffset(std::string_view property) const
    {
        return properties.GetTextureOffset(PropertyId(property));
    }

    void SetVectorArray(std::string_view property, std::span<const glm::vec4> values)
    {
        SetVectorArray(PropertyId(property), values);
    }
    void SetVectorArray(int id, std::span<const glm::vec4> values) { properties.SetVectorArray(id, values); }
    std::vector<glm::vec4> GetVectorArray(std::string_view property) const
    {
        return properties.GetVectorArray(PropertyId(property));
    }
    std::vector<glm::vec4> GetVectorArray(int id) const { return properties.GetVectorArray(id); }

    const PropertySheet& Properties() const { return properties; }

private:
    static std::uint64_t NextSerial();
    std::string name;
    std::shared_ptr<engine::Shader> shader;
    PropertySheet properties;
    std::uint64_t serial { 0 };
    int queue { RenderQueue::Geometry };
    BlendMode blend { BlendMode::Opaque };
    bool zWrite { true };
    CompareFunction zTest { CompareFunction::LessEqual };
    int zTestProperty { -1 }; // when >= 0 the comparison is this float property
    CullMode cull { CullMode::Off };

    friend class MaterialLoader;
};

// Per-renderer overrides of material properties. A renderer keeps its own copy of the block it
// is given, so one block object can be filled and handed to many renderers in turn.
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view property, float value) { sheet.SetFloat(PropertyId(property), value); }
    void SetFloat(int id, float value) { sheet.SetFloat(id, value); }
    void SetColor(std::string_view property, glm::vec4 value) { sheet.SetVector(PropertyId(property), value); }
    void SetColor(int id, glm::vec4 value) { sheet.SetVector(id, value); }
    void SetVector(std::string_view property, glm::vec4 value) { sheet.SetVector(PropertyId(property), value); }
    void SetVector(int id, glm::vec4 value) { sheet.SetVector(id, value); }
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture)
    {
        sheet.SetTexture(PropertyId(property), std::move(texture));
    }
    void SetTexture(int id, std::shared_ptr<Texture> texture) { sheet.SetTexture(id, std::move(texture)); }
    void SetVectorArray(std::string_view property, std::span<const glm::vec4> values)
    {
        sheet.SetVectorArray(PropertyId(property), values);
    }
    void SetVectorArray(int id, std::span<const glm::vec4> values) { sheet.SetVectorArray(id, values); }

    float GetFloat(std::string_view property) const { return sheet.GetFloat(PropertyId(property)); }
    glm::vec4 GetColor(std::string_view property) const { return sheet.GetVector(PropertyId(property)); }
    glm::vec4 GetVector(std::string_view property) const { return sheet.GetVector(PropertyId(property)); }
    std::shared_ptr<Texture> GetTexture(std::string_view property) const
    {
        return sheet.GetTexture(PropertyId(property));
    }
    bool HasProperty(std::string_view property) const { return sheet.Has(PropertyId(property)); }

    void Clear() { sheet.Clear(); }
    bool IsEmpty() const { return sheet.Empty(); }
    const PropertySheet& Sheet() const { return sheet; }
    bool operator==(const MaterialPropertyBlock&) const = default;

private:
    PropertySheet sheet;
};

} // namespace engine
