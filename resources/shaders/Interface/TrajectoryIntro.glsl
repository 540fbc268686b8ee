// The logo opening. Logo mode: the logo (_MainTex) assembles by _Sequence.x (a sweep that reveals
// it), brightens through _Sequence.y, and while _Sequence.z (flight) is on a ball of light is
// drawn at _Ball (fraction of the image, y from the bottom); the art's own ball at rest at its
// home point shows only once _Sequence.w (burst) is on. Nova mode (_NovaMode 1): a
// full-screen flash bursting from _Center (x, y fractions of the screen, z = width / height)
// over _Nova (0..1); with _Reduced only a gentle fade.
#include "Engine/UvColorVertex"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Sequence;
uniform vec4 _Ball;
uniform float _NovaMode;
uniform vec4 _Center;
uniform float _Reduced;
uniform float _Nova;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
const vec3 Cyan = vec3(0.12, 0.94, 1.0);
const vec2 Home = vec2(0.911, 0.784);
const float BallRadius = 0.04;
void main()
{
    if (_NovaMode > 0.5) {
        float aspect = _Center.z > 0.0 ? _Center.z : 1.0;
        vec2 d = (v_Uv - _Center.xy) * vec2(aspect, 1.0);
        float r = length(d);
        float t = clamp(_Nova, 0.0, 1.0);
        float fade = 1.0 - t;
        float front = _Reduced > 0.5 ? 0.0 : exp(-pow((r - t * 1.6) * 10.0, 2.0));
        float core = exp(-r * (6.0 + 20.0 * t)) * fade;
        vec3 c = mix(Cyan, vec3(1.0), core) * (front + core);
        float a = clamp((front * 0.8 + core) * fade * (_Reduced > 0.5 ? 0.5 : 1.0), 0.0, 1.0);
        o_Color = vec4(c, a) * v_Color;
        return;
    }
    vec4 logo = texture(_MainTex, v_Uv);
    // The logo art holds the ball at rest at its home point (as the still logo elsewhere shows
    // it); until the burst that ball is masked out, since it is still flying.
    if (_Sequence.w < 0.5)
        logo.a *= smoothstep(0.07, 0.12, length((v_Uv - Home) * vec2(2.0, 1.0)));
    float reveal = smoothstep(v_Uv.x - 0.08, v_Uv.x + 0.08, _Sequence.x * 1.16 - 0.08);
    float edge = exp(-pow((v_Uv.x - _Sequence.x * 1.16 + 0.08) * 30.0, 2.0)) * (1.0 - _Sequence.y);
    vec3 c = logo.rgb * (0.7 + 0.3 * _Sequence.y) + Cyan * edge * logo.a;
    float a = logo.a * reveal;
    if (_Sequence.z > 0.5 && _Sequence.w < 0.5) {
        // Distances in logo heights (the image is twice as wide as it is high).
        float r = length((v_Uv - _Ball.xy) * vec2(2.0, 1.0));
        float core = 1.0 - smoothstep(BallRadius - 0.006, BallRadius + 0.006, r);
        float glow = exp(-max(r - BallRadius, 0.0) * 28.0) * 0.75;
        vec3 ballColor = mix(Cyan, vec3(1.0, 0.97, 0.9), core);
        float ballA = max(core, glow);
        c = mix(c * a, ballColor, ballA) / max(mix(a, 1.0, ballA), 0.001);
        a = mix(a, 1.0, ballA);
    }
    o_Color = vec4(c, a) * v_Color;
}
#endif
