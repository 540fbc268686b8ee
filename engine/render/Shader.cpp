#include "engine/render/Shader.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/GlContext.h"
#include "engine/render/PropertySheet.h"

#include <epoxy/gl.h>

#include <map>
#include <stdexcept>

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Cache()
{
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> cache;
    return cache;
}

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

constexpr const char* VertexInputs = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
)";

unsigned CompileStage(GLenum stage, const std::string& text, std::string& error)
{
    unsigned s = glCreateShader(stage);
    const char* src = text.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::string log(static_cast<size_t>(len > 0 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = (stage == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

Shader::Shader(std::string n, std::string f, std::string s) : name(std::move(n)), file(std::move(f)), source(std::move(s)) { }

Shader::~Shader()
{
    if (program && gl::IsCurrent(generation))
        glDeleteProgram(program);
}

std::shared_ptr<Shader> Shader::Find(std::string_view name)
{
    auto& cache = Cache();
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
        if (!found || !text)
            return nullptr;
        file = found->string();
        source = std::move(*text);
    }
    auto shader = std::make_shared<Shader>(std::string(name), file, std::move(source));
    cache.emplace(std::string(name), shader);
    if (gl::HasContext() && !shader->Compile())
        return nullptr;
    return shader;
}

std::shared_ptr<Shader> Shader::Load(std::string_view name)
{
    auto shader = Find(name);
    if (!shader)
        throw std::logic_error("Resource not found: shaders/" + std::string(name));
    return shader;
}

void Shader::ClearCache() { Cache().clear(); }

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
    unsigned v = CompileStage(GL_VERTEX_SHADER, vs, error);
    unsigned f = v ? CompileStage(GL_FRAGMENT_SHADER, fs, error) : 0;
    if (v && f) {
        program = glCreateProgram();
        glAttachShader(program, v);
        glAttachShader(program, f);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            GLint len = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
            std::string log(static_cast<size_t>(len > 0 ? len : 1), '\0');
            glGetProgramInfoLog(program, len, nullptr, log.data());
            error = "link: " + log;
            glDeleteProgram(program);
            program = 0;
        }
    }
    if (v)
        glDeleteShader(v);
    if (f)
        glDeleteShader(f);
    if (!program) {
        broken = true;
        Log::Error("Shader " + name + " (" + file + ") failed to compile: " + error);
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

const Shader::UniformInfo* Shader::Uniform(int propertyId) const
{
    auto it = uniforms.find(propertyId);
    return it == uniforms.end() ? nullptr : &it->second;
}

int Shader::UniformST(int propertyId)
{
    if (auto it = stLocations.find(propertyId); it != stLocations.end())
        return it->second;
    int loc = program ? glGetUniformLocation(program, (PropertyName(propertyId) + "_ST").c_str()) : -1;
    stLocations.emplace(propertyId, loc);
    return loc;
}

int Shader::Uniform(const char* builtinName)
{
    if (auto it = builtinLocations.find(builtinName); it != builtinLocations.end())
        return it->second;
    int loc = program ? glGetUniformLocation(program, builtinName) : -1;
    builtinLocations.emplace(builtinName, loc);
    return loc;
}

} // namespace engine
