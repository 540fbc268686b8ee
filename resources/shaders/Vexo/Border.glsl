// The sculpted arena frame: its artwork, a faint accent rim along the court opening, a glow
// where recent wall and goal impacts struck (x, y, age, strength), and on reactor-escape stages
// the cooling shaft of the exit cut into the top end of the frame.
#ifdef VERTEX
uniform vec4 _BaseMap_ST;
out vec2 v_Uv;
out vec3 v_World;
void main()
{
    v_Uv = a_Uv * _BaseMap_ST.xy + _BaseMap_ST.zw;
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_World = world.xyz;
    gl_Position = u_ViewProjection * world;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _BaseMap;
uniform vec4 _Accent;
uniform float _Theme;
uniform vec4 _Impacts[8];
uniform float _Reduced;
uniform float _ReactorExitHalfWidth;
in vec2 v_Uv;
in vec3 v_World;
out vec4 o_Color;
void main()
{
    vec4 art = texture(_BaseMap, v_Uv);
    vec2 p = v_World.xy;
    // Distance outside the court opening (8.8 x 13.2 centred on the origin).
    vec2 q = abs(p) - vec2(4.4, 6.6);
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
    float breathe = _Reduced > 0.5 ? 0.0 : 0.15 * sin(_Time.y * 1.7 + _Theme);
    float rim = exp(-max(outside, 0.0) * 16.0) * (0.28 + breathe);
    float glow = 0.0;
    for (int i = 0; i < 8; ++i) {
        vec4 hit = _Impacts[i];
        float fade = clamp(1.0 - hit.z / 1.5, 0.0, 1.0);
        float d = length(p - hit.xy);
        glow += hit.w * fade * fade * exp(-d * d * 2.2) * 2.4;
    }
    vec3 color = art.rgb + _Accent.rgb * (rim + glow);
    float alpha = art.a;
    if (_ReactorExitHalfWidth > 0.0 && p.y > 6.0 && abs(p.x) < _ReactorExitHalfWidth) {
        // The exit: the cooling shaft the ball escapes through, climbing out of the frame, with
        // glowing side rails, receding rungs and a bright lip where it meets the frame.
        float motion = _Reduced > 0.5 ? 0.0 : _Time.y;
        float side = abs(p.x) / _ReactorExitHalfWidth;
        float rise = p.y - 6.6;
        float rung = exp(-pow((fract(rise * 1.8 - motion * 0.6) - 0.5) * 8.0, 2.0)) * exp(-rise * 0.25);
        vec3 shaft = mix(vec3(0.03, 0.09, 0.15), vec3(0.01, 0.02, 0.04), clamp(rise / 3.0, 0.0, 1.0));
        shaft += vec3(0.25, 0.85, 1.0) * (0.5 * rung + 1.2 * exp(-pow((side - 0.86) * 14.0, 2.0)));
        float lip = smoothstep(_ReactorExitHalfWidth - 0.12, _ReactorExitHalfWidth, abs(p.x));
        color = mix(shaft, _Accent.rgb * 2.2, lip);
        alpha = 1.0;
    }
    o_Color = vec4(color, alpha);
}
#endif
