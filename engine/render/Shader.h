#pragma once
// A GLSL 330 program found by name: "Vexo/Ball" is the resource "shaders/Vexo/Ball" (.glsl),
// one file holding both stages between `#ifdef VERTEX` and `#ifdef FRAGMENT`; "Engine/..." names
// are built into the engine. Every program gets the same prelude: attribute locations
// (position, normal, uv, colour), the transform, time and light uniforms, and `<tex>_ST`
// (scale, offset) for each texture. A line `#include "Name"` takes in a shared part: one built
// into the engine ("Engine/UvColorVertex", the vertex stage passing uv and colour on as v_Uv and
// v_Color) or the resource "shaders/<Name>" (.glsl), which may include others in turn. Sources are
// read once and cached by name; a program is compiled and linked on its first draw, so shaders
// that are loaded but never drawn cost nothing. Linked programs are kept across runs as program
// binaries where the driver offers them (ProgramCache); an unusable entry is compiled again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Shader {
public:
    // The cached shader, or null when the resource is missing or is known not to compile. It is
    // compiled on its first draw; if that fails, the file and the compiler's message are logged,
    // nothing is drawn with it, and from then on this returns null.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Same, but compiled now when a GL context is current, and a missing or broken shader throws
    // std::logic_error("Resource not found: shaders/<name>").
    static std::shared_ptr<Shader> Load(std::string_view name);
    static void ClearCache();

    const std::string& Name() const { return name; }
    const std::string& File() const { return file; }
    bool Broken() const { return broken; }
    // True once the program exists in the current GL context.
    bool Compiled() const;

    // Render pass only: binds the program, compiling it first when needed; false when broken.
    bool Use();
    struct UniformInfo {
        int Location { -1 };
        unsigned Type { 0 }; // GL type enum
        int Size { 0 }; // array length
    };
    // The active uniform a property feeds, or null.
    const UniformInfo* Uniform(int propertyId) const;
    int UniformST(int propertyId); // location of "<name>_ST", or -1
    int Uniform(const char* builtinName);
    // Sampler uniforms of the program with their property ids, in declaration order.
    const std::vector<int>& Samplers() const { return samplers; }

    Shader(std::string name, std::string file, std::string source);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

private:
    bool Compile();
    std::string name;
    std::string file;
    std::string source;
    std::vector<std::string> parts; // included parts, by their #line source number less one
    unsigned program { 0 };
    std::uint64_t generation { 0 };
    bool broken { false };
    std::unordered_map<int, UniformInfo> uniforms;
    std::unordered_map<int, int> stLocations;
    std::unordered_map<std::string, int> builtinLocations;
    std::vector<int> samplers;
};

// Sources of the shaders built into the engine ("Engine/Unlit", "Engine/Lit", "Engine/Sprite",
// and the post-processing passes); empty when there is none of that name.
std::string_view BuiltinShaderSource(std::string_view name);
// Sources of the parts built into the engine for `#include` ("Engine/UvColorVertex",
// "Engine/FullscreenVertex", ...); empty when there is none of that name.
std::string_view BuiltinShaderPart(std::string_view name);

} // namespace engine
