// The column lightning strike: a jagged bolt up the quad from the impact point (_ImpactY, a
// fraction of the height from the bottom) to the top, seeded by _Seed, bright at the start of
// _Progress (0..1) and gone at its end. _ColumnHeight (world units) keeps the zigzag's pitch
// constant however tall the column is.
#include "Engine/UvColorVertex"
#ifdef FRAGMENT
uniform float _Progress;
uniform float _Reduced;
uniform float _ImpactY;
uniform float _ColumnHeight;
uniform float _Seed;
in vec2 v_Uv;
out vec4 o_Color;
float Hash(float n) { return fract(sin(n * 12.9898 + _Seed * 78.233) * 43758.5453); }
float Noise(float x)
{
    float i = floor(x), f = fract(x);
    return mix(Hash(i), Hash(i + 1.0), f * f * (3.0 - 2.0 * f)) * 2.0 - 1.0;
}
void main()
{
    float y = v_Uv.y;
    float world = y * max(_ColumnHeight, 0.1);
    float flicker = _Reduced > 0.5 ? 0.0 : floor(_Progress * 12.0);
    float offset = Noise(world * 2.2 + flicker * 3.1) * 0.16 + Noise(world * 7.0 + flicker) * 0.05;
    float x = (v_Uv.x - 0.5) - offset;
    float above = smoothstep(_ImpactY - 0.02, _ImpactY + 0.02, y);
    float fade = pow(1.0 - clamp(_Progress, 0.0, 1.0), 1.4);
    float core = exp(-pow(x * 70.0, 2.0));
    float glow = exp(-abs(x) * 9.0) * 0.45;
    float burst = exp(-pow((y - _ImpactY) * 9.0, 2.0)) * exp(-abs(v_Uv.x - 0.5) * 5.0);
    vec3 color = vec3(0.7, 0.9, 1.6) * (core * 2.4 + glow) * above + vec3(1.2, 1.4, 2.0) * burst;
    float alpha = clamp((core + glow) * above + burst, 0.0, 1.0) * fade;
    o_Color = vec4(color, alpha);
}
#endif
