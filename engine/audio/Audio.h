#pragma once
// The audio output: one OpenAL Soft device and context for the whole program, and the listener.
// OpenAL does all the mixing; sources and clips (AudioSource, AudioClip) are thin wrappers.
//
// Opening tries, in order:
//  1. the system's default output. OpenAL Soft honours ALSOFT_DRIVERS, so ALSOFT_DRIVERS=null
//     (the tests, CI) gives its null backend: silent, but its clock runs in real time;
//  2. a silent output on OpenAL Soft's loopback device, for machines with no sound device. Its
//     clock is pumped in real time by a small worker thread (or, for tests, by Render), so
//     playing states and sample offsets advance just as with a real device;
//  3. nothing: every source and clip call becomes a silent no-op.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

enum class AudioOutput {
    None, // no OpenAL device at all: silent no-op
    Device, // the system's output (possibly OpenAL Soft's null backend)
    Loopback, // silent output mixed into a buffer nobody hears
};

const char* ToString(AudioOutput output);

struct AudioOptions {
    bool UseDevice { true };
    bool UseLoopback { true };
    // Advance the loopback output in real time on a worker thread. Tests turn this off and
    // advance the output themselves with Audio::Render, so they never wait on the wall clock.
    bool PumpLoopback { true };
    int LoopbackFrequency { 22050 };
};

class Audio {
public:
    // Opens the output when it is not open yet; returns what is open.
    static AudioOutput Open(const AudioOptions& options = {});
    // Releases every source and buffer and closes the output. Sources and clips that are still
    // alive become silent and pick the output up again if it is reopened.
    static void Close();

    static AudioOutput Output();
    static bool IsOpen() { return Output() != AudioOutput::None; }
    static std::string DeviceName();
    static int OutputFrequency();

    // The listener's gain, applied on top of every source's volume; kept across reopening.
    static void SetListenerVolume(float volume);
    static float ListenerVolume();

    // Loopback output opened with PumpLoopback off: mixes `frames` frames (mono float) and
    // returns them. Empty for any other output.
    static std::vector<float> Render(int frames);

    // Changes every time an output opens; OpenAL names made under another value are stale.
    static std::uint64_t Generation();

    // Bytes the live clips hold: their samples, and the copies handed to OpenAL as buffers.
    static std::size_t ClipBytes();

private:
    friend class AudioClip;
    friend class AudioSource;
    static void Register(AudioClip* clip);
    static void Unregister(AudioClip* clip);
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
    static bool FloatBuffers();
};

} // namespace engine
