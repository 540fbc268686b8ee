// The three music loops: the calm menu theme, the driving match track and the boss track. Each
// tempo gives a whole number of samples per beat, so the loop is an exact number of bars and
// every note, tail and echo that runs past the end wraps onto the start.
#include "tools/assetgen/AudioAssets.h"
#include "tools/assetgen/AudioKit.h"

#include <cmath>

namespace assetgen::audio {

namespace {

struct Grid {
    long beat; // samples per beat
    long At(double beats) const { return std::lround(beats * static_cast<double>(beat)); }
    double Seconds(double beats) const { return beats * static_cast<double>(beat) / Rate; }
};

struct Note {
    double midi;
    double beats;
};

// Plays a melody of (note, length) pairs from `startBeat`; a negative note is a rest.
template <typename Voice> void Melody(const Grid& grid, double startBeat, const std::vector<Note>& notes, Voice voice)
{
    double beat = startBeat;
    for (const Note& note : notes) {
        if (note.midi > 0)
            voice(grid.At(beat), grid.Seconds(note.beats), note.midi);
        beat += note.beats;
    }
}

// Chord tones walked up and down across two octaves, one per sixteenth.
void Arpeggio(Buffer& out, const Grid& grid, double startBeat, double beats, const std::vector<double>& chord,
    double level, double brightness)
{
    static const int order[] = { 0, 1, 2, 3, 4, 3, 2, 1 };
    std::vector<double> tones;
    for (int octave = 0; octave < 2; ++octave)
        for (double m : chord)
            tones.push_back(m + 12.0 * octave);
    int steps = static_cast<int>(beats * 4);
    for (int s = 0; s < steps; ++s) {
        int index = order[s % 8] % static_cast<int>(tones.size());
        double accent = s % 4 == 0 ? 1.0 : 0.75;
        Pluck(out, grid.At(startBeat + s * 0.25), grid.Seconds(0.2), tones[index], level * accent, brightness);
    }
}

} // namespace

// "Limiar" (threshold): a slow A-minor theme under the menus, half-time drums, a soft arpeggio
// and a bell melody on its second half.
std::vector<float> MenuMusic()
{
    const Grid grid { 12600 }; // 105 beats per minute
    const int bars = 8;
    Buffer drums(static_cast<std::size_t>(grid.At(bars * 4)), true);
    Buffer bass(drums.Size(), true), pads(drums.Size(), true), arp(drums.Size(), true), bells(drums.Size(), true);
    Noise noise(105);

    const std::vector<std::vector<double>> chords = { { 57, 60, 64 }, { 53, 57, 60 }, { 55, 60, 64 }, { 55, 59, 62 },
        { 57, 60, 64 }, { 53, 57, 60 }, { 50, 53, 57 }, { 52, 56, 59 } };
    const double roots[] = { 45, 41, 48, 43, 45, 41, 38, 40 };
    std::vector<long> kicks;
    for (int bar = 0; bar < bars; ++bar) {
        double b = bar * 4.0;
        Pad(pads, grid.At(b), grid.Seconds(4), chords[bar], 0.5, 300 + bar);
        for (int e = 0; e < 8; ++e)
            Bass(bass, grid.At(b + e * 0.5), grid.Seconds(0.4), roots[bar] - 12 + (e == 6 ? 12 : 0),
                e % 2 == 0 ? 0.55 : 0.35, 0.35);
        Arpeggio(arp, grid, b, 4, chords[bar], 0.32, 0.8);
        for (double k : { 0.0, 2.5 }) {
            Kick(drums, grid.At(b + k), 0.75);
            kicks.push_back(grid.At(b + k));
        }
        Clap(drums, grid.At(b + 1), 0.16, noise);
        Clap(drums, grid.At(b + 3), 0.22, noise);
        for (int e = 0; e < 8; ++e)
            Hat(drums, grid.At(b + e * 0.5 + 0.25), e % 2 ? 0.4 : 0.28, false, noise);
    }
    Melody(grid, 16,
        { { 76, 2 }, { 74, 1 }, { 72, 1 }, { 69, 3 }, { -1, 1 }, { 74, 2 }, { 77, 1 }, { 76, 1 }, { 71, 2 },
            { 68, 2 } },
        [&](long at, double seconds, double midi) { Bell(bells, at, seconds, midi, 0.3); });

    Echo(arp, grid.Seconds(0.75), 0.42, 0.55);
    Echo(bells, grid.Seconds(1.5), 0.35, 0.5);
    Duck(pads, kicks, 0.3, 6.0);
    Duck(bass, kicks, 0.25, 9.0);

    Buffer mix(drums.Size(), true);
    mix.Mix(drums, 0.8);
    mix.Mix(bass, 0.55);
    mix.Mix(pads, 0.55);
    mix.Mix(arp, 0.45);
    mix.Mix(bells, 0.5);
    return Finish(mix, 0.85);
}

// "Overdrive": the match track in E minor: four-on-the-floor, a pumping octave bass, an
// arpeggio on the first half and a saw lead hook on the second.
std::vector<float> MatchMusic()
{
    const Grid grid { 10500 }; // 126 beats per minute
    const int bars = 16;
    Buffer drums(static_cast<std::size_t>(grid.At(bars * 4)), true);
    Buffer bass(drums.Size(), true), pads(drums.Size(), true), arp(drums.Size(), true), lead(drums.Size(), true);
    Noise noise(126);

    const std::vector<std::vector<double>> chords = { { 52, 55, 59 }, { 48, 52, 55 }, { 50, 54, 57 }, { 47, 50, 54 },
        { 52, 55, 59 }, { 48, 52, 55 }, { 50, 54, 57 }, { 47, 51, 54 } };
    const double roots[] = { 40, 36, 38, 35, 40, 36, 38, 35 };
    const int octave[] = { 0, 0, 12, 0, 0, 12, 0, 12, 0, 0, 12, 0, 12, 0, 12, 0 };
    std::vector<long> kicks;
    for (int bar = 0; bar < bars; ++bar) {
        double b = bar * 4.0;
        int c = bar % 4 + (bar >= 12 ? 4 : 0);
        Pad(pads, grid.At(b), grid.Seconds(4), chords[c], 0.4, 500 + bar);
        for (int s = 0; s < 16; ++s)
            Bass(bass, grid.At(b + s * 0.25), grid.Seconds(0.2), roots[c] + octave[s], s % 4 == 0 ? 0.6 : 0.45, 0.55);
        if (bar < 8)
            Arpeggio(arp, grid, b, 4, chords[c], 0.3, 1.0);
        for (int k = 0; k < 4; ++k) {
            Kick(drums, grid.At(b + k), 0.8);
            kicks.push_back(grid.At(b + k));
        }
        Clap(drums, grid.At(b + 1), 0.35, noise);
        Snare(drums, grid.At(b + 3), 0.32, noise);
        Clap(drums, grid.At(b + 3), 0.3, noise);
        for (int s = 0; s < 16; ++s)
            Hat(drums, grid.At(b + s * 0.25), s % 2 ? 0.42 : 0.26, false, noise);
        Hat(drums, grid.At(b + 3.5), 0.4, true, noise);
        if (bar == 7 || bar == 15) // a rising sweep into the hook and back round into the top
            Riser(drums, grid.At(b), grid.Seconds(4), 0.35, noise);
    }
    Melody(grid, 32,
        { { 71, 1 }, { 67, 0.5 }, { 64, 0.5 }, { 71, 1 }, { 74, 1 }, { 76, 1.5 }, { 74, 0.5 }, { 72, 1 }, { 71, 1 },
            { 69, 1 }, { 66, 0.5 }, { 62, 0.5 }, { 69, 1 }, { 72, 1 }, { 74, 1.5 }, { 71, 0.5 }, { 66, 2 }, { 71, 1 },
            { 67, 0.5 }, { 64, 0.5 }, { 71, 1 }, { 76, 1 }, { 79, 1.5 }, { 78, 0.5 }, { 76, 1 }, { 72, 1 }, { 74, 1 },
            { 69, 0.5 }, { 66, 0.5 }, { 69, 1 }, { 74, 1 }, { 75, 2 }, { 71, 1 }, { 66, 1 } },
        [&](long at, double seconds, double midi) { Lead(lead, at, seconds * 0.92, midi, 0.5); });

    Echo(arp, grid.Seconds(0.75), 0.4, 0.5);
    Echo(lead, grid.Seconds(0.75), 0.33, 0.4);
    Duck(pads, kicks, 0.5, 7.0);
    Duck(bass, kicks, 0.45, 10.0);
    Duck(arp, kicks, 0.25, 8.0);

    Buffer mix(drums.Size(), true);
    mix.Mix(drums, 0.75);
    mix.Mix(bass, 0.5);
    mix.Mix(pads, 0.45);
    mix.Mix(arp, 0.4);
    mix.Mix(lead, 0.55);
    return Finish(mix, 0.88);
}

// "Colisao critica": the boss track, fast and tense in D phrygian, with broken-beat kicks,
// a gated bass, off-beat stabs and a siren-like lead on its second half.
std::vector<float> BossMusic()
{
    const Grid grid { 9000 }; // 147 beats per minute
    const int bars = 16;
    Buffer drums(static_cast<std::size_t>(grid.At(bars * 4)), true);
    Buffer bass(drums.Size(), true), stabs(drums.Size(), true), pads(drums.Size(), true), lead(drums.Size(), true);
    Noise noise(147);

    const std::vector<std::vector<double>> chords = { { 50, 53, 57 }, { 51, 55, 58 }, { 50, 53, 57 }, { 48, 52, 55 },
        { 50, 53, 57 }, { 51, 55, 58 }, { 46, 50, 53 }, { 45, 49, 52 } };
    const double roots[] = { 38, 39, 38, 36, 38, 39, 34, 33 };
    const double kickBeats[] = { 0.0, 0.75, 1.5, 2.0, 2.75, 3.25 };
    std::vector<long> kicks;
    for (int bar = 0; bar < bars; ++bar) {
        double b = bar * 4.0;
        int c = bar % 8;
        Pad(pads, grid.At(b), grid.Seconds(4), { chords[c][0] - 12, chords[c][0] }, 0.35, 700 + bar);
        for (int s = 0; s < 16; ++s)
            Bass(bass, grid.At(b + s * 0.25), grid.Seconds(0.14), roots[c] + (s % 4 == 3 ? 12 : 0),
                s % 4 == 0 ? 0.65 : 0.5, 0.8);
        for (double off : { 0.5, 1.5, 2.5, 3.5 })
            Stab(stabs, grid.At(b + off), grid.Seconds(0.18), chords[c], off == 3.5 ? 0.55 : 0.4);
        for (double k : kickBeats) {
            Kick(drums, grid.At(b + k), 0.85);
            kicks.push_back(grid.At(b + k));
        }
        Snare(drums, grid.At(b + 1), 0.45, noise);
        Snare(drums, grid.At(b + 3), 0.45, noise);
        for (int s = 0; s < 16; ++s)
            Hat(drums, grid.At(b + s * 0.25), s % 4 == 2 ? 0.5 : 0.28, false, noise);
        for (double off : { 0.5, 1.5, 2.5, 3.5 })
            Hat(drums, grid.At(b + off), 0.3, true, noise);
        if (bar % 8 == 7) {
            for (int s = 0; s < 6; ++s) // tom fill down into the next phrase
                Tom(drums, grid.At(b + 2.5 + s * 0.25), 50 - 3 * s, 0.5);
            Riser(drums, grid.At(b), grid.Seconds(4), 0.3, noise);
        }
    }
    const std::vector<Note> phrase = { { 74, 0.5 }, { 69, 0.5 }, { 74, 0.5 }, { 77, 0.5 }, { 76, 0.5 }, { 74, 0.5 },
        { 69, 1 }, { 75, 0.5 }, { 70, 0.5 }, { 75, 0.5 }, { 79, 0.5 }, { 77, 0.5 }, { 75, 0.5 }, { 70, 1 }, { 74, 0.5 },
        { 69, 0.5 }, { 74, 0.5 }, { 77, 0.5 }, { 81, 1 }, { 79, 0.5 }, { 77, 0.5 }, { 76, 1 }, { 72, 0.5 }, { 67, 0.5 },
        { 76, 1 }, { 79, 1 }, { 74, 0.5 }, { 69, 0.5 }, { 74, 0.5 }, { 77, 0.5 }, { 76, 0.5 }, { 74, 0.5 }, { 69, 1 },
        { 75, 0.5 }, { 70, 0.5 }, { 75, 0.5 }, { 79, 0.5 }, { 77, 0.5 }, { 75, 0.5 }, { 70, 1 }, { 77, 0.5 },
        { 74, 0.5 }, { 70, 0.5 }, { 74, 0.5 }, { 77, 0.5 }, { 82, 0.5 }, { 81, 1 }, { 76, 1 }, { 73, 1 }, { 69, 1 },
        { 76, 1 } };
    Melody(grid, 32, phrase, [&](long at, double seconds, double midi) { Lead(lead, at, seconds * 0.85, midi, 0.5); });

    Echo(lead, grid.Seconds(0.75), 0.3, 0.35);
    Echo(stabs, grid.Seconds(0.5), 0.25, 0.3);
    Duck(bass, kicks, 0.35, 14.0);
    Duck(pads, kicks, 0.4, 8.0);

    Buffer mix(drums.Size(), true);
    mix.Mix(drums, 0.75);
    mix.Mix(bass, 0.5);
    mix.Mix(stabs, 0.45);
    mix.Mix(pads, 0.4);
    mix.Mix(lead, 0.5);
    return Finish(mix, 0.88);
}

} // namespace assetgen::audio
