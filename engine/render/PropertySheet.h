#pragma once
// Named shader values as materials and per-renderer property blocks hold them: floats, colours
// or vectors, textures with a scale and offset, and arrays of vectors. Names are interned once
// into integer identifiers (`PropertyId`), so hot code looks properties up by number.
#include <glm/glm.hpp>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

// The identifier of a shader property name; the same name always gives the same number.
int PropertyId(std::string_view name);
const std::string& PropertyName(int id);

enum class PropertyType { Float, Vector, Texture, VectorArray };

struct PropertyValue {
    PropertyType Type { PropertyType::Float };
    glm::vec4 Vector { 0.0f }; // a float lives in x
    std::shared_ptr<engine::Texture> Texture;
    glm::vec2 Scale { 1.0f };
    glm::vec2 Offset { 0.0f };
    std::vector<glm::vec4> Array;
    bool operator==(const PropertyValue&) const = default;
};

class PropertySheet {
public:
    void SetFloat(int id, float value);
    void SetVector(int id, glm::vec4 value);
    void SetTexture(int id, std::shared_ptr<Texture> texture);
    void SetTextureScale(int id, glm::vec2 scale);
    void SetTextureOffset(int id, glm::vec2 offset);
    // Copies the values into the storage the property already holds, so setting an array of the
    // same length again (every frame, say) does not touch the heap.
    void SetVectorArray(int id, std::span<const glm::vec4> values);

    const PropertyValue* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    float GetFloat(int id, float fallback = 0.0f) const;
    glm::vec4 GetVector(int id, glm::vec4 fallback = glm::vec4(0.0f)) const;
    std::shared_ptr<Texture> GetTexture(int id) const;
    glm::vec2 GetTextureScale(int id) const;
    glm::vec2 GetTextureOffset(int id) const;
    std::vector<glm::vec4> GetVectorArray(int id) const;

    void Clear() { entries.clear(); }
    bool Empty() const { return entries.empty(); }
    const std::vector<std::pair<int, PropertyValue>>& Entries() const { return entries; }
    bool operator==(const PropertySheet&) const = default;

private:
    PropertyValue& Slot(int id, PropertyType type);
    std::vector<std::pair<int, PropertyValue>> entries; // sorted by id
};

} // namespace engine
