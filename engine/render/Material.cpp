/*
 * Turns JSON material files into cached prototypes and hands out copies of them. TryLoad looks a
 * name up in one shared cache, parses the file on a miss and copies the prototype, so setting
 * values on a caller's material leaves the cached one alone. Parse reports a bad value by
 * throwing, and its own catch turns that into a log entry and a null prototype. The rest handles
 * the material itself: serial numbers, copying, and a depth test held either in a field or in a
 * float property.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>

namespace engine {

// Stands in namespace engine rather than the anonymous one below, because Material befriends
// engine::MaterialLoader; that lets Parse write private fields directly.
class MaterialLoader {
public:
    static std::shared_ptr<Material> Parse(const std::string& name, const std::string& file, const std::string& text);
};

namespace {
struct Prototype {
    std::shared_ptr<Material> material; // null: the file is broken (already logged)
};
// Shared by TryLoad and ClearCache. The std::less<> comparator lets find take a string_view
// without building a string.
std::map<std::string, Prototype, std::less<>>& Cache()
{
    static std::map<std::string, Prototype, std::less<>> cache;
    return cache;
}

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

// Entries not given stay 0: [1, 0.5] becomes (1, 0.5, 0, 0), and a three-number colour has w 0. An
// empty list or a fifth number throws.
glm::vec4 ReadVector(const nlohmann::json& j, const std::string& key)
{
    if (!j.is_array() || j.empty() || j.size() > 4)
        Fail("property " + key + ": a vector needs 1 to 4 numbers");
    glm::vec4 v(0.0f);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number())
            Fail("property " + key + ": vector entries must be numbers");
        v[static_cast<int>(i)] = j[i].get<float>();
    }
    return v;
}

std::shared_ptr<Texture> ReadTexture(const std::string& path)
{
    if (path.empty() || path == "None")
        return nullptr;
    if (path == "White")
        return Texture2D::White();
    if (path == "Black")
        return Texture2D::Black();
    return Texture2D::Load(path); // a missing texture leaves the property unset
}

CompareFunction ParseCompare(const std::string& text)
{
    static const std::map<std::string, CompareFunction> names {
        { "Disabled", CompareFunction::Disabled },
        { "Never", CompareFunction::Never },
        { "Less", CompareFunction::Less },
        { "Equal", CompareFunction::Equal },
        { "LessEqual", CompareFunction::LessEqual },
        { "Greater", CompareFunction::Greater },
        { "NotEqual", CompareFunction::NotEqual },
        { "GreaterEqual", CompareFunction::GreaterEqual },
        { "Always", CompareFunction::Always },
    };
    auto it = names.find(text);
    if (it == names.end())
        Fail("unknown ztest \"" + text + "\"");
    return it->second;
}
} // namespace

// Fills a local material and returns it only after every key has been read, so a failure part-way
// discards the half-filled object. Absent keys leave the constructor's defaults in place.
std::shared_ptr<Material> MaterialLoader::Parse(
    const std::string& name, const std::string& file, const std::string& text)
{
    try {
        auto j = nlohmann::json::parse(text);
        if (!j.is_object())
            Fail("the file must hold a JSON object");
        // contains comes first because operator[] on a non-const json object inserts a missing key
        // as null.
        if (!j.contains("shader") || !j["shader"].is_string())
            Fail("\"shader\" must name a shader");
        std::string shaderName = j["shader"].get<std::string>();
        auto shader = Shader::Find(shaderName);
        if (!shader)
            Fail("shader " + shaderName + " is missing or does not compile");
        auto m = std::make_shared<Material>(shader);
        m->name = name;
        if (j.contains("queue")) {
            if (!j["queue"].is_number_integer())
                Fail("\"queue\" must be an integer");
            m->queue = j["queue"].get<int>();
        }
        if (j.contains("blend")) {
            static const std::map<std::string, BlendMode> blends { { "Opaque", BlendMode::Opaque },
                { "Alpha", BlendMode::Alpha }, { "Additive", BlendMode::Additive },
                { "Premultiplied", BlendMode::Premultiplied } };
            auto it = j["blend"].is_string() ? blends.find(j["blend"].get<std::string>()) : blends.end();
            if (it == blends.end())
                Fail("\"blend\" must be Opaque, Alpha, Additive or Premultiplied");
            m->blend = it->second;
            // Blending implies two settings, each only when the file is silent on it: "Alpha"
            // alone gives queue 3000 and no depth write, while "Alpha" with queue 2450 keeps 2450
            // and still stops writing depth.
            if (!j.contains("queue") && m->blend != BlendMode::Opaque)
                m->queue = RenderQueue::Transparent;
            if (!j.contains("zwrite") && m->blend != BlendMode::Opaque)
                m->zWrite = false;
        }
        if (j.contains("zwrite")) {
            if (!j["zwrite"].is_boolean())
                Fail("\"zwrite\" must be true or false");
            m->zWrite = j["zwrite"].get<bool>();
        }
        if (j.contains("cull")) {
            static const std::map<std::string, CullMode> culls { { "Off", CullMode::Off }, { "Back", CullMode::Back },
                { "Front", CullMode::Front } };
            auto it = j["cull"].is_string() ? culls.find(j["cull"].get<std::string>()) : culls.end();
            if (it == culls.end())
                Fail("\"cull\" must be Off, Back or Front");
            m->cull = it->second;
        }
        if (j.contains("properties")) {
            auto& props = j["properties"];
            if (!props.is_object())
                Fail("\"properties\" must be an object");
            for (auto& [key, value] : props.items()) {
                if (key.empty() || key[0] != '_')
                    Fail("property names begin with an underscore: " + key);
                int id = PropertyId(key);
                // The JSON kind picks the setter: number to float, string to texture, object to
                // texture with scale and offset, list of lists to vector array, flat list to
                // vector. Booleans and null end in the error.
                if (value.is_number()) {
                    m->properties.SetFloat(id, value.get<float>());
                } else if (value.is_string()) {
                    m->properties.SetTexture(id, ReadTexture(value.get<std::string>()));
                } else if (value.is_object()) {
                    if (!value.contains("texture") || !value["texture"].is_string())
                        Fail("property " + key + ": a texture object needs \"texture\"");
                    m->properties.SetTexture(id, ReadTexture(value["texture"].get<std::string>()));
                    if (value.contains("scale"))
                        m->properties.SetTextureScale(id, glm::vec2(ReadVector(value["scale"], key)));
                    if (value.contains("offset"))
                        m->properties.SetTextureOffset(id, glm::vec2(ReadVector(value["offset"], key)));
                } else if (value.is_array() && !value.empty() && value[0].is_array()) {
                    // The first entry alone selects this branch; a later entry that is not a list
                    // makes ReadVector throw. An empty list goes to the flat branch below, where
                    // ReadVector rejects it.
                    std::vector<glm::vec4> values;
                    for (auto& v : value)
                        values.push_back(ReadVector(v, key));
                    m->properties.SetVectorArray(id, values);
                } else if (value.is_array()) {
                    m->properties.SetVector(id, ReadVector(value, key));
                } else {
                    Fail("property " + key + " has a value of no known kind");
                }
            }
        }
        // Read after the properties so that Has sees a value from the file; a bound property the
        // file leaves out starts at LessEqual, stored as 4.
        if (j.contains("ztest")) {
            if (!j["ztest"].is_string())
                Fail("\"ztest\" must be a comparison name or a property name");
            std::string z = j["ztest"].get<std::string>();
            if (!z.empty() && z[0] == '_') {
                m->zTestProperty = PropertyId(z);
                if (!m->properties.Has(m->zTestProperty))
                    m->properties.SetFloat(m->zTestProperty, static_cast<float>(CompareFunction::LessEqual));
            } else {
                m->zTest = ParseCompare(z);
            }
        }
        return m;
    } catch (const std::exception& e) {
        Log::Error("Material " + name + " (" + file + ") could not be read: " + e.what());
        return nullptr;
    }
}

// Counts up from 1 per constructed object, prototypes included: the first TryLoad of a name uses
// one number for the prototype and another for the copy, so gaps are normal.
std::uint64_t Material::NextSerial()
{
    static std::uint64_t next = 1;
    return next++;
}

Material::Material(std::shared_ptr<engine::Shader> s)
    : shader(std::move(s))
    , serial(NextSerial())
{
    // Tests the member, since s is empty after the move.
    if (!shader)
        throw std::invalid_argument("A material needs a shader");
    name = shader->Name();
    properties.SetVector(PropertyId("_BaseColor"), glm::vec4(1.0f));
}

// Written out because the copy must draw a new serial, which a defaulted copy would duplicate. A
// field added to the class must be listed here too, or copies silently take its in-class default.
Material::Material(const Material& other)
    : name(other.name)
    , shader(other.shader)
    , properties(other.properties)
    , serial(NextSerial())
    , queue(other.queue)
    , blend(other.blend)
    , zWrite(other.zWrite)
    , zTest(other.zTest)
    , zTestProperty(other.zTestProperty)
    , cull(other.cull)
{
}

std::shared_ptr<Material> Material::Copy(const Material& source) { return std::make_shared<Material>(source); }

std::shared_ptr<Material> Material::TryLoad(std::string_view name)
{
    auto& cache = Cache();
    auto it = cache.find(name);
    if (it == cache.end()) {
        std::string path = "materials/" + std::string(name);
        auto file = Resources::Find(path);
        auto text = Resources::TryLoadText(path);
        if (!file || !text)
            return nullptr; // missing: not cached, so a later resource root can still supply it
        // A null from Parse is stored as well, so a broken file is parsed and logged once and
        // stays null until ClearCache, even if the file is edited meanwhile.
        it = cache
                 .emplace(
                     std::string(name), Prototype { MaterialLoader::Parse(std::string(name), file->string(), *text) })
                 .first;
    }
    // A shader is compiled on its first draw: one that failed there (already logged with its
    // file) makes its materials as broken as a shader that failed before they were read.
    if (!it->second.material || it->second.material->Shader()->Broken())
        return nullptr;
    return Copy(*it->second.material);
}

std::shared_ptr<Material> Material::Load(std::string_view name)
{
    auto m = TryLoad(name);
    if (!m)
        throw std::logic_error("Resource not found: materials/" + std::string(name));
    return m;
}

// Materials already handed out are copies and live on; the next TryLoad of a name reads its file
// again.
void Material::ClearCache() { Cache().clear(); }

// Not cached: each call builds a new object. If Shader::Find returns null, the constructor throws
// invalid_argument.
std::shared_ptr<Material> Material::Standard(bool lit)
{
    auto m = std::make_shared<Material>(Shader::Find(lit ? "Engine/Lit" : "Engine/Unlit"));
    if (lit) {
        m->SetFloat("_Smoothness", 0.5f);
        m->SetFloat("_Metallic", 0.0f);
    }
    return m;
}

CompareFunction Material::ZTest() const
{
    if (zTestProperty >= 0) {
        // Adding 0.5 before truncating rounds to the nearest comparison: 3.9 reads as 4 and 8.4 as
        // 8. Results outside 0 to 8, such as 8.6 giving 9, match no enumerator and fall back to
        // LessEqual.
        int v = static_cast<int>(properties.GetFloat(zTestProperty, 4.0f) + 0.5f);
        if (v < 0 || v > 8)
            return CompareFunction::LessEqual;
        return static_cast<CompareFunction>(v);
    }
    return zTest;
}

// Writes where ZTest reads: while a property is bound, a value put in zTest would be ignored. The
// binding itself stays.
void Material::SetZTest(CompareFunction value)
{
    if (zTestProperty >= 0)
        properties.SetFloat(zTestProperty, static_cast<float>(value));
    else
        zTest = value;
}

} // namespace engine
