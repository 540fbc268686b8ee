// Every part of the ball by _Mode: 0 the ball face (the artwork disc _ArtCircle = centre u, v
// and radius, with a halo in _Accent), 1 a flow strand (vertex colour along the trail, soft
// across it), 2 a mote (a soft spot in _BaseColor), 3 and 4 interface previews (the face on a
// quad of any shape, _Aspect being the shape assumed where it cannot be measured, with a
// recurring burst ring while _PreviewImpact is 1). The face is kept round on screen. _Echo dims
// the face for echo balls, _Rubro reddens it, _Curved tints it toward the Burst colour, _Style
// picks per-style motion; _Reduced stops motion.
#include "Engine/UvColorVertex"
#ifdef FRAGMENT
uniform sampler2D _BaseMap;
uniform vec4 _BaseColor;
uniform vec4 _Accent;
uniform float _Style;
uniform vec4 _ArtCircle;
uniform float _Mode;
uniform float _Echo;
uniform float _Rubro;
uniform float _Curved;
uniform float _Reduced;
uniform float _Aspect;
uniform float _PreviewImpact;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;

const vec3 CurveTint = vec3(0.76, 0.32, 1.0);
const vec3 RubroTint = vec3(1.0, 0.16, 0.08);

vec4 Face(vec2 uv)
{
    float motion = _Reduced > 0.5 ? 0.0 : _Time.y;
    vec2 c = uv - 0.5;
    float r = length(c);
    float angle = motion * (0.6 + 0.15 * mod(_Style, 4.0));
    mat2 spin = mat2(cos(angle), -sin(angle), sin(angle), cos(angle));
    vec2 art = _ArtCircle.xy + spin * c * 2.0 * _ArtCircle.z * 1.06;
    vec4 tex = texture(_BaseMap, art);
    float disc = 1.0 - smoothstep(0.44, 0.47, r);
    float halo = exp(-pow(max(r - 0.3, 0.0) * 7.0, 2.0)) * (1.0 - disc);
    vec3 accent = _Accent.rgb;
    accent = mix(accent, CurveTint, _Curved);
    accent = mix(accent, RubroTint, _Rubro);
    vec3 color = tex.rgb * disc + accent * 1.6 * halo;
    color = mix(color, color * 0.55 + RubroTint * 0.9 * disc, _Rubro * 0.6);
    color = mix(color, color + CurveTint * 0.8 * disc, _Curved * 0.5);
    float alpha = max(disc * tex.a, halo * 0.9);
    if (_Echo > 0.5)
        alpha *= 0.62;
    return vec4(color, alpha);
}

// The quad's width over its height as drawn on screen, from how fast its coordinates change per
// pixel; the face is laid out by it so the ball stays round however its quad or the view is
// stretched. Falls back to `fallback` where the rate cannot be measured.
float DrawnAspect(vec2 uv, float fallback)
{
    float perPixelX = length(vec2(dFdx(uv.x), dFdy(uv.x)));
    float perPixelY = length(vec2(dFdx(uv.y), dFdy(uv.y)));
    return perPixelX > 1e-7 && perPixelY > 1e-7 ? perPixelY / perPixelX : fallback;
}

// Squeezes the longer axis of the quad so a disc laid out on the result is round on screen.
vec2 RoundOnScreen(vec2 uv, float aspect)
{
    if (aspect >= 1.0)
        uv.x = (uv.x - 0.5) * aspect + 0.5;
    else
        uv.y = (uv.y - 0.5) / aspect + 0.5;
    return uv;
}

void main()
{
    int mode = int(_Mode + 0.5);
    if (mode == 1) {
        float across = abs(v_Uv.y * 2.0 - 1.0);
        float soft = 1.0 - across * across;
        vec3 accent = mix(_Accent.rgb, CurveTint, _Curved);
        accent = mix(accent, RubroTint, _Rubro);
        vec3 color = mix(accent * 2.0, vec3(1.6), soft * soft * 0.35);
        float alpha = v_Color.a * soft * (_Echo > 0.5 ? 0.7 : 1.0);
        o_Color = vec4(color * v_Color.rgb, alpha);
    } else if (mode == 2) {
        float r = length(v_Uv - 0.5) * 2.0;
        float spot = pow(clamp(1.0 - r, 0.0, 1.0), 1.6);
        o_Color = vec4(_BaseColor.rgb, _BaseColor.a * spot);
    } else if (mode >= 3) {
        vec2 uv = RoundOnScreen(v_Uv, DrawnAspect(v_Uv, _Aspect > 0.0 ? _Aspect : 1.0));
        vec4 face = Face(uv);
        if (_PreviewImpact > 0.5) {
            // The impact preview: a burst ring leaving the ball every 1.2 s.
            float t = _Reduced > 0.5 ? 0.35 : fract(_Time.y / 1.2);
            float r = length(uv - 0.5);
            float ring = exp(-pow((r - 0.3 - t * 0.2) * 40.0, 2.0)) * (1.0 - t);
            face.rgb += _Accent.rgb * 1.8 * ring;
            face.a = max(face.a, ring);
        }
        o_Color = face;
    } else {
        o_Color = Face(RoundOnScreen(v_Uv, DrawnAspect(v_Uv, 1.0)));
    }
}
#endif
