// A breakable brick: a rounded glowing tile in the arena's palette (_Theme), dimmer as _Health
// falls below _MaxHealth, with tier marks (one pip per health point) when _TierMarks is 1 and a
// white _Flash on hits. _Classic draws the plain tile of the Nexus stage. With a themed block
// sheet, _ArtworkRegion (x, y, w, h in UV) picks the tile's artwork from _Artwork and
// _ChamberMask lights its chambers in _ArenaAccent, offset in time by _AnimationOffset.
#include "Engine/UvColorVertex"
#ifdef FRAGMENT
uniform float _Theme;
uniform float _Health;
uniform float _MaxHealth;
uniform float _Flash;
uniform float _Reduced;
uniform float _Classic;
uniform float _TierMarks;
uniform sampler2D _Artwork;
uniform sampler2D _ChamberMask;
uniform vec4 _ArtworkRegion;
uniform vec4 _ArenaAccent;
uniform float _AnimationOffset;
in vec2 v_Uv;
out vec4 o_Color;

vec3 ThemeColor(float theme)
{
    // One hue per arena, spread around the colour wheel, kept neon-bright.
    float h = fract(0.53 + theme * 0.618034);
    vec3 k = clamp(abs(fract(h + vec3(0.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0) - 1.0, 0.0, 1.0);
    return mix(vec3(1.0), k, 0.75);
}

float Box(vec2 p, vec2 extent, float r)
{
    vec2 q = abs(p) - extent + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main()
{
    vec2 p = v_Uv - 0.5;
    float d = Box(p, vec2(0.5, 0.5), 0.12);
    float inside = 1.0 - smoothstep(-0.02, 0.0, d);
    float edge = exp(-abs(d + 0.045) * 40.0);
    float health = _MaxHealth > 0.0 ? clamp(_Health / _MaxHealth, 0.0, 1.0) : 1.0;
    vec3 tint = _Classic > 0.5 ? vec3(0.35, 0.85, 1.0) : ThemeColor(_Theme);
    float motion = _Reduced > 0.5 ? 0.0 : _Time.y;
    vec3 body = tint * (0.22 + 0.3 * health) * (1.0 - 0.35 * length(p));
    vec3 color = body + tint * edge * (0.9 + 0.9 * health);
    if (_ArtworkRegion.z > 0.0) {
        vec2 uv = _ArtworkRegion.xy + v_Uv * _ArtworkRegion.zw;
        vec4 art = texture(_Artwork, uv);
        float chambers = texture(_ChamberMask, uv).r;
        float beat = 0.6 + 0.4 * sin(motion * 3.0 + _AnimationOffset);
        color = art.rgb * (0.55 + 0.45 * health) + _ArenaAccent.rgb * chambers * beat * 1.4 + _ArenaAccent.rgb * edge;
    }
    if (_TierMarks > 0.5 && _MaxHealth > 1.0) {
        float n = _MaxHealth;
        float slot = floor(v_Uv.x * n);
        vec2 cell = vec2(fract(v_Uv.x * n) - 0.5, (v_Uv.y - 0.18) * n * 0.35);
        float pip = 1.0 - smoothstep(0.12, 0.18, length(cell));
        float lit = step(slot + 0.5, _Health);
        color += pip * mix(vec3(0.08), tint * 1.8, lit);
    }
    color = mix(color, vec3(2.2), clamp(_Flash, 0.0, 1.0) * 0.75);
    o_Color = vec4(color, inside);
}
#endif
