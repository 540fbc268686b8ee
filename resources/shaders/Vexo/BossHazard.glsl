// A boss hazard tile in _Tint: a framed plate whose pattern depends on _Kind (the hazard), with
// energy bands running along _Direction while _Firing, a warm build-up while _PowerAge < 0
// (still warning), and a dim husk once _Spent.
#include "Engine/UvColorVertex"
#ifdef FRAGMENT
uniform float _Kind;
uniform float _Firing;
uniform float _PowerAge;
uniform float _Direction;
uniform float _Spent;
uniform float _Reduced;
uniform vec4 _Tint;
in vec2 v_Uv;
out vec4 o_Color;
void main()
{
    vec2 p = v_Uv - 0.5;
    vec2 q = abs(p) - vec2(0.46, 0.42);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
    float inside = 1.0 - smoothstep(0.0, 0.04, d);
    float frame = exp(-abs(d) * 30.0);
    float motion = _Reduced > 0.5 ? 0.0 : _Time.y;
    float kind = floor(_Kind + 0.5);
    float pattern;
    if (mod(kind, 3.0) < 0.5)
        pattern = 0.5 + 0.5 * sin((p.x * (_Direction == 0.0 ? 1.0 : sign(_Direction)) * 14.0 - motion * 6.0) + kind);
    else if (mod(kind, 3.0) < 1.5)
        pattern = 0.5 + 0.5 * sin(length(p) * 30.0 - motion * 5.0);
    else
        pattern = step(0.5, fract((p.x + p.y) * 6.0 + motion * 0.8));
    float strength = _Firing > 0.5 ? 1.0 : (_PowerAge < 0.0 ? 0.35 + 0.25 * sin(motion * 14.0) : 0.45);
    vec3 color = _Tint.rgb * (0.25 + pattern * 0.6 * strength) + _Tint.rgb * frame * (1.0 + strength);
    if (_Spent > 0.5)
        color *= 0.3;
    o_Color = vec4(color, inside * clamp(_Tint.a, 0.0, 1.0));
}
#endif
