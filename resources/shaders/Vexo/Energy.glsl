// Energy lines and glow quads: the vertex colour (lines) times _BaseColor (glows set it through
// their property blocks); colours above 1 bloom. Lines soften across their width; with _Radial 1
// a quad falls off from its centre.
#include "Engine/UvColorVertex"
#ifdef FRAGMENT
uniform vec4 _BaseColor;
uniform float _Radial;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
void main()
{
    vec4 c = v_Color * _BaseColor;
    if (_Radial > 0.5) {
        float r = length(v_Uv - 0.5) * 2.0;
        float f = clamp(1.0 - r, 0.0, 1.0);
        c.a *= f * f;
    } else {
        float across = abs(v_Uv.y * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.55, 1.0, across);
    }
    o_Color = c;
}
#endif
