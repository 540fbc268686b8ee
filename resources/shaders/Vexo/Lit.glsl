// The directional studio light plus ambient, with a soft specular highlight whose size follows
// _Smoothness and whose tint follows _Metallic.
#ifdef VERTEX
uniform vec4 _BaseMap_ST;
out vec2 v_Uv;
out vec4 v_Color;
out vec3 v_Normal;
void main()
{
    v_Uv = a_Uv * _BaseMap_ST.xy + _BaseMap_ST.zw;
    v_Color = a_Color;
    v_Normal = u_NormalMatrix * a_Normal;
    gl_Position = u_ViewProjection * u_Model * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _BaseMap;
uniform vec4 _BaseColor;
uniform float _Smoothness;
uniform float _Metallic;
in vec2 v_Uv;
in vec4 v_Color;
in vec3 v_Normal;
out vec4 o_Color;
void main()
{
    vec4 base = texture(_BaseMap, v_Uv) * _BaseColor * v_Color;
    vec3 n = normalize(v_Normal);
    vec3 l = -normalize(u_LightDirection);
    vec3 forward = vec3(u_View[0][2], u_View[1][2], u_View[2][2]);
    vec3 h = normalize(l - forward);
    float ndl = max(dot(n, l), 0.0);
    float spec = pow(max(dot(n, h), 0.0), exp2(10.0 * _Smoothness + 1.0)) * _Smoothness * ndl;
    vec3 specColor = mix(vec3(0.04), base.rgb, _Metallic);
    vec3 color = base.rgb * (1.0 - 0.5 * _Metallic) * (u_AmbientColor.rgb + u_LightColor.rgb * ndl)
        + specColor * u_LightColor.rgb * spec;
    o_Color = vec4(color, base.a);
}
#endif
