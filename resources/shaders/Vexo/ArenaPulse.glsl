// The court-wide flash of a Burst launch: a ring that expands from _Origin (court point) over
// _Age seconds and fades by 1.3 s, in the accent of ball style _Style. The quad spans the
// 8.8 x 13.2 court.
#ifdef VERTEX
out vec2 v_Court;
void main()
{
    v_Court = (a_Uv - 0.5) * vec2(8.8, 13.2);
    gl_Position = u_ViewProjection * u_Model * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
uniform float _Style;
uniform vec4 _Accent;
uniform vec4 _Origin;
uniform float _Age;
in vec2 v_Court;
out vec4 o_Color;
void main()
{
    float life = clamp(1.0 - _Age / 1.3, 0.0, 1.0);
    float d = length(v_Court - _Origin.xy);
    float radius = _Age * (8.0 + _Style * 0.0);
    float ring = exp(-pow((d - radius) * 2.4, 2.0));
    float wash = exp(-d * 0.35) * 0.18;
    vec3 color = _Accent.rgb * (ring * 1.8 + wash) * life;
    o_Color = vec4(color, 1.0);
}
#endif
