// The shaders every build has, whatever the resource folders hold: the standard unlit, lit and
// sprite shaders (resource materials use them by name too), the passes of the post-processing
// chain, and the parts any shader can `#include`.
#include "engine/render/Shader.h"

#include <array>
#include <utility>

namespace engine {

namespace {
// Flat colour times an optional texture and the vertex colour. Values above 1 stay above 1 in
// the HDR target, so bright colours bloom.
constexpr const char* Unlit = R"(
#ifdef VERTEX
uniform vec4 _BaseMap_ST;
out vec2 v_Uv;
out vec4 v_Color;
void main()
{
    v_Uv = a_Uv * _BaseMap_ST.xy + _BaseMap_ST.zw;
    v_Color = a_Color;
    gl_Position = u_ViewProjection * u_Model * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _BaseMap;
uniform vec4 _BaseColor;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
void main()
{
    o_Color = texture(_BaseMap, v_Uv) * _BaseColor * v_Color;
}
#endif
)";

// The directional light plus ambient, with a soft specular highlight whose size follows
// _Smoothness and whose tint follows _Metallic.
constexpr const char* Lit = R"(
#ifdef VERTEX
uniform vec4 _BaseMap_ST;
out vec2 v_Uv;
out vec4 v_Color;
out vec3 v_Normal;
void main()
{
    v_Uv = a_Uv * _BaseMap_ST.xy + _BaseMap_ST.zw;
    v_Color = a_Color;
    v_Normal = u_NormalMatrix * a_Normal;
    gl_Position = u_ViewProjection * u_Model * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _BaseMap;
uniform vec4 _BaseColor;
uniform float _Smoothness;
uniform float _Metallic;
in vec2 v_Uv;
in vec4 v_Color;
in vec3 v_Normal;
out vec4 o_Color;
void main()
{
    vec4 base = texture(_BaseMap, v_Uv) * _BaseColor * v_Color;
    vec3 n = normalize(v_Normal);
    vec3 l = -normalize(u_LightDirection);
    vec3 forward = vec3(u_View[0][2], u_View[1][2], u_View[2][2]);
    vec3 h = normalize(l - forward);
    float ndl = max(dot(n, l), 0.0);
    float shininess = exp2(10.0 * _Smoothness + 1.0);
    float spec = pow(max(dot(n, h), 0.0), shininess) * _Smoothness * ndl;
    vec3 specColor = mix(vec3(0.04), base.rgb, _Metallic);
    vec3 diffuse = base.rgb * (1.0 - 0.5 * _Metallic);
    vec3 color = diffuse * (u_AmbientColor.rgb + u_LightColor.rgb * ndl) + specColor * u_LightColor.rgb * spec;
    o_Color = vec4(color, base.a);
}
#endif
)";

// The vertex stage most quads need: the mesh's uv and vertex colour passed on as v_Uv and
// v_Color (a fragment stage that does not read v_Color simply leaves it out).
constexpr const char* UvColorVertex = R"(
#ifdef VERTEX
out vec2 v_Uv;
out vec4 v_Color;
void main()
{
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_ViewProjection * u_Model * vec4(a_Position, 1.0);
}
#endif
)";

constexpr const char* Sprite = R"(
#include "Engine/UvColorVertex"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _BaseColor;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
void main()
{
    o_Color = texture(_MainTex, v_Uv) * v_Color * _BaseColor;
}
#endif
)";

// One triangle that covers the target, drawn without vertex data; v_Uv runs 0..1 across it.
constexpr const char* FullscreenVertex = R"(
#ifdef VERTEX
out vec2 v_Uv;
void main()
{
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
)";

constexpr const char* Blit = R"(
#include "Engine/FullscreenVertex"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
in vec2 v_Uv;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_Uv); }
#endif
)";

// Half resolution from four bilinear taps, one texel off diagonally: a 4x4 box. Declares the
// source (_MainTex, _MainTex_TexelSize), v_Uv and o_Color for the pass that includes it.
constexpr const char* BoxDownsample = R"(
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
in vec2 v_Uv;
out vec4 o_Color;
vec3 BoxDownsample()
{
    vec2 t = _MainTex_TexelSize.xy;
    vec3 c = texture(_MainTex, v_Uv + t * vec2(-1.0, -1.0)).rgb + texture(_MainTex, v_Uv + t * vec2(1.0, -1.0)).rgb
        + texture(_MainTex, v_Uv + t * vec2(-1.0, 1.0)).rgb + texture(_MainTex, v_Uv + t * vec2(1.0, 1.0)).rgb;
    return c * 0.25;
}
#endif
)";

// Bright parts only, with a soft knee, at half resolution.
constexpr const char* Prefilter = R"(
#include "Engine/FullscreenVertex"
#include "Engine/BoxDownsample"
#ifdef FRAGMENT
uniform float _Threshold;
void main()
{
    vec3 c = min(BoxDownsample(), vec3(1000.0));
    float brightness = max(c.r, max(c.g, c.b));
    float knee = _Threshold * 0.5;
    float soft = clamp(brightness - _Threshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-5);
    float contribution = max(soft, brightness - _Threshold) / max(brightness, 1e-5);
    o_Color = vec4(c * contribution, 1.0);
}
#endif
)";

constexpr const char* Downsample = R"(
#include "Engine/FullscreenVertex"
#include "Engine/BoxDownsample"
#ifdef FRAGMENT
void main() { o_Color = vec4(BoxDownsample(), 1.0); }
#endif
)";

// The lower level, tent-filtered, blended into the higher one by the scatter amount.
constexpr const char* Upsample = R"(
#include "Engine/FullscreenVertex"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _HighTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Scatter;
in vec2 v_Uv;
out vec4 o_Color;
void main()
{
    vec2 t = _MainTex_TexelSize.xy;
    vec3 low = texture(_MainTex, v_Uv).rgb * 4.0;
    low += (texture(_MainTex, v_Uv + vec2(t.x, 0.0)).rgb + texture(_MainTex, v_Uv - vec2(t.x, 0.0)).rgb
        + texture(_MainTex, v_Uv + vec2(0.0, t.y)).rgb + texture(_MainTex, v_Uv - vec2(0.0, t.y)).rgb) * 2.0;
    low += texture(_MainTex, v_Uv + t).rgb + texture(_MainTex, v_Uv - t).rgb
        + texture(_MainTex, v_Uv + vec2(t.x, -t.y)).rgb + texture(_MainTex, v_Uv + vec2(-t.x, t.y)).rgb;
    low /= 16.0;
    vec3 high = texture(_HighTex, v_Uv).rgb;
    o_Color = vec4(mix(high, low, _Scatter), 1.0);
}
#endif
)";

// What the final composite does to the scene colour, with or without the edge filter first:
// bloom added, then the vignette, clamped to the displayable range.
constexpr const char* BloomVignette = R"(
#ifdef FRAGMENT
uniform sampler2D _BloomTex;
uniform float _BloomIntensity;
uniform float _VignetteIntensity;
uniform float _VignetteSmoothness;
uniform vec4 _VignetteColor;
vec3 BloomVignette(vec3 c, vec2 uv)
{
    if (_BloomIntensity > 0.0)
        c += texture(_BloomTex, uv).rgb * _BloomIntensity;
    if (_VignetteIntensity > 0.0) {
        vec2 d = abs(uv - 0.5) * _VignetteIntensity * 3.0;
        float f = pow(clamp(1.0 - dot(d, d), 0.0, 1.0), max(_VignetteSmoothness * 5.0, 0.01));
        c *= mix(_VignetteColor.rgb, vec3(1.0), f);
    }
    return clamp(c, 0.0, 1.0);
}
#endif
)";

constexpr const char* Composite = R"(
#include "Engine/FullscreenVertex"
#include "Engine/BloomVignette"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
in vec2 v_Uv;
out vec4 o_Color;
void main() { o_Color = vec4(BloomVignette(texture(_MainTex, v_Uv).rgb, v_Uv), 1.0); }
#endif
)";

// Fast approximate anti-aliasing and the final composite in one full-screen pass: the scene is
// blurred along the local edge direction found from luma (the wider blur kept only while it
// stays within the neighbourhood's luma range), with taps clamped to the displayable range;
// then bloom and vignette on top. Both are smooth, so adding
// them after the edge filter looks the same as before it and saves a full-resolution pass.
constexpr const char* CompositeFxaa = R"(
#include "Engine/FullscreenVertex"
#include "Engine/BloomVignette"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
in vec2 v_Uv;
out vec4 o_Color;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 Tap(vec2 uv) { return clamp(texture(_MainTex, uv).rgb, 0.0, 1.0); }
vec3 Fxaa()
{
    vec2 t = _MainTex_TexelSize.xy;
    vec3 nw = Tap(v_Uv + vec2(-1.0, -1.0) * t);
    vec3 ne = Tap(v_Uv + vec2(1.0, -1.0) * t);
    vec3 sw = Tap(v_Uv + vec2(-1.0, 1.0) * t);
    vec3 se = Tap(v_Uv + vec2(1.0, 1.0) * t);
    vec3 m = Tap(v_Uv);
    float lnw = Luma(nw), lne = Luma(ne), lsw = Luma(sw), lse = Luma(se), lm = Luma(m);
    float lmin = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float lmax = max(lm, max(max(lnw, lne), max(lsw, lse)));
    if (lmax - lmin < max(0.0312, lmax * 0.125))
        return m;
    vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    float rcpMin = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * rcpMin, vec2(-8.0), vec2(8.0)) * t;
    vec3 a = 0.5 * (Tap(v_Uv + dir * (1.0 / 3.0 - 0.5)) + Tap(v_Uv + dir * (2.0 / 3.0 - 0.5)));
    vec3 b = a * 0.5 + 0.25 * (Tap(v_Uv - dir * 0.5) + Tap(v_Uv + dir * 0.5));
    float lb = Luma(b);
    return (lb < lmin || lb > lmax) ? a : b;
}
void main() { o_Color = vec4(BloomVignette(Fxaa(), v_Uv), 1.0); }
#endif
)";

constexpr std::array<std::pair<std::string_view, const char*>, 9> Programs { {
    { "Engine/Unlit", Unlit },
    { "Engine/Lit", Lit },
    { "Engine/Sprite", Sprite },
    { "Engine/Blit", Blit },
    { "Engine/BloomPrefilter", Prefilter },
    { "Engine/BloomDownsample", Downsample },
    { "Engine/BloomUpsample", Upsample },
    { "Engine/PostComposite", Composite },
    { "Engine/PostCompositeFxaa", CompositeFxaa },
} };

constexpr std::array<std::pair<std::string_view, const char*>, 4> Parts { {
    { "Engine/UvColorVertex", UvColorVertex },
    { "Engine/FullscreenVertex", FullscreenVertex },
    { "Engine/BoxDownsample", BoxDownsample },
    { "Engine/BloomVignette", BloomVignette },
} };

std::string_view Lookup(const auto& table, std::string_view name)
{
    for (auto& [key, source] : table)
        if (key == name)
            return source;
    return {};
}
} // namespace

std::string_view BuiltinShaderSource(std::string_view name) { return Lookup(Programs, name); }

std::string_view BuiltinShaderPart(std::string_view name) { return Lookup(Parts, name); }

} // namespace engine
