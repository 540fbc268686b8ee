// The energy-tunnel wallpaper: its artwork (_MainTex) with rings of light rushing toward the
// viewer from the centre while _Motion is 1 (still at 0, for reduced motion).
#include "Engine/UvColorVertex"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform float _Motion;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
void main()
{
    vec4 art = texture(_MainTex, v_Uv);
    vec2 p = (v_Uv - 0.5) * vec2(1.0, 1.7778);
    float r = length(p);
    float depth = 0.35 / max(r, 0.02);
    float t = _Time.y * _Motion;
    float rings = pow(0.5 + 0.5 * cos((depth + t * 0.9) * 6.2832), 8.0) * smoothstep(0.05, 0.35, r);
    float spokes = pow(0.5 + 0.5 * cos(atan(p.y, p.x) * 12.0 + t * 0.3), 16.0) * smoothstep(0.1, 0.6, r) * 0.35;
    vec3 glow = vec3(0.12, 0.94, 1.0) * (rings * 0.22 + spokes * 0.15);
    o_Color = vec4(art.rgb + glow, art.a) * v_Color;
}
#endif
