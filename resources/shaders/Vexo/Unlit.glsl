// Flat colour times an optional texture and the vertex colour. Values above 1 stay above 1 in
// the HDR target, so bright colours bloom.
#ifdef VERTEX
uniform vec4 _BaseMap_ST;
out vec2 v_Uv;
out vec4 v_Color;
void main()
{
    v_Uv = a_Uv * _BaseMap_ST.xy + _BaseMap_ST.zw;
    v_Color = a_Color;
    gl_Position = u_ViewProjection * u_Model * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _BaseMap;
uniform vec4 _BaseColor;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
void main()
{
    o_Color = texture(_BaseMap, v_Uv) * _BaseColor * v_Color;
}
#endif
