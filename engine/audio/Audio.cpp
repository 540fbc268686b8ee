/*
 * Owns the single OpenAL output that clips and sources play through. Open tries the real device
 * first, then a silent loopback device, and otherwise leaves the game without sound. A pumped
 * loopback has a thread that consumes samples at real-time speed, while an unpumped one advances
 * only when Render is called. Everything shares one AudioState, where clips and sources register
 * themselves so that Close can release their OpenAL names before the context goes.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace engine {

namespace {

struct AudioState {
    AudioOutput output { AudioOutput::None };
    ALCdevice* device { nullptr };
    ALCcontext* context { nullptr };
    // Raised on each successful open and on each close, so a remembered value that no longer
    // matches belongs to another output.
    std::uint64_t generation { 0 };
    int frequency { 0 };
    bool floatBuffers { false };
    float listenerVolume { 1.0f };
    // Never reset, so repeated failed opens log the warning once per process.
    bool warnedNoOutput { false };
    LPALCRENDERSAMPLESSOFT renderSamples { nullptr };
    bool manualLoopback { false };
    // Plain pointers without ownership: each object has to unregister before it is destroyed, or
    // Close would call into freed memory.
    std::unordered_set<AudioClip*> clips;
    std::unordered_set<AudioSource*> sources;

    // The loopback pump: renders, in real time, into a scratch buffer nobody hears.
    std::thread pump;
    std::mutex pumpMutex;
    std::condition_variable pumpWake;
    // Guarded by pumpMutex, as both the pump and the closing thread use it.
    bool pumpStop { false };
};

// Does nothing when no pump was started, as with a real device or a manual loopback.
void StopPump(AudioState& state)
{
    if (!state.pump.joinable())
        return;
    {
        std::lock_guard lock(state.pumpMutex);
        state.pumpStop = true;
    }
    state.pumpWake.notify_all();
    // The join happens after the lock is released, because the pump must take the mutex again to
    // return from its wait and see the flag.
    state.pump.join();
}

AudioState& State()
{
    // Never destroyed, so sources and clips that outlive main can still unregister. At exit the
    // output is closed (the pump stopped, every name released) before the OpenAL library tears
    // its devices down; anything destroyed later finds the output closed and touches nothing.
    static AudioState* state = new AudioState;
    static struct ShutdownGuard {
        ~ShutdownGuard() { Audio::Close(); }
    } guard;
    return *state;
}

// Converts elapsed time into frames owed and renders that many, so sounds on the silent output
// progress and end as they would on a real one. The mutex is held except during the wait, so a
// stop request takes effect once the current batch is rendered.
void PumpLoop(ALCdevice* device, LPALCRENDERSAMPLESSOFT render, int frequency)
{
    auto& state = State();
    std::vector<float> scratch(4096);
    auto last = std::chrono::steady_clock::now();
    double owed = 0.0;
    std::unique_lock lock(state.pumpMutex);
    while (!state.pumpStop) {
        // The wait's exact length doesn't matter, since the debt is computed from the clock; an
        // early wake just renders less.
        state.pumpWake.wait_for(lock, std::chrono::milliseconds(10));
        if (state.pumpStop)
            break;
        auto now = std::chrono::steady_clock::now();
        // At 48000 Hz, 10 ms adds 480 frames. Fractions of a frame stay in the debt for the next
        // round, so the rate does not drift.
        owed += std::chrono::duration<double>(now - last).count() * frequency;
        last = now;
        // After a long stall (a debugger, a suspended laptop) catch up by at most a second.
        owed = std::min(owed, static_cast<double>(frequency));
        // Renders in pieces that fit the scratch buffer: a full second at 48000 Hz takes 12
        // passes, eleven of 4096 frames and one of 2944.
        while (owed >= 1.0) {
            int frames = static_cast<int>(std::min<double>(owed, static_cast<double>(scratch.size())));
            render(device, scratch.data(), frames);
            owed -= frames;
        }
    }
}

// Writes to the state only on success. On failure the device still belongs to the caller, who must
// close it.
bool MakeContext(AudioState& state, ALCdevice* device, const ALCint* attributes)
{
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context)
        return false;
    if (!alcMakeContextCurrent(context)) {
        alcDestroyContext(context);
        return false;
    }
    state.device = device;
    state.context = context;
    return true;
}

bool OpenDevice(AudioState& state)
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return false;
    if (!MakeContext(state, device, nullptr)) {
        alcCloseDevice(device);
        return false;
    }
    // The device chooses its own rate, so it is read back rather than requested.
    ALCint frequency = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
    state.frequency = frequency;
    state.output = AudioOutput::Device;
    return true;
}

bool OpenLoopback(AudioState& state, const AudioOptions& options)
{
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return false;
    // Loopback functions belong to an extension, so they are looked up at run time, and a missing
    // one means no loopback.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render)
        return false;
    ALCdevice* device = open(nullptr);
    if (!device)
        return false;
    int frequency = std::clamp(options.LoopbackFrequency, 8000, 192000);
    if (!supported(device, frequency, ALC_MONO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return false;
    }
    // Key and value pairs ended by a zero. Mono float makes one frame exactly one float, which the
    // sizes in PumpLoop and Render rely on.
    const ALCint attributes[] = { ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
        ALC_FREQUENCY, frequency, 0 };
    if (!MakeContext(state, device, attributes)) {
        alcCloseDevice(device);
        return false;
    }
    if (options.PumpLoopback) {
        // An earlier StopPump leaves the flag set, and a new pump would exit at once without this
        // reset.
        state.pumpStop = false;
        try {
            // The device and render function are passed as arguments because the thread may run
            // before the state fields below are filled in.
            state.pump = std::thread(PumpLoop, device, render, frequency);
        } catch (const std::system_error&) {
            // Without its clock the silent output would hold every sound "playing" forever.
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(state.context);
            alcCloseDevice(device);
            state.context = nullptr;
            state.device = nullptr;
            return false;
        }
    }
    state.frequency = frequency;
    state.renderSamples = render;
    state.output = AudioOutput::Loopback;
    state.manualLoopback = !options.PumpLoopback;
    return true;
}

} // namespace

const char* ToString(AudioOutput output)
{
    switch (output) {
    case AudioOutput::Device:
        return "device";
    case AudioOutput::Loopback:
        return "loopback";
    default:
        return "none";
    }
}

// Calling this while an output is open returns that output and ignores the new options.
AudioOutput Audio::Open(const AudioOptions& options)
{
    auto& state = State();
    if (state.output != AudioOutput::None)
        return state.output;
    bool opened = (options.UseDevice && OpenDevice(state)) || (options.UseLoopback && OpenLoopback(state, options));
    if (!opened) {
        if (!state.warnedNoOutput)
            Log::Warning("No audio output could be opened; the game runs without sound");
        state.warnedNoOutput = true;
        return AudioOutput::None;
    }
    ++state.generation;
    // Extension queries need a current context, so this can only be asked after an output has
    // opened.
    state.floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    // Sources are two-dimensional: no distance attenuation, no Doppler.
    alDistanceModel(AL_NONE);
    // Applies a volume that was set while no output existed.
    alListenerf(AL_GAIN, state.listenerVolume);
    if (state.output == AudioOutput::Loopback)
        Log::Info("Audio: no sound device, playing silently");
    return state.output;
}

void Audio::Close()
{
    auto& state = State();
    if (state.output == AudioOutput::None)
        return;
    // The pump goes first, since it renders from the device that is closed below.
    StopPump(state);
    // Sources first: a buffer still attached to a source cannot be deleted.
    for (AudioSource* source : state.sources)
        source->Release();
    for (AudioClip* clip : state.clips)
        clip->Release();
    // The context must stop being current before it is destroyed, and the device can close only
    // once its contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(state.context);
    alcCloseDevice(state.device);
    state.context = nullptr;
    state.device = nullptr;
    state.output = AudioOutput::None;
    state.renderSamples = nullptr;
    state.manualLoopback = false;
    state.frequency = 0;
    ++state.generation;
}

AudioOutput Audio::Output() { return State().output; }

std::string Audio::DeviceName()
{
    auto& state = State();
    if (!state.device)
        return {};
    const ALCchar* name = alcGetString(state.device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

int Audio::OutputFrequency() { return State().frequency; }

// The clamped value is kept even with no output, and Open applies it later.
void Audio::SetListenerVolume(float volume)
{
    auto& state = State();
    state.listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    if (state.output != AudioOutput::None)
        alListenerf(AL_GAIN, state.listenerVolume);
}

float Audio::ListenerVolume() { return State().listenerVolume; }

// Advances the loopback by the given number of frames and returns the mono samples. The result is
// empty for a pumped loopback, where the pump alone draws samples.
std::vector<float> Audio::Render(int frames)
{
    auto& state = State();
    if (state.output != AudioOutput::Loopback || !state.manualLoopback || frames <= 0)
        return {};
    std::vector<float> out(static_cast<std::size_t>(frames));
    state.renderSamples(state.device, out.data(), frames);
    return out;
}

std::uint64_t Audio::Generation() { return State().generation; }

// The registries are sets, so registering twice or erasing an absent pointer changes nothing.
void Audio::Register(AudioClip* clip) { State().clips.insert(clip); }
void Audio::Unregister(AudioClip* clip) { State().clips.erase(clip); }
void Audio::Register(AudioSource* source) { State().sources.insert(source); }
void Audio::Unregister(AudioSource* source) { State().sources.erase(source); }
bool Audio::FloatBuffers() { return State().floatBuffers; }

// Adds the memory reserved for decoded samples to the estimated size of each OpenAL buffer. A
// stereo buffer of 48000 frames counts 384000 bytes as float, or 192000 as 16-bit.
std::size_t Audio::ClipBytes()
{
    std::size_t bytes = 0;
    for (const AudioClip* clip : State().clips) {
        bytes += clip->samples.capacity() * sizeof(float);
        if (clip->buffer != 0)
            bytes += std::size_t(clip->frames) * std::size_t(clip->channels)
                * (State().floatBuffers ? sizeof(float) : sizeof(std::int16_t));
    }
    return bytes;
}

} // namespace engine
