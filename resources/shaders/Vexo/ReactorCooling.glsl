// Reactor-escape parts by _State: 0 the exit panel (vents that flare with _Progress, the exit
// flash), 1 the shutter (striped blast plate), 2 a piston (solid at _Progress 1, a ghost at 0.5,
// hidden at 0), 3 the shutter's rail. _PanelWidth (world units) keeps stripes at a fixed pitch;
// _Direction turns the stripes.
#include "Engine/UvColorVertex"
#ifdef FRAGMENT
uniform float _State;
uniform float _Progress;
uniform float _Direction;
uniform float _PanelWidth;
uniform float _Reduced;
in vec2 v_Uv;
out vec4 o_Color;
const vec3 Cool = vec3(0.25, 0.85, 1.0);
const vec3 Amber = vec3(1.0, 0.42, 0.16);
void main()
{
    vec2 p = v_Uv - 0.5;
    float motion = _Reduced > 0.5 ? 0.0 : _Time.y;
    float width = max(_PanelWidth, 0.05);
    int state = int(_State + 0.5);
    vec4 color;
    if (state == 0) {
        float vents = step(0.5, fract(v_Uv.x * width * 3.0));
        float flare = clamp(_Progress, 0.0, 1.0);
        float frame = step(0.44, max(abs(p.x), abs(p.y)));
        vec3 c = mix(vec3(0.05, 0.08, 0.11), Cool * (0.8 + 2.0 * flare), vents * (1.0 - frame) * (0.35 + 0.65 * flare));
        c += Cool * frame * (0.6 + flare);
        color = vec4(c, 1.0);
    } else if (state == 1) {
        float s = sign(_Direction == 0.0 ? 1.0 : _Direction);
        float stripe = step(0.5, fract((v_Uv.x * width + s * v_Uv.y) * 2.5 + motion * 0.2));
        float edge = step(0.42, abs(p.y));
        vec3 c = mix(vec3(0.1, 0.11, 0.12), Amber * 1.3, stripe * 0.8) + Amber * edge * 1.5;
        color = vec4(c, clamp(_Progress, 0.0, 1.0));
    } else if (state == 2) {
        float solid = clamp(_Progress, 0.0, 1.0);
        float rim = step(0.4, max(abs(p.x), abs(p.y)));
        float shaft = exp(-pow(p.x * 6.0, 2.0));
        vec3 c = vec3(0.2, 0.24, 0.28) * (0.6 + 0.4 * shaft) + Cool * rim * (0.5 + solid * 1.5);
        color = vec4(c, solid >= 0.99 ? 1.0 : solid * 0.6);
    } else {
        float line = exp(-pow(p.y * 8.0, 2.0));
        color = vec4(Cool * 0.8 * line, line * 0.8);
    }
    o_Color = color;
}
#endif
