// The collection vitrine's live arena: the vitrine camera's render texture (_MainTex) with the
// image's tint (vertex colour), softly vignetted at the corners and lit by a slow sheen line.
#include "Engine/UvColorVertex"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform float _Reduced;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
void main()
{
    vec4 c = texture(_MainTex, v_Uv);
    vec2 p = v_Uv - 0.5;
    float corner = 1.0 - smoothstep(0.36, 0.5, max(abs(p.x), abs(p.y)) + 0.35 * dot(p, p));
    float motion = _Reduced > 0.5 ? 0.0 : _Time.y;
    float sheen = exp(-pow((p.x + p.y - 1.6 * fract(motion * 0.12) + 0.8) * 9.0, 2.0)) * 0.08;
    o_Color = vec4(clamp(c.rgb + sheen, 0.0, 1.0), 1.0) * v_Color * vec4(vec3(1.0), mix(0.85, 1.0, corner));
}
#endif
