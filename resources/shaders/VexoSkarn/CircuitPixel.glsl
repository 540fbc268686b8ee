// Pixel-circuit stage parts by _Part: 0 a gate rail (pixel blocks marching along _Direction),
// 1 the data packet (a pinned chip whose data bits light in turn), 2 the carrier halo around the
// ball that carries it. _Size is the quad's world size, so pixels stay square at 0.2 world units.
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
    // Pixels big enough to read on a phone held at arm's length.
    const float PixelSize = 0.2;
    vec2 cell = floor(world / PixelSize);
    vec2 inCell = fract(world / PixelSize);
    float square = step(0.1, inCell.x) * step(inCell.x, 0.9) * step(0.1, inCell.y) * step(inCell.y, 0.9);
    float motion = _Reduced > 0.5 ? 0.0 : _Time.y;
    int part = int(_Part + 0.5);
    vec4 color = vec4(0.0);
    if (part == 0) {
        float march = fract((cell.x * sign(_Direction == 0.0 ? 1.0 : _Direction) - motion * 4.0) / 6.0);
        float lit = step(march, 0.5);
        float bevel = inCell.y > 0.72 ? 1.25 : 1.0;
        color = vec4(Lime * (0.5 + 1.1 * lit) * bevel, square * 0.95);
    } else if (part == 1) {
        // The data packet: a chip as large as the packet's catch area, pins along its edges, a
        // dark die carrying a 5 x 3 block of data bits that light in turn, and a soft glow.
        vec2 q = (v_Uv - 0.5) * size; // world units from the centre
        vec2 a = abs(q);
        const vec2 Body = vec2(0.62, 0.42);
        vec2 over = a - Body;
        float body = step(max(over.x, over.y), 0.0);
        float pinX = step(0.0, over.x) * step(over.x, 0.09) * step(a.y, Body.y - 0.08) * step(0.5, fract(q.y / 0.14 + 0.25));
        float pinY = step(0.0, over.y) * step(over.y, 0.09) * step(a.x, Body.x - 0.08) * step(0.5, fract(q.x / 0.14 + 0.25));
        float pins = max(pinX, pinY);
        float die = step(max(over.x, over.y), -0.08);
        const vec2 Bit = vec2(0.33, 0.25);
        vec2 bit = floor((q + Bit * vec2(1.5, 1.0)) / Bit);
        vec2 inBit = fract((q + Bit * vec2(1.5, 1.0)) / Bit);
        float bits = step(a.x, Bit.x * 1.5) * step(a.y, Bit.y) * step(0.14, inBit.x) * step(inBit.x, 0.86) * step(0.14, inBit.y) * step(inBit.y, 0.86);
        float order = bit.x + bit.y * 3.0;
        float on = step(0.45, fract(order * 0.37 + motion * 0.8));
        vec3 c = mix(vec3(0.2, 0.28, 0.09), vec3(0.4, 0.52, 0.16), step(0.0, q.y));
        c = mix(c, vec3(0.02, 0.04, 0.02), die);
        c = mix(c, Lime * (0.3 + 1.4 * on), bits);
        c += Lime * 1.2 * step(abs(max(over.x, over.y) + 0.04), 0.012);
        c = mix(c, vec3(0.85, 0.95, 0.6), pins);
        float solid = max(body, pins);
        float glow = exp(-max(length(max(over - 0.09, 0.0)), 0.0) * 10.0) * 0.45 * (0.8 + 0.2 * sin(motion * 5.0));
        color = vec4(mix(Lime * 1.6, c, solid), max(solid, glow * (1.0 - solid)));
    } else {
        float r = length(v_Uv - 0.5) * 2.0;
        float ring = exp(-pow((r - 0.78) * 12.0, 2.0));
        float spin = 0.5 + 0.5 * sin(atan(v_Uv.y - 0.5, v_Uv.x - 0.5) * 6.0 - motion * 5.0);
        color = vec4(Lime * 1.8 * (0.6 + 0.4 * spin), ring);
    }
    o_Color = color;
}
#endif
