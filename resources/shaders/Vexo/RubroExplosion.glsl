// The crimson explosion flash: a white-hot core that gives way to an expanding red shock ring
// over _Progress (0..1); with _Reduced only a soft short glow.
#include "Engine/UvColorVertex"
#ifdef FRAGMENT
uniform float _Progress;
uniform float _Reduced;
in vec2 v_Uv;
out vec4 o_Color;
void main()
{
    float t = clamp(_Progress, 0.0, 1.0);
    float r = length(v_Uv - 0.5) * 2.0;
    float fade = 1.0 - t;
    float core = exp(-r * r * (10.0 + 30.0 * t)) * fade * fade;
    float ring = _Reduced > 0.5 ? 0.0 : exp(-pow((r - t * 0.95) * 14.0, 2.0)) * fade;
    vec3 color = vec3(2.4, 1.5, 1.2) * core + vec3(2.2, 0.25, 0.12) * ring + vec3(0.9, 0.08, 0.04) * exp(-r * 3.0) * fade * 0.5;
    float alpha = clamp(core + ring + exp(-r * 3.0) * fade * 0.4, 0.0, 1.0);
    if (_Reduced > 0.5)
        alpha *= 0.5;
    o_Color = vec4(color, alpha);
}
#endif
