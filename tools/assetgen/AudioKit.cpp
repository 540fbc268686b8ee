/*
 * Renders drums, synth voices and whole-buffer effects one sample at a time, in doubles. A voice
 * loops over its sample count, turns the index into seconds, shapes oscillator or noise output and
 * hands it to Buffer::Add, which wraps or drops positions outside the buffer. Oscillators and
 * filters carry state between samples, so a voice creates its own and steps them in time order.
 * Echo and Duck then rework a filled buffer, and Finish turns it into floats.
 */
#include "tools/assetgen/AudioKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::audio {

namespace {
constexpr double TwoPi = 2.0 * std::numbers::pi;

// Correction for a step at phase 0, where `dt` is the phase advance per sample. It runs from 0 up
// to 1 in the last sample before the wrap and from -1 back to 0 in the first one after it, and is
// zero elsewhere.
double PolyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
} // namespace

// Twelve steps double the frequency, with 69 fixed at 440 Hz, so 57 gives 220 Hz. Fractions work
// too.
double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
long Samples(double seconds) { return std::lround(seconds * Rate); }

// In a loop of 10 samples, index 12 lands on 2 and -3 on 7. A one-shot silently drops both, so
// voices need not check whether their tails fit. The empty check must come first, since the modulo
// would divide by zero.
void Buffer::Add(long index, double value)
{
    long n = static_cast<long>(data.size());
    if (n == 0)
        return;
    if (loop) {
        index %= n;
        if (index < 0)
            index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    data[static_cast<std::size_t>(index)] += value;
}

// Covers only the shorter of the two lengths and never wraps, whatever the loop flags say.
void Buffer::Mix(const Buffer& other, double gain)
{
    std::size_t n = std::min(data.size(), other.data.size());
    for (std::size_t i = 0; i < n; ++i)
        data[i] += other.data[i] * gain;
}

double Oscillator::Step(double hz)
{
    // The upper limit stays below half a cycle, so the two PolyBlep windows around an edge cannot
    // overlap. A negative frequency holds the phase still.
    double dt = std::clamp(hz / Rate, 0.0, 0.49);
    phase += dt;
    if (phase >= 1.0)
        phase -= std::floor(phase);
    return dt;
}

double Oscillator::Sine(double hz)
{
    double value = std::sin(TwoPi * phase);
    Step(hz);
    return value;
}

double Oscillator::Saw(double hz)
{
    double dt = std::clamp(hz / Rate, 1e-9, 0.49);
    // The bare ramp jumps from 1 to -1 at the wrap. At phase 0 the correction is -1, which puts
    // the sample at 0, midway through the jump.
    double value = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    Step(hz);
    return value;
}

double Oscillator::Pulse(double hz, double width)
{
    double dt = std::clamp(hz / Rate, 1e-9, 0.49);
    double value = phase < width ? 1.0 : -1.0;
    value += PolyBlep(phase, dt);
    // Moves the falling edge to phase 0 so PolyBlep can treat it like the rising one: with width
    // 0.3, phase 0.3 becomes 1.0 and wraps to 0. Its correction is subtracted because the step
    // goes down.
    double shifted = phase + (1.0 - width);
    shifted -= std::floor(shifted);
    value -= PolyBlep(shifted, dt);
    Step(hz);
    return value - (2.0 * width - 1.0); // without its DC offset, which would thump as a note starts
}

double Oscillator::Triangle(double hz)
{
    double value = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    Step(hz);
    return value;
}

Filter::Out Filter::Process(double x, double cutoffHz, double quality)
{
    // Compares the raw arguments, not the clamped ones. A voice with a fixed cutoff therefore pays
    // for the tangent once, while a sweep recomputes it as the cutoff moves.
    if (cutoffHz != cutoff || quality != q) {
        cutoff = cutoffHz;
        q = quality;
        // The cutoff limit keeps the tangent's argument below a quarter turn, where it would blow
        // up.
        double g = std::tan(std::numbers::pi * std::clamp(cutoffHz, 10.0, Rate * 0.45) / Rate);
        k = 1.0 / std::max(quality, 0.1);
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // All three values must come from the old s1 and s2, so the state is updated only afterwards.
    // The band output peaks at a gain of about `quality`, so a sharper band is also louder.
    double v3 = x - s2;
    double v1 = a1 * s1 + a2 * v3;
    double v2 = s2 + a2 * s1 + a3 * v3;
    s1 = 2.0 * v1 - s1;
    s2 = 2.0 * v2 - s2;
    return { v2, v1, x - k * v1 - v2 };
}

double Envelope(double t, double hold, double attack, double decay, double sustain, double release)
{
    if (t < 0.0)
        return 0.0;
    auto level = [&](double at) {
        if (at < attack)
            return at / attack;
        return sustain + (1.0 - sustain) * std::exp(-(at - attack) / std::max(decay, 1e-4));
    };
    if (t < hold)
        return level(t);
    double after = t - hold;
    if (after >= release)
        return 0.0;
    // Release starts from the level reached at `hold`, not from the sustain level, so a short note
    // does not jump. With attack 0.008 and hold 0.004 it falls from 0.5.
    return level(hold) * (1.0 - after / release);
}

double Fade(double t, double length, double rise)
{
    if (t < 0.0 || t >= length)
        return 0.0;
    return std::min(1.0, t / rise) * (1.0 - t / length);
}

void Kick(Buffer& out, long at, double level)
{
    Oscillator osc;
    const double length = 0.34;
    for (long i = 0; i < Samples(length); ++i) {
        double t = static_cast<double>(i) / Rate;
        double hz = 46.0 + 125.0 * std::exp(-t * 32.0);
        double body = std::tanh(1.8 * osc.Sine(hz)) * std::exp(-t * 7.0);
        double click = std::exp(-t * 600.0) * 0.6;
        out.Add(at + i, level * Fade(t, length, 0.0008) * (body + click));
    }
}

// Each sample draws from the caller's generator, so adding, removing or reordering drums that
// share `noise` changes the noise of those that follow.
void Snare(Buffer& out, long at, double level, Noise& noise)
{
    Oscillator osc;
    Filter band;
    const double length = 0.24;
    for (long i = 0; i < Samples(length); ++i) {
        double t = static_cast<double>(i) / Rate;
        double tone = osc.Triangle(185.0 + 40.0 * std::exp(-t * 40.0)) * std::exp(-t * 28.0) * 0.6;
        double rattle = band.BandPass(noise.Next(), 2600.0, 0.7) * std::exp(-t * 15.0) * 1.4;
        out.Add(at + i, level * Fade(t, length, 0.0008) * (tone + rattle));
    }
}

void Clap(Buffer& out, long at, double level, Noise& noise)
{
    Filter band;
    const double length = 0.28;
    for (long i = 0; i < Samples(length); ++i) {
        double t = static_cast<double>(i) / Rate;
        double bursts = 0.0;
        for (double start : { 0.0, 0.011, 0.022 })
            if (t >= start)
                bursts += std::exp(-(t - start) * 190.0);
        // The cap stops overlapping bursts from stacking: at 0.011 s the first still adds about
        // 0.12 to the second's 1.0, and the sum is held at 1.
        double env = std::min(1.0, bursts) * 0.8 + std::exp(-t * 18.0) * 0.5;
        out.Add(at + i, level * Fade(t, length, 0.0005) * env * band.BandPass(noise.Next(), 1400.0, 1.1) * 1.6);
    }
}

void Hat(Buffer& out, long at, double level, bool open, Noise& noise)
{
    Filter high;
    double length = open ? 0.32 : 0.07;
    double decay = open ? 10.0 : 60.0;
    for (long i = 0; i < Samples(length); ++i) {
        double t = static_cast<double>(i) / Rate;
        double metal = high.HighPass(noise.Next(), 7200.0, 0.9);
        out.Add(at + i, level * Fade(t, length, 0.0004) * std::exp(-t * decay) * metal);
    }
}

void Tom(Buffer& out, long at, double midi, double level)
{
    Oscillator osc;
    const double length = 0.3;
    double base = NoteHz(midi);
    for (long i = 0; i < Samples(length); ++i) {
        double t = static_cast<double>(i) / Rate;
        double hz = base * (1.0 + 0.6 * std::exp(-t * 25.0));
        out.Add(at + i, level * Fade(t, length, 0.0008) * std::exp(-t * 9.0) * osc.Sine(hz));
    }
}

void Bass(Buffer& out, long at, double seconds, double midi, double level, double brightness)
{
    Oscillator a(0.0), b(0.37), sub(0.0);
    Filter filter;
    double hz = NoteHz(midi);
    const double release = 0.03;
    for (long i = 0; i < Samples(seconds + release); ++i) {
        double t = static_cast<double>(i) / Rate;
        double raw = 0.5 * a.Saw(hz) + 0.5 * b.Saw(hz * 1.004) + 0.4 * sub.Sine(hz);
        // Each note opens bright and closes towards 180 Hz. Brightness 0.35 starts the sweep at
        // 1020 Hz.
        double cutoff = 180.0 + brightness * 2400.0 * std::exp(-t * 14.0);
        double value = std::tanh(1.4 * filter.LowPass(raw, cutoff, 1.1));
        out.Add(at + i, level * Envelope(t, seconds, 0.003, 0.12, 0.75, release) * value);
    }
}

void Pluck(Buffer& out, long at, double seconds, double midi, double level, double brightness)
{
    Oscillator pulse, saw(0.5);
    Filter filter;
    double hz = NoteHz(midi);
    const double tail = 0.25;
    for (long i = 0; i < Samples(seconds + tail); ++i) {
        double t = static_cast<double>(i) / Rate;
        double raw = 0.6 * pulse.Pulse(hz, 0.3) + 0.4 * saw.Saw(hz);
        double cutoff = 500.0 + brightness * 4200.0 * std::exp(-t * 10.0);
        // The last factor brings the decay to zero over the tail: halfway through the tail it is
        // 0.5. Without it the note would be cut off while still sounding.
        double env = std::min(1.0, t / 0.002) * std::exp(-t * 7.0) * (t > seconds ? 1.0 - (t - seconds) / tail : 1.0);
        out.Add(at + i, level * env * filter.LowPass(raw, cutoff, 1.4));
    }
}

void Lead(Buffer& out, long at, double seconds, double midi, double level)
{
    Oscillator a(0.0), b(0.21), c(0.63), vibrato;
    Filter filter;
    double hz = NoteHz(midi);
    const double release = 0.09;
    for (long i = 0; i < Samples(seconds + release); ++i) {
        double t = static_cast<double>(i) / Rate;
        double depth = std::clamp((t - 0.12) / 0.2, 0.0, 1.0) * 0.25; // vibrato fades in on long notes
        // `depth` is in semitones, at most 0.25 either way, and is full from 0.32 s on. The
        // vibrato phase advances even while the depth is zero.
        double f = hz * std::pow(2.0, depth * vibrato.Sine(5.6) / 12.0);
        double raw = 0.4 * a.Saw(f * 0.9965) + 0.4 * b.Saw(f * 1.0035) + 0.3 * c.Pulse(f * 2.0, 0.5) * 0.5;
        double value = filter.LowPass(raw, 3800.0 + 2200.0 * std::exp(-t * 6.0), 0.9);
        out.Add(at + i, level * Envelope(t, seconds, 0.008, 0.25, 0.8, release) * value);
    }
}

void Bell(Buffer& out, long at, double seconds, double midi, double level)
{
    Oscillator a, b, c;
    double hz = NoteHz(midi);
    double length = seconds + 0.8;
    for (long i = 0; i < Samples(length); ++i) {
        double t = static_cast<double>(i) / Rate;
        double value
            = a.Sine(hz) + 0.35 * b.Sine(hz * 2.0) * std::exp(-t * 4.0) + 0.18 * c.Sine(hz * 3.01) * std::exp(-t * 7.0);
        out.Add(at + i, level * Fade(t, length, 0.003) * std::exp(-t * 2.2) * value);
    }
}

void Pad(Buffer& out, long at, double seconds, const std::vector<double>& chord, double level, std::uint32_t seed)
{
    // A private generator makes the start phases depend on `seed` alone and leaves the drums'
    // noise sequence untouched.
    Noise phases(seed);
    const double release = 0.7;
    const double detune[] = { -0.0052, 0.0, 0.0047 };
    for (double midi : chord) {
        double hz = NoteHz(midi);
        Oscillator oscs[3] = { Oscillator(phases.Unit()), Oscillator(phases.Unit()), Oscillator(phases.Unit()) };
        Oscillator wobble(phases.Unit());
        Filter filter;
        for (long i = 0; i < Samples(seconds + release); ++i) {
            double t = static_cast<double>(i) / Rate;
            double raw = 0.0;
            for (int k = 0; k < 3; ++k)
                raw += oscs[k].Saw(hz * (1.0 + detune[k])) / 3.0;
            double cutoff = 2000.0 + 600.0 * wobble.Sine(0.23);
            double env = Envelope(t, seconds, 0.35, 1.0, 1.0, release);
            // Dividing by the square root suits notes with unrelated phases, whose power adds
            // rather than their peaks: three notes are each divided by about 1.73.
            out.Add(
                at + i, level * env * filter.LowPass(raw, cutoff, 0.8) / std::sqrt(static_cast<double>(chord.size())));
        }
    }
}

void Stab(Buffer& out, long at, double seconds, const std::vector<double>& chord, double level)
{
    for (double midi : chord) {
        Oscillator a(0.1), b(0.6);
        Filter filter;
        double hz = NoteHz(midi);
        for (long i = 0; i < Samples(seconds + 0.06); ++i) {
            double t = static_cast<double>(i) / Rate;
            double raw = 0.5 * a.Saw(hz * 0.996) + 0.5 * b.Saw(hz * 1.004);
            double value = filter.LowPass(raw, 700.0 + 3800.0 * std::exp(-t * 22.0), 1.3);
            out.Add(at + i, level * Envelope(t, seconds, 0.002, 0.08, 0.35, 0.06) * value / chord.size());
        }
    }
}

void Riser(Buffer& out, long at, double seconds, double level, Noise& noise)
{
    Filter filter;
    for (long i = 0; i < Samples(seconds); ++i) {
        double t = static_cast<double>(i) / Rate;
        double x = t / seconds;
        // Rises by equal ratios, from 400 Hz through 1600 Hz at the midpoint to 6400 Hz at the
        // end.
        double cutoff = 400.0 * std::pow(16.0, x);
        double env = x * x * (x < 0.97 ? 1.0 : (1.0 - x) / 0.03);
        out.Add(at + i, level * env * filter.BandPass(noise.Next(), cutoff, 2.2));
    }
}

void Echo(Buffer& buffer, double delaySeconds, double feedback, double mix)
{
    long n = static_cast<long>(buffer.Size());
    long delay = Samples(delaySeconds);
    if (n == 0 || delay <= 0)
        return;
    std::vector<double> dry(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i)
        dry[i] = buffer[i];
    std::vector<double> wet(static_cast<std::size_t>(n), 0.0);
    // Around a loop the echo of the end lands on the start; enough passes settle it to the
    // state that repeats every time round.
    int passes = 1;
    // For a feedback between 0 and 1, each pass shrinks the remaining error at least by that
    // factor, so this counts the passes down to a millionth, plus two. Feedback 0.42 gives 16 + 2
    // = 18. A one-shot needs one pass, as wet[j] is already final.
    if (buffer.Looping())
        passes = 2 + static_cast<int>(std::ceil(std::log(1e-6) / std::log(std::max(feedback, 1e-3))));
    for (int pass = 0; pass < passes; ++pass)
        for (long i = 0; i < n; ++i) {
            long j = i - delay;
            if (j < 0) {
                if (!buffer.Looping()) {
                    wet[i] = 0.0;
                    continue;
                }
                // The remainder of a negative number is negative, hence the added n. With n = 100,
                // delay 250 and i = 10, j goes from -240 to -40 to 60.
                j = ((j % n) + n) % n;
            }
            wet[i] = dry[j] + feedback * wet[j];
        }
    for (long i = 0; i < n; ++i)
        buffer[i] = dry[i] + mix * wet[i];
}

void Duck(Buffer& buffer, const std::vector<long>& beats, double depth, double recovery)
{
    long n = static_cast<long>(buffer.Size());
    if (n == 0 || beats.empty())
        return;
    // The binary search below needs ascending beats, and the copy leaves the caller's list in its
    // own order.
    std::vector<long> sorted = beats;
    std::sort(sorted.begin(), sorted.end());
    for (long i = 0; i < n; ++i) {
        // The latest beat at or before i; around a loop the last beat also governs the start.
        auto it = std::upper_bound(sorted.begin(), sorted.end(), i);
        // Stays unset only for one-shot samples before the first beat, which are skipped and keep
        // their level. On a beat it is 0, so depth 0.3 gives a gain of 0.7.
        long since;
        if (it != sorted.begin())
            since = i - *std::prev(it);
        else if (buffer.Looping())
            since = i + n - sorted.back();
        else
            continue;
        double t = static_cast<double>(since) / Rate;
        buffer[i] *= 1.0 - depth * std::exp(-t * recovery);
    }
}

std::vector<float> Finish(const Buffer& buffer, double peak)
{
    std::size_t n = buffer.Size();
    std::vector<double> shaped(n);
    double loudest = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        double x = buffer[i];
        if (!buffer.Looping()) {
            double t = static_cast<double>(i) / Rate;
            double end = static_cast<double>(n - 1 - i) / Rate;
            // Makes the first and last samples exactly zero. A loop skips this, since the fades
            // would leave a dip at the seam.
            x *= std::min({ 1.0, t / 0.002, end / 0.03 });
        }
        shaped[i] = std::tanh(x);
        loudest = std::max(loudest, std::fabs(shaped[i]));
    }
    // Measured after the soft clip, so the incoming level decides the saturation and `peak` only
    // the final loudness. Silence gets gain 0 instead of a division by zero.
    double gain = loudest > 0.0 ? peak / loudest : 0.0;
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<float>(shaped[i] * gain);
    return out;
}

} // namespace assetgen::audio
