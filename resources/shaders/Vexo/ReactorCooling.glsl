// Reactor-escape parts by _State: 0 the exit gate (a cooling shaft that floods with light as
// _Progress, the exit flash, rises), 1 the shutter (striped blast plate), 2 a piston (solid at _Progress 1, a ghost at 0.5,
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
        // The exit gate: a bolted steel frame with a hazard-striped sill toward the court, and
        // inside it a cooling shaft climbing away from the court: rungs that crowd together as
        // they recede, glowing side rails and chevrons pointing the way out. The exit flash
        // floods the shaft with light.
        float flare = clamp(_Progress, 0.0, 1.0);
        vec2 world = vec2(p.x * width, p.y * 1.64);
        vec2 halfSize = vec2(width * 0.5, 0.82);
        vec2 edge = halfSize - abs(world);
        float frame = 1.0 - step(0.13, min(edge.x, edge.y));
        float depth = clamp(v_Uv.y, 0.0, 1.0);
        float rungs = fract(pow(depth, 0.7) * 7.0 - motion * 0.6);
        float rung = exp(-pow((rungs - 0.5) * 9.0, 2.0)) * (1.0 - depth * 0.5);
        float rail = exp(-pow((abs(world.x) - (halfSize.x - 0.2)) * 22.0, 2.0));
        float chevron = fract(world.y * 1.6 + abs(world.x) * 1.1 - motion * 0.9);
        float arrow = smoothstep(0.12, 0.0, abs(chevron - 0.5) - 0.1) * step(abs(world.x), 0.55);
        vec3 shaft = mix(vec3(0.03, 0.09, 0.15), vec3(0.01, 0.02, 0.04), depth);
        shaft += Cool * (0.55 * rung + 1.1 * rail + 0.9 * arrow) * (1.0 + 1.5 * flare);
        shaft = mix(shaft, Cool * 2.2 + vec3(0.6), flare * 0.55 * (1.0 - depth * 0.6));
        vec3 steel = mix(vec3(0.2, 0.24, 0.29), vec3(0.42, 0.48, 0.55), smoothstep(-0.8, 0.8, world.y));
        float bolt = step(length(vec2(fract(world.x * 2.5) - 0.5, (min(edge.x, edge.y) - 0.065) * 8.0)), 0.2);
        steel = mix(steel, vec3(0.7, 0.75, 0.8), bolt * step(edge.x, 0.13) * 0.0 + bolt * step(edge.y, 0.13));
        float sill = step(world.y, -halfSize.y + 0.13);
        float stripe = step(0.5, fract((world.x - world.y) * 3.0));
        steel = mix(steel, mix(vec3(0.05), Amber * 1.2, stripe), sill);
        vec3 c = mix(shaft, steel, frame);
        c += Cool * (1.0 - frame) * exp(-min(edge.x, edge.y) * 14.0) * 0.8;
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
