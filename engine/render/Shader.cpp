/*
 * Finds shader sources by name, compiles them into GL programs and answers uniform lookups. Find
 * reads a source once, expands its includes and caches the shader without compiling it. Load also
 * compiles when there is a context, and Use compiles again when the program belongs to another
 * context generation. Compile builds both stages from the one source, asks the ProgramCache first
 * and then fills the uniform tables. A shader whose includes or compile fail is marked broken, and
 * Find gives null for it while it stays in the cache.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/GlContext.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/PropertySheet.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

namespace engine {

namespace {
// The transparent std::less<> lets Find search by string_view without building a string.
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Cache()
{
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> cache;
    return cache;
}

// Goes into both stages. A uniform the shader leaves unused is not active, so its lookup gives -1,
// a location GL ignores when a value is set.
constexpr const char* Prelude = R"(
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform mat4 u_ViewProjection;
uniform mat3 u_NormalMatrix;
uniform vec4 _Time;            // (t / 20, t, 2t, 3t), presentation time in seconds
uniform vec4 _ScreenParams;    // (target width, target height, 1 + 1/width, 1 + 1/height)
uniform vec3 u_LightDirection; // the direction light travels, world space
uniform vec4 u_LightColor;     // colour x intensity
uniform vec4 u_AmbientColor;
)";

// Goes into the vertex stage alone. The fixed locations let one vertex layout serve every shader.
constexpr const char* VertexInputs = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
)";

// The part an `#include "Name"` line names, or nothing when the line is no include.
std::optional<std::string_view> IncludedName(std::string_view line, bool& malformed)
{
    // There are three outcomes: a name, nothing with `malformed` false (an ordinary line), and
    // nothing with `malformed` true (an include that cannot be read).
    malformed = false;
    // On a blank line the search gives npos, which min turns into the line's length, so substr
    // returns an empty view instead of throwing.
    auto rest = line.substr(std::min(line.size(), line.find_first_not_of(" \t")));
    if (!rest.starts_with('#'))
        return std::nullopt;
    // The search starts behind the '#', so "#  include" is accepted too.
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t", 1)));
    if (!rest.starts_with("include"))
        return std::nullopt;
    rest.remove_prefix(7);
    auto open = rest.find('"');
    auto close = open == std::string_view::npos ? open : rest.find('"', open + 1);
    // Without an opening quote `close` is npos as well, so one test covers both quotes. An empty
    // name, angle brackets, or anything but blanks after the closing quote, even a comment, is
    // malformed; '\r' is let through for files with CRLF line ends.
    if (close == std::string_view::npos || close == open + 1
        || rest.substr(0, open).find_first_not_of(" \t") != std::string_view::npos
        || rest.substr(close + 1).find_first_not_of(" \t\r") != std::string_view::npos) {
        malformed = true;
        return std::nullopt;
    }
    return rest.substr(open + 1, close - open - 1);
}

// Copies `text` (source number `number`) into `out` with every include replaced by its part, and
// #line directives so the compiler's "source:line" points into the file or part it came from.
bool ExpandIncludes(std::string_view text, int number, std::vector<std::string>& parts,
    std::vector<std::string>& including, std::string& out, std::string& error)
{
    constexpr size_t MaxDepth = 16;
    int lineNumber = 0;
    for (size_t pos = 0; pos < text.size();) {
        // A last line without a newline ends at text.size(). It still gets one in the copy, so a
        // #line directive that follows starts on its own line.
        size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        bool malformed = false;
        auto name = IncludedName(line, malformed);
        if (malformed) {
            error = "line " + std::to_string(lineNumber) + ": #include needs a part name in double quotes";
            return false;
        }
        if (!name) {
            out.append(line);
            out += '\n';
            continue;
        }
        std::string partName(*name);
        // Looks only at the chain of parts now open. A part included twice side by side is no
        // cycle and is expanded twice.
        if (std::find(including.begin(), including.end(), partName) != including.end()) {
            error = "\"" + partName + "\" includes itself";
            return false;
        }
        // The chain starts with the shader's own name, so a limit of 16 allows 15 parts nested
        // below it.
        if (including.size() >= MaxDepth) {
            error = "includes nest deeper than " + std::to_string(MaxDepth) + " at \"" + partName + "\"";
            return false;
        }
        std::string partText;
        // A built-in part wins over a resource of the same name.
        if (auto builtin = BuiltinShaderPart(partName); !builtin.empty()) {
            partText = std::string(builtin);
        } else if (auto resource = Resources::TryLoadText("shaders/" + partName)) {
            partText = std::move(*resource);
        } else {
            error = "the included part \"" + partName + "\" was not found";
            return false;
        }
        // Parts are numbered from 1 in order of first appearance, and 0 is the shader's own text.
        // With parts { A, B }, another B gets 2 again and a new C gets 3. The number is taken
        // before push_back, which may invalidate `known`.
        auto known = std::find(parts.begin(), parts.end(), partName);
        int partNumber = static_cast<int>(known - parts.begin()) + 1;
        if (known == parts.end())
            parts.push_back(partName);
        out += "#line 1 " + std::to_string(partNumber) + "\n";
        including.push_back(partName);
        if (!ExpandIncludes(partText, partNumber, parts, including, out, error))
            return false;
        including.pop_back();
        out += "#line " + std::to_string(lineNumber + 1) + " " + std::to_string(number) + "\n";
    }
    return true;
}

// The compiler's or linker's message for a shader stage or a program, without the closing NUL.
template <typename GetLength, typename GetLog> std::string InfoLog(unsigned object, GetLength getLength, GetLog getLog)
{
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    // At least one byte is kept, so the call has a real buffer even when the reported length is 0.
    // `written` leaves out the closing NUL, so the resize drops it.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    GLsizei written = 0;
    getLog(object, static_cast<GLsizei>(log.size()), &written, log.data());
    log.resize(static_cast<size_t>(std::clamp<GLsizei>(written, 0, static_cast<GLsizei>(log.size()))));
    return log;
}

// Returns a shader object the caller must delete, or 0 with `error` filled in and the object
// already deleted.
unsigned CompileStage(GLenum stage, const std::string& text, std::string& error)
{
    unsigned s = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = (stage == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ")
            + InfoLog(s, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

Shader::Shader(std::string n, std::string f, std::string s)
    : name(std::move(n))
    , file(std::move(f))
    , source(std::move(s))
{
}

Shader::~Shader()
{
    // Program numbers belong to their context. After a change of context the same number could
    // name another program, so an old one is left alone.
    if (program && gl::IsCurrent(generation))
        glDeleteProgram(program);
}

std::shared_ptr<Shader> Shader::Find(std::string_view name)
{
    auto& cache = Cache();
    // A broken shader gives null here without being read or logged again.
    if (auto it = cache.find(name); it != cache.end())
        return it->second->broken ? nullptr : it->second;
    std::string file;
    std::string source;
    if (auto builtin = BuiltinShaderSource(name); !builtin.empty()) {
        file = "<built-in " + std::string(name) + ">";
        source = std::string(builtin);
    } else {
        std::string path = "shaders/" + std::string(name);
        auto found = Resources::Find(path);
        auto text = Resources::TryLoadText(path);
        // A missing source is not cached, so a later Find looks for it again.
        if (!found || !text)
            return nullptr;
        file = found->string();
        source = std::move(*text);
    }
    // The shader's own name opens the chain, so a part that includes the shader back is caught as
    // a cycle.
    std::vector<std::string> parts, including { std::string(name) };
    std::string expanded, error;
    bool read = ExpandIncludes(source, 0, parts, including, expanded, error);
    auto shader = std::make_shared<Shader>(std::string(name), file, std::move(expanded));
    shader->parts = std::move(parts);
    // Cached before `read` is tested, so a failed expansion is remembered too.
    cache.emplace(std::string(name), shader);
    if (!read) {
        shader->broken = true;
        Log::Error("Shader " + shader->name + " (" + file + ") could not be read: " + error);
        return nullptr;
    }
    return shader;
}

// Unlike Find, throws when the shader is missing or broken. Without a context the compile is
// skipped and the shader comes back uncompiled.
std::shared_ptr<Shader> Shader::Load(std::string_view name)
{
    auto shader = Find(name);
    if (shader && gl::HasContext() && !shader->Compiled())
        shader->Compile();
    if (!shader || shader->broken)
        throw std::logic_error("Resource not found: shaders/" + std::string(name));
    return shader;
}

bool Shader::Compiled() const { return program != 0 && gl::IsCurrent(generation); }

// Drops only the cache's references; a shader still held elsewhere lives on, and the next Find
// makes a new one.
void Shader::ClearCache() { Cache().clear(); }

// Call it only when there is no program for the current context, as Load and Use do: the old
// number is forgotten, not deleted. The tables are emptied first because locations belong to one
// program.
bool Shader::Compile()
{
    if (broken)
        return false;
    uniforms.clear();
    stLocations.clear();
    builtinLocations.clear();
    samplers.clear();
    program = 0;
    generation = gl::Generation();
    std::string head = "#version 330 core\n";
    std::string vs = head + "#define VERTEX\n" + Prelude + VertexInputs + "#line 1\n" + source;
    std::string fs = head + "#define FRAGMENT\n" + Prelude + "#line 1\n" + source;
    std::string error;
    bool cached = gl::ProgramCache::Available();
    if (cached)
        program = gl::ProgramCache::Load(vs, fs);
    unsigned v = 0, f = 0;
    // After a cache hit `v` and `f` stay 0, which skips the compile, the link and the deletes
    // below. The fragment stage is tried only after the vertex stage succeeds, so `error`
    // describes the first failure.
    if (!program) {
        v = CompileStage(GL_VERTEX_SHADER, vs, error);
        f = v ? CompileStage(GL_FRAGMENT_SHADER, fs, error) : 0;
    }
    if (v && f) {
        program = glCreateProgram();
        glAttachShader(program, v);
        glAttachShader(program, f);
        if (cached)
            gl::ProgramCache::PrepareForStore(program);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            error = "link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
            glDeleteProgram(program);
            program = 0;
        } else if (cached) {
            gl::ProgramCache::Store(program, vs, fs);
        }
    }
    // The linked program no longer needs its stages. While attached they are only marked for
    // deletion, and they go when the program does.
    if (v)
        glDeleteShader(v);
    if (f)
        glDeleteShader(f);
    if (!program) {
        broken = true;
        std::string sources;
        // Lists the numbers used in the #line directives, so a message can be traced to its part:
        // parts { A, B } give " (sources: 1 A, 2 B", closed by the bracket in the log call.
        for (size_t i = 0; i < parts.size(); ++i)
            sources += (i ? ", " : " (sources: ") + std::to_string(i + 1) + " " + parts[i];
        Log::Error(
            "Shader " + name + " (" + file + ") failed to compile: " + error + (sources.empty() ? "" : sources + ")"));
        return false;
    }
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char uniformName[256];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof uniformName, &len, &size, &type, uniformName);
        std::string_view n(uniformName, static_cast<size_t>(len));
        // GL reports an array as "name[0]" with its element count in `size`. Cutting at the
        // bracket gives the plain name that callers intern, and its location is that of element 0.
        if (auto bracket = n.find('['); bracket != std::string_view::npos)
            n = n.substr(0, bracket);
        int id = PropertyId(n);
        uniforms[id] = UniformInfo { glGetUniformLocation(program, std::string(n).c_str()), type, size };
        if (type == GL_SAMPLER_2D)
            samplers.push_back(id);
    }
    return true;
}

bool Shader::Use()
{
    if (broken)
        return false;
    if (!gl::IsCurrent(generation) && !Compile())
        return false;
    glUseProgram(program);
    return true;
}

// Null when the program has no such active uniform. Compile empties the table, so do not keep the
// pointer across it.
const Shader::UniformInfo* Shader::Uniform(int propertyId) const
{
    auto it = uniforms.find(propertyId);
    return it == uniforms.end() ? nullptr : &it->second;
}

// For a property "_MainTex" this looks up "_MainTex_ST". A result of -1 is stored as well, so a
// shader without that uniform asks the driver once; Compile clears what was stored.
int Shader::UniformST(int propertyId)
{
    if (auto it = stLocations.find(propertyId); it != stLocations.end())
        return it->second;
    int loc = program ? glGetUniformLocation(program, (PropertyName(propertyId) + "_ST").c_str()) : -1;
    stLocations.emplace(propertyId, loc);
    return loc;
}

// The same lookup for names used directly, such as u_Model, without going through PropertyId.
int Shader::Uniform(const char* builtinName)
{
    if (auto it = builtinLocations.find(builtinName); it != builtinLocations.end())
        return it->second;
    int loc = program ? glGetUniformLocation(program, builtinName) : -1;
    builtinLocations.emplace(builtinName, loc);
    return loc;
}

} // namespace engine
