// A paddle's artwork quad. The base map's scale and offset crop the artwork to the piece the
// quad shows; _BodyRect is the paddle body inside the whole texture. While charged (_Charged
// 0..1) the artwork brightens, its outline takes a blend of _AccentColor and _ChargeColor and a
// spark sweeps along the body; an impact (_Impact 0..1) flashes it in _AccentColor. _Model sets
// the sweep's pace and gives the Prime blade (which shares the plasma artwork) its own tips.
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
    float alpha = art.a;
    vec3 color = art.rgb;
    if (abs(_Model - 12.0) < 0.5) {
        // The Prime blade: forked tips and ion-blue chevron plates over the plasma artwork.
        float end = min(body.x, 1.0 - body.x);
        float fork = step(end, 0.05) * step(abs(body.y - 0.5), 0.2 * (1.0 - end / 0.05));
        alpha *= 1.0 - fork;
        float plate = step(0.16, abs(body.y - 0.5)) * step(abs(body.y - 0.5), 0.36);
        float chevron = step(fract(body.x * 9.0 + abs(body.y - 0.5) * 1.6), 0.22) * step(0.1, end);
        color = mix(color, _AccentColor.rgb * 1.25, plate * chevron * 0.75);
    }
    // Charged: the paddle keeps its own artwork and colours; it brightens, its outline and lit
    // lines take a blend of its accent and the Burst colour, and a spark runs along the body at a
    // pace of its own.
    float charged = clamp(_Charged, 0.0, 1.0);
    vec3 tint = mix(_AccentColor.rgb, _ChargeColor.rgb, 0.5);
    float lit = smoothstep(0.55, 1.0, max(color.r, max(color.g, color.b)));
    vec2 reach = vec2(0.012, 0.09) * _BodyRect.zw;
    float inner = texture(_BaseMap, v_Uv + vec2(reach.x, 0.0)).a * texture(_BaseMap, v_Uv - vec2(reach.x, 0.0)).a
        * texture(_BaseMap, v_Uv + vec2(0.0, reach.y)).a * texture(_BaseMap, v_Uv - vec2(0.0, reach.y)).a;
    float outline = clamp(art.a - inner, 0.0, 1.0);
    float spark = fract(motion * (0.7 + 0.06 * _Model) + _Model * 0.37);
    float band = exp(-pow((body.x - spark) * 7.0, 2.0)) * inBody;
    color *= 1.0 + 0.2 * charged;
    color += tint * charged * (0.45 * lit + 1.2 * outline);
    color += _ChargeColor.rgb * charged * band * 0.55;
    color = mix(color, color + _AccentColor.rgb * 1.6, clamp(_Impact, 0.0, 1.0) * art.a);
    float edge = smoothstep(0.0, 0.04, min(v_Local.x, 1.0 - v_Local.x));
    o_Color = vec4(color, alpha * edge);
}
#endif
