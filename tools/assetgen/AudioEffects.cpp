// One-shot effects: the three sounds of the logo opening and the campaign's impact and power
// pick-up cues. Each starts at once (they answer a hit or a cue) and fades to silence.
#include "tools/assetgen/AudioAssets.h"
#include "tools/assetgen/AudioKit.h"

#include <algorithm>
#include <cmath>

namespace assetgen::audio {

namespace {

// Mixes `voice(t)` for `seconds` from `start` seconds into `out`.
template <typename Voice> void Render(Buffer& out, double start, double seconds, Voice voice)
{
    long from = Samples(start);
    for (long i = 0; i < Samples(seconds); ++i)
        out.Add(from + i, voice(static_cast<double>(i) / Rate));
}

// Frequency that glides exponentially from `from` to `to` over `seconds`.
double Glide(double t, double seconds, double from, double to)
{
    return from * std::pow(to / from, std::clamp(t / seconds, 0.0, 1.0));
}

} // namespace

// The ball flying along the logo: a filtered-noise whoosh and a rising shimmer.
std::vector<float> LogoFlight()
{
    const double length = 1.25;
    Buffer out(static_cast<std::size_t>(Samples(length + 0.3)), false);
    Noise noise(11);
    Filter whoosh;
    Oscillator tone, shimmer, vibrato;
    Render(out, 0.0, length, [&](double t) {
        // Audible from the first moment (the ball is already moving), then swelling as it speeds up.
        double swell = (0.3 + 0.7 * std::pow(std::min(1.0, t / 0.9), 1.5)) * std::min(1.0, (length - t) / 0.25);
        double air = whoosh.BandPass(noise.Next(), Glide(t, length, 300.0, 5200.0), 2.4) * 1.6;
        double hz = Glide(t, length, 220.0, 1760.0) * (1.0 + 0.01 * vibrato.Sine(7.0));
        double sing = 0.25 * tone.Sine(hz) + 0.08 * shimmer.Pulse(hz * 2.0, 0.25);
        return swell * (air + sing);
    });
    Echo(out, 0.11, 0.3, 0.35);
    return Finish(out, 0.8);
}

// The ball bouncing on a letter: a springy falling blip with a bright ping.
std::vector<float> LogoBounce()
{
    const double length = 0.4;
    Buffer out(static_cast<std::size_t>(Samples(length + 0.12)), false);
    Noise noise(12);
    Filter click;
    Oscillator body, partial, ping;
    Render(out, 0.0, length, [&](double t) {
        double hz = 520.0 + 580.0 * std::exp(-t * 18.0);
        double bounce = (body.Sine(hz) + 0.3 * partial.Triangle(hz * 2.01)) * std::exp(-t * 11.0);
        double bright = 0.18 * ping.Sine(2637.0) * std::exp(-t * 20.0);
        double tick = click.HighPass(noise.Next(), 3000.0) * std::exp(-t * 500.0) * 0.5;
        return bounce + bright + tick;
    });
    Echo(out, 0.07, 0.2, 0.25);
    return Finish(out, 0.8);
}

// The supernova flash: a deep boom, a blast of noise closing down and a bright E-major chord
// that rings out.
std::vector<float> LogoSupernova()
{
    const double length = 2.6;
    Buffer out(static_cast<std::size_t>(Samples(length + 0.5)), false);
    Noise noise(13);
    Filter blast, glow;
    Oscillator sub;
    Oscillator voices[10] = { Oscillator(0.0), Oscillator(0.13), Oscillator(0.29), Oscillator(0.41), Oscillator(0.55),
        Oscillator(0.62), Oscillator(0.71), Oscillator(0.83), Oscillator(0.9), Oscillator(0.97) };
    const double chord[] = { 64, 68, 71, 76, 83 };
    Render(out, 0.0, length, [&](double t) {
        double boom = sub.Sine(32.0 + 40.0 * std::exp(-t * 5.0)) * std::exp(-t * 2.5) * 0.9;
        double rush = blast.LowPass(noise.Next(), 300.0 + 8700.0 * std::exp(-t * 3.0), 0.9) * std::exp(-t * 2.2) * 0.7;
        double ring = 0.0;
        for (int k = 0; k < 5; ++k) {
            double hz = NoteHz(chord[k]);
            ring += voices[2 * k].Saw(hz * 0.997) + voices[2 * k + 1].Saw(hz * 1.003);
        }
        ring = glow.LowPass(ring / 10.0, 1500.0 + 3500.0 * std::exp(-t * 1.5), 0.8);
        double bloom = std::min(1.0, t / 0.02) * std::exp(-t * 1.1) * 0.9;
        return boom + rush + ring * bloom;
    });
    Echo(out, 0.18, 0.35, 0.35);
    return Finish(out, 0.9);
}

// "Implosao cosmica": an explosive ball's blast. A hard thump on contact, the space around it
// sucked inward, then a deep second boom.
std::vector<float> CosmicImplosion()
{
    const double length = 0.95;
    Buffer out(static_cast<std::size_t>(Samples(length + 0.2)), false);
    Noise noise(21);
    Kick(out, 0, 0.8);
    Filter suction, crackle;
    Oscillator fall, boom, growl;
    Render(out, 0.0, 0.2, [&](double t) {
        double pull = std::pow(t / 0.2, 1.6);
        double air = suction.BandPass(noise.Next(), Glide(t, 0.2, 6000.0, 300.0), 1.8) * 1.2;
        return pull * (air + 0.5 * fall.Sine(Glide(t, 0.2, 900.0, 90.0)));
    });
    Render(out, 0.2, length - 0.2, [&](double t) {
        double low = boom.Sine(35.0 + 55.0 * std::exp(-t * 9.0)) * std::exp(-t * 5.0);
        double grit = crackle.LowPass(noise.Next(), 2500.0, 0.8) * std::exp(-t * 9.0) * 0.6;
        double tail = growl.Saw(Glide(t, 0.6, 220.0, 55.0)) * std::exp(-t * 6.0) * 0.25;
        return std::tanh(1.5 * (low + grit + tail));
    });
    return Finish(out, 0.92);
}

// "Raio de coluna": lightning striking down a column of bricks: a crack, a jittering zap and a
// rumble underneath.
std::vector<float> ColumnLightning()
{
    const double length = 0.7;
    Buffer out(static_cast<std::size_t>(Samples(length + 0.15)), false);
    Noise noise(22), jitter(23);
    Filter crack, zapBand, rumble;
    Oscillator zap;
    double held = 0.0;
    long holdLeft = 0;
    Render(out, 0.0, length, [&](double t) {
        if (holdLeft-- <= 0) { // the zap's pitch jumps every few milliseconds, like an arc
            held = jitter.Next();
            holdLeft = Samples(0.003);
        }
        double hz = (120.0 + 1800.0 * std::exp(-t * 6.0)) * (1.0 + 0.3 * held);
        double arc = zapBand.BandPass(zap.Saw(hz), hz * 1.5, 1.2) * std::exp(-t * 4.5) * 0.9;
        double strike = crack.HighPass(noise.Next(), 3000.0) * std::exp(-t * 40.0) * 1.1;
        double sparks = noise.Unit() < 0.02 * std::exp(-t * 5.0) ? noise.Next() * 0.8 : 0.0;
        double roll = rumble.LowPass(noise.Next(), 200.0) * std::exp(-t * 4.0) * 1.2;
        return arc + strike + sparks + roll;
    });
    return Finish(out, 0.9);
}

// "Trinca Vexo": the ball splitting into three: three bright blips rising up an E-major triad.
std::vector<float> TripleBall()
{
    Buffer out(static_cast<std::size_t>(Samples(0.6)), false);
    Noise noise(24);
    const double notes[] = { 76, 80, 83 };
    for (int k = 0; k < 3; ++k)
        Pluck(out, Samples(0.07 * k), 0.12, notes[k], 0.7, 0.9);
    Filter sparkle;
    Render(
        out, 0.0, 0.3, [&](double t) { return sparkle.HighPass(noise.Next(), 6000.0) * std::exp(-t * 12.0) * 0.15; });
    Echo(out, 0.09, 0.3, 0.4);
    return Finish(out, 0.85);
}

// "Raquete expandida": the paddle growing: two detuned saws sweeping up as the filter opens,
// topped by a little chime.
std::vector<float> PaddleExpand()
{
    const double length = 0.55;
    Buffer out(static_cast<std::size_t>(Samples(1.25)), false); // room for the chime to ring out
    Oscillator a(0.0), b(0.5), vibrato;
    Filter filter;
    Render(out, 0.0, length, [&](double t) {
        double hz = Glide(t, 0.35, 180.0, 720.0) * (1.0 + 0.012 * vibrato.Sine(9.0) * std::min(1.0, t / 0.35));
        double raw = 0.5 * a.Saw(hz * 0.994) + 0.5 * b.Saw(hz * 1.006);
        double env = std::min(1.0, t / 0.01) * std::min(1.0, (length - t) / 0.15);
        return env * filter.LowPass(raw, Glide(t, 0.4, 600.0, 5000.0), 1.6);
    });
    Bell(out, Samples(0.3), 0.1, 81, 0.25);
    Bell(out, Samples(0.34), 0.1, 88, 0.18);
    return Finish(out, 0.85);
}

// "Bola relampago": the lightning ball: a fast chiptune run upward and a crackling zap.
std::vector<float> LightningBall()
{
    Buffer out(static_cast<std::size_t>(Samples(0.8)), false); // the echo rings past the buzz
    Noise noise(25);
    const double run[] = { 76, 80, 83, 88, 92, 95 };
    for (int k = 0; k < 6; ++k) {
        Oscillator square;
        double hz = NoteHz(run[k]);
        Render(out, 0.028 * k, 0.05, [&](double t) { return 0.3 * square.Pulse(hz, 0.25) * Fade(t, 0.05); });
    }
    Filter band;
    Render(out, 0.15, 0.4, [&](double t) {
        double gate = noise.Unit() < 0.6 ? 1.0 : 0.2; // a broken, crackling buzz
        return band.BandPass(noise.Next(), 4000.0 - 2500.0 * t, 3.0) * gate * std::exp(-t * 7.0) * 1.4;
    });
    Echo(out, 0.06, 0.25, 0.3);
    return Finish(out, 0.85);
}

} // namespace assetgen::audio
