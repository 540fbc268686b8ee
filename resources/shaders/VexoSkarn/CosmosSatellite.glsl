// Orbit stages. A planet (_Traffic 0): the quad spans the orbit's extent (_Orbit = axes x, y and
// extent extent x, y); it draws the elliptical orbit path and the planet picture (_MainTex) at
// _Object = (offset from the orbit centre x, y, extent width, extent height), reddening with lost
// _Health and flashing white on hits. A crossing satellite (_Traffic 1): the quad is a lane
// across the court; the satellite sits at _Object.x facing _Direction, with a beam while _Firing.
#ifdef VERTEX
out vec2 v_Local;
uniform vec4 _Orbit;
void main()
{
    v_Local = (a_Uv - 0.5) * 2.0 * _Orbit.zw;
    gl_Position = u_ViewProjection * u_Model * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
uniform vec4 _Orbit;
uniform vec4 _Object;
uniform sampler2D _MainTex;
uniform float _Traffic;
uniform float _Firing;
uniform float _Direction;
uniform float _Health;
uniform float _MaxHealth;
uniform float _Flash;
uniform float _Reduced;
in vec2 v_Local;
out vec4 o_Color;
void main()
{
    vec4 color = vec4(0.0);
    float motion = _Reduced > 0.5 ? 0.0 : _Time.y;
    if (_Traffic < 0.5) {
        vec2 axes = max(_Orbit.xy, vec2(1e-3));
        float e = length(v_Local / axes);
        float path = exp(-pow((e - 1.0) * min(axes.x, axes.y) * 28.0, 2.0));
        float dash = 0.6 + 0.4 * sin(atan(v_Local.y, v_Local.x) * 24.0 - motion * 2.0);
        color = vec4(vec3(0.55, 0.7, 1.0) * 0.9, path * dash * 0.55);
    } else {
        float lane = exp(-pow(v_Local.y * 5.0, 2.0));
        color = vec4(vec3(0.45, 0.6, 0.9), lane * 0.18);
        if (_Firing > 0.5) {
            float ahead = (v_Local.x - _Object.x) * _Direction;
            float beam = step(0.0, ahead) * exp(-pow(v_Local.y * 9.0, 2.0)) * (0.7 + 0.3 * sin(motion * 30.0));
            color = mix(color, vec4(1.8, 0.5, 0.3, 1.0), clamp(beam, 0.0, 1.0));
        }
    }
    vec2 extent = max(_Object.zw, vec2(1e-3));
    vec2 uv = (v_Local - _Object.xy) / (2.0 * extent) + 0.5;
    if (_Traffic > 0.5 && _Direction < 0.0)
        uv.x = 1.0 - uv.x;
    if (all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0)))) {
        vec4 art = texture(_MainTex, uv);
        float health = _MaxHealth > 0.0 ? clamp(_Health / _MaxHealth, 0.0, 1.0) : 1.0;
        vec3 c = art.rgb * mix(vec3(1.0, 0.45, 0.4), vec3(1.0), _Traffic > 0.5 ? 1.0 : health);
        c = mix(c, vec3(2.0), clamp(_Flash, 0.0, 1.0) * 0.7);
        color = vec4(mix(color.rgb, c, art.a), max(color.a, art.a));
    }
    o_Color = color;
}
#endif
