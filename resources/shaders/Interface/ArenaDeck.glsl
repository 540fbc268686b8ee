// Interface panels cut from arena artwork (_MainTex): the scoreboard housing and the arena
// preview cards. _Accent tints the panel's glowing trim; _Forest adds the green canopy light of
// the forest arena; _PreviewFx 1 adds a slow scan line for previews.
#include "Engine/UvColorVertex"
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Accent;
uniform float _Forest;
uniform float _PreviewFx;
uniform float _Reduced;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
void main()
{
    vec4 art = texture(_MainTex, v_Uv);
    vec2 local = fract(v_Uv);
    float trim = exp(-min(min(local.x, 1.0 - local.x), min(local.y, 1.0 - local.y)) * 60.0);
    vec3 c = art.rgb + _Accent.rgb * trim * 0.6;
    c += vec3(0.2, 1.0, 0.55) * _Forest * 0.12 * (0.6 + 0.4 * sin(v_Uv.x * 20.0));
    float motion = _Reduced > 0.5 ? 0.0 : _Time.y;
    c += _Accent.rgb * _PreviewFx * exp(-pow((fract(v_Uv.y - motion * 0.15) - 0.5) * 40.0, 2.0)) * 0.15;
    o_Color = vec4(c, art.a) * v_Color;
}
#endif
