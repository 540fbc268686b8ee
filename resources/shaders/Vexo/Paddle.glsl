// A paddle's artwork quad. The base map's scale and offset crop the artwork to the piece the
// quad shows; _BodyRect is the paddle body inside the whole texture. While charged (_Charged
// 0..1) a band of _ChargeColor sweeps along the body; an impact (_Impact 0..1) flashes it in
// _AccentColor. _Model selects small per-style touches.
#ifdef VERTEX
uniform vec4 _BaseMap_ST;
out vec2 v_Uv;
out vec2 v_Local;
void main()
{
    v_Uv = a_Uv * _BaseMap_ST.xy + _BaseMap_ST.zw;
    v_Local = a_Uv;
    gl_Position = u_ViewProjection * u_Model * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _BaseMap;
uniform vec4 _BodyRect;
uniform vec4 _AccentColor;
uniform vec4 _ChargeColor;
uniform float _Model;
uniform float _Charged;
uniform float _Impact;
uniform float _Reduced;
in vec2 v_Uv;
in vec2 v_Local;
out vec4 o_Color;
void main()
{
    vec4 art = texture(_BaseMap, v_Uv);
    vec2 body = (v_Uv - _BodyRect.xy) / max(_BodyRect.zw, vec2(1e-4));
    float inBody = step(0.0, body.x) * step(body.x, 1.0) * step(0.0, body.y) * step(body.y, 1.0);
    float motion = _Reduced > 0.5 ? 0.0 : _Time.y;
    float sweep = 0.5 + 0.5 * sin(body.x * 18.0 - motion * (9.0 + _Model));
    float core = exp(-pow((body.y - 0.5) * 5.0, 2.0));
    vec3 color = art.rgb;
    color += _ChargeColor.rgb * _Charged * (0.55 + 0.9 * sweep * core) * inBody * art.a;
    color = mix(color, color + _AccentColor.rgb * 1.6, clamp(_Impact, 0.0, 1.0) * art.a);
    float edge = smoothstep(0.0, 0.04, min(v_Local.x, 1.0 - v_Local.x));
    o_Color = vec4(color, art.a * edge);
}
#endif
