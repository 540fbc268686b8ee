/*
 * Interns property names as small integers and keeps each sheet's values in a vector sorted by
 * those integers. Setters go through Slot, which finds or inserts the entry and gives it the
 * wanted kind. Getters go through Find and return a default when the entry is missing or holds an
 * unsuitable kind. The name table is shared by the whole process and never shrinks, so an
 * identifier stays valid for the run.
 */
#include "engine/render/PropertySheet.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace engine {

namespace {
// An identifier is the index of its name in `names`, and `ids` maps back, so both must grow
// together.
struct Names {
    std::unordered_map<std::string, int> ids;
    std::deque<std::string> names; // stable references for PropertyName
};
Names& Registry()
{
    static Names names;
    return names;
}
} // namespace

int PropertyId(std::string_view name)
{
    auto& r = Registry();
    auto it = r.ids.find(std::string(name));
    if (it != r.ids.end())
        return it->second;
    // The size before the append is the index the name is about to get: 0 for the first name, 1
    // for the second.
    int id = static_cast<int>(r.names.size());
    r.names.emplace_back(name);
    r.ids.emplace(r.names.back(), id);
    return id;
}

const std::string& PropertyName(int id)
{
    static const std::string none;
    auto& r = Registry();
    if (id < 0 || static_cast<size_t>(id) >= r.names.size())
        return none;
    return r.names[static_cast<size_t>(id)];
}

// With entries 2, 5, 9 and id 7, the search stops at 9 and the new entry goes in before it, which
// keeps the order. An insertion can move the other entries, so use the returned reference before
// the next one.
PropertyValue& PropertySheet::Slot(int id, PropertyType type)
{
    auto it = std::lower_bound(entries.begin(), entries.end(), id, [](const auto& e, int key) { return e.first < key; });
    if (it == entries.end() || it->first != id)
        it = entries.insert(it, { id, PropertyValue {} });
    PropertyValue& v = it->second;
    // A fresh entry starts as Float, so the first set of another kind passes through here too.
    if (v.Type != type) {
        // A name keeps one kind of value; setting another kind replaces it.
        glm::vec2 scale = v.Scale, offset = v.Offset;
        v = PropertyValue {};
        v.Type = type;
        if (type == PropertyType::Texture) {
            v.Scale = scale;
            v.Offset = offset;
        }
    }
    return v;
}

void PropertySheet::SetFloat(int id, float value)
{
    auto& v = Slot(id, PropertyType::Float);
    v.Vector = glm::vec4(value, 0.0f, 0.0f, 0.0f);
}

void PropertySheet::SetVector(int id, glm::vec4 value) { Slot(id, PropertyType::Vector).Vector = value; }

void PropertySheet::SetTexture(int id, std::shared_ptr<Texture> texture)
{
    Slot(id, PropertyType::Texture).Texture = std::move(texture);
}

// May come before SetTexture: the slot is made with a null texture, and the scale stays when the
// texture arrives.
void PropertySheet::SetTextureScale(int id, glm::vec2 scale) { Slot(id, PropertyType::Texture).Scale = scale; }

void PropertySheet::SetTextureOffset(int id, glm::vec2 offset) { Slot(id, PropertyType::Texture).Offset = offset; }

void PropertySheet::SetVectorArray(int id, std::span<const glm::vec4> values)
{
    Slot(id, PropertyType::VectorArray).Array.assign(values.begin(), values.end());
}

const PropertyValue* PropertySheet::Find(int id) const
{
    auto it = std::lower_bound(entries.begin(), entries.end(), id, [](const auto& e, int key) { return e.first < key; });
    if (it == entries.end() || it->first != id)
        return nullptr;
    return &it->second;
}

float PropertySheet::GetFloat(int id, float fallback) const
{
    auto* v = Find(id);
    // Floats and vectors read as each other: a vector gives its x here, and a float of 0.5 comes
    // out of GetVector as (0.5, 0, 0, 0).
    return v && (v->Type == PropertyType::Float || v->Type == PropertyType::Vector) ? v->Vector.x : fallback;
}

glm::vec4 PropertySheet::GetVector(int id, glm::vec4 fallback) const
{
    auto* v = Find(id);
    return v && (v->Type == PropertyType::Float || v->Type == PropertyType::Vector) ? v->Vector : fallback;
}

std::shared_ptr<Texture> PropertySheet::GetTexture(int id) const
{
    auto* v = Find(id);
    return v && v->Type == PropertyType::Texture ? v->Texture : nullptr;
}

glm::vec2 PropertySheet::GetTextureScale(int id) const
{
    auto* v = Find(id);
    return v && v->Type == PropertyType::Texture ? v->Scale : glm::vec2(1.0f);
}

glm::vec2 PropertySheet::GetTextureOffset(int id) const
{
    auto* v = Find(id);
    return v && v->Type == PropertyType::Texture ? v->Offset : glm::vec2(0.0f);
}

std::vector<glm::vec4> PropertySheet::GetVectorArray(int id) const
{
    auto* v = Find(id);
    return v && v->Type == PropertyType::VectorArray ? v->Array : std::vector<glm::vec4> {};
}

} // namespace engine
