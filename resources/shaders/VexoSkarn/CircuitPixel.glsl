// Pixel-circuit stage parts by _Part: 0 a gate rail (pixel blocks marching along _Direction),
// 1 the data packet (a blinking pixel chip), 2 the carrier halo around the ball that carries
// it. _Size is the quad's world size, so pixels stay square at 0.1 world units.
#include "Engine/UvColorVertex"
#ifdef FRAGMENT
uniform float _Part;
uniform vec4 _Size;
uniform float _Direction;
uniform float _Reduced;
in vec2 v_Uv;
out vec4 o_Color;
const vec3 Lime = vec3(0.65, 1.0, 0.025);
void main()
{
    vec2 size = max(_Size.xy, vec2(0.01));
    vec2 world = v_Uv * size;
    vec2 cell = floor(world / 0.1);
    vec2 inCell = fract(world / 0.1);
    float square = step(0.12, inCell.x) * step(inCell.x, 0.88) * step(0.12, inCell.y) * step(inCell.y, 0.88);
    float motion = _Reduced > 0.5 ? 0.0 : _Time.y;
    int part = int(_Part + 0.5);
    vec4 color = vec4(0.0);
    if (part == 0) {
        float march = fract((cell.x * sign(_Direction == 0.0 ? 1.0 : _Direction) - motion * 8.0) / 6.0);
        float lit = step(march, 0.5);
        color = vec4(Lime * (0.6 + 1.2 * lit), square * 0.95);
    } else if (part == 1) {
        vec2 p = v_Uv - 0.5;
        float chip = step(max(abs(p.x), abs(p.y)), 0.34);
        float blink = 0.75 + 0.25 * sin(motion * 6.0 + cell.x + cell.y);
        float glow = exp(-length(p) * 5.0) * 0.6;
        color = vec4(Lime * (1.6 * blink * chip * square + glow), max(chip * square, glow));
    } else {
        float r = length(v_Uv - 0.5) * 2.0;
        float ring = exp(-pow((r - 0.78) * 12.0, 2.0));
        float spin = 0.5 + 0.5 * sin(atan(v_Uv.y - 0.5, v_Uv.x - 0.5) * 6.0 - motion * 5.0);
        color = vec4(Lime * 1.8 * (0.6 + 0.4 * spin), ring);
    }
    o_Color = color;
}
#endif
