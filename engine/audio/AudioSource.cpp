/*
 * Plays one clip on a main OpenAL source and overlapping one-shots on a pool of extra voices, all
 * made when first needed. Volume, pitch and loop are stored in members and passed on only while
 * the source is live, so they outlast a closed output and MakeVoice applies them to new voices.
 * Play, SetSamplePosition and PlayOneShot go through Ready, which builds the main voice for the
 * current output. Stopping, pausing and the queries ask only Live, so they create nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The floor is above zero so that playback still advances at the lowest pitch.
constexpr float MinPitch = 0.01f;
constexpr float MaxPitch = 4.0f;
} // namespace

AudioSource::AudioSource(bool loop, float volume)
    : volume(std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f)
    , loop(loop)
{
    Audio::Register(this);
}

AudioSource::~AudioSource()
{
    Release();
    Audio::Unregister(this);
}

// A nonzero name is not enough: after a reopen it may name nothing, or another source, so the
// generation must match too.
bool AudioSource::Live() const { return main != 0 && generation == Audio::Generation() && Audio::IsOpen(); }

unsigned AudioSource::MakeVoice(bool forClip)
{
    alGetError();
    ALuint name = 0;
    alGenSources(1, &name);
    if (alGetError() != AL_NO_ERROR) {
        // Logged once per AudioSource, so a shortage does not flood the log.
        if (!warnedNoVoice)
            Log::Warning("Audio: out of OpenAL sources, a sound is dropped");
        warnedNoVoice = true;
        return 0;
    }
    // Two-dimensional: fixed at the listener, so nothing is panned or attenuated.
    alSourcei(name, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(name, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(name, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcef(name, AL_PITCH, pitch);
    alSourcef(name, AL_GAIN, volume);
    // One-shots never loop; a looping one would hold its voice until stopped or cut.
    alSourcei(name, AL_LOOPING, forClip && loop ? AL_TRUE : AL_FALSE);
    return name;
}

bool AudioSource::Ready()
{
    if (Live())
        return true;
    // Names from an output that has since closed are gone with it.
    main = 0;
    voices.clear();
    if (!Audio::IsOpen())
        return false;
    main = MakeVoice(true);
    if (main == 0)
        return false;
    // Recorded only once the voice exists, since Live compares it from now on.
    generation = Audio::Generation();
    AttachClip();
    return true;
}

void AudioSource::AttachClip()
{
    // Buffer 0 detaches whatever was attached. OpenAL rejects a buffer change on a playing or
    // paused source, so main must be new or stopped here.
    unsigned buffer = clip ? clip->BufferName() : 0;
    alSourcei(main, AL_BUFFER, static_cast<ALint>(buffer));
}

int AudioSource::State(unsigned name) const
{
    // If the query fails, the voice reads as stopped.
    ALint state = AL_STOPPED;
    alGetSourcei(name, AL_SOURCE_STATE, &state);
    return state;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> next)
{
    if (next == clip)
        return;
    clip = std::move(next);
    // With no live voice the clip is just kept; Ready attaches it when one is made.
    if (!Live())
        return;
    alSourceStop(main);
    AttachClip();
}

void AudioSource::SetVolume(float next)
{
    volume = std::isfinite(next) ? std::clamp(next, 0.0f, 1.0f) : 0.0f;
    if (!Live())
        return;
    alSourcef(main, AL_GAIN, volume);
    // Each one-shot keeps its own scale: volume 0.5 with scale 0.4 gives a gain of 0.2.
    for (auto& voice : voices)
        alSourcef(voice.name, AL_GAIN, volume * voice.scale);
}

void AudioSource::SetPitch(float next)
{
    // A non-finite pitch falls back to the normal rate, unlike volume, which falls back to
    // silence.
    pitch = std::isfinite(next) ? std::clamp(next, MinPitch, MaxPitch) : 1.0f;
    if (!Live())
        return;
    alSourcef(main, AL_PITCH, pitch);
    for (auto& voice : voices)
        alSourcef(voice.name, AL_PITCH, pitch);
}

void AudioSource::SetLoop(bool next)
{
    loop = next;
    if (Live())
        alSourcei(main, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::Play()
{
    if (!clip || !Ready())
        return;
    // alSourcePlay would resume a paused source where it left off; stopping first rewinds it.
    if (State(main) == AL_PAUSED)
        alSourceStop(main);
    // Playing an already playing source restarts it from the start.
    alSourcePlay(main);
}

void AudioSource::Stop()
{
    if (!Live())
        return;
    alSourceStop(main);
    for (auto& voice : voices)
        alSourceStop(voice.name);
}

void AudioSource::Pause()
{
    // Pauses only the clip; one-shots already sounding carry on.
    if (Live() && State(main) == AL_PLAYING)
        alSourcePause(main);
}

void AudioSource::UnPause()
{
    // Without the paused check this would restart a playing clip or start a stopped one.
    if (Live() && State(main) == AL_PAUSED)
        alSourcePlay(main);
}

bool AudioSource::IsPlaying() const
{
    if (!Live())
        return false;
    if (State(main) == AL_PLAYING)
        return true;
    return PlayingOneShots() > 0;
}

bool AudioSource::IsPaused() const { return Live() && State(main) == AL_PAUSED; }

int AudioSource::SamplePosition() const
{
    if (!Live())
        return 0;
    ALint offset = 0;
    alGetSourcei(main, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

void AudioSource::SetSamplePosition(int sample)
{
    if (!clip || !Ready())
        return;
    // For 1000 samples the last position is 999, so a request for 5000 lands there. The floor of 0
    // keeps the clamp's bounds in order for an empty clip.
    int last = std::max(0, clip->SampleCount() - 1);
    alSourcei(main, AL_SAMPLE_OFFSET, std::clamp(sample, 0, last));
}

float AudioSource::Time() const
{
    if (!clip)
        return 0.0f;
    // Uses the clip's own rate, so pitch does not count: sample 11025 at 22050 Hz is 0.5 seconds.
    return static_cast<float>(SamplePosition()) / static_cast<float>(clip->Frequency());
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale)
{
    if (!shot || !Ready())
        return;
    // Fetched before a voice is chosen, so a shot with no buffer cannot cut one that is sounding.
    unsigned buffer = shot->BufferName();
    if (buffer == 0)
        return;
    Voice* voice = nullptr;
    for (auto& v : voices)
        if (State(v.name) != AL_PLAYING) {
            voice = &v;
            break;
        }
    // The pool grows one voice at a time, and only when all existing ones are playing.
    if (!voice && static_cast<int>(voices.size()) < OneShotVoices) {
        unsigned name = MakeVoice(false);
        if (name != 0) {
            voice = &voices.emplace_back();
            voice->name = name;
        }
    }
    // Also reached below the limit, when OpenAL has no more sources to give.
    if (!voice && !voices.empty()) {
        // Every voice is busy: cut the one that started first, as it is nearest its end.
        voice = &*std::min_element(
            voices.begin(), voices.end(), [](const Voice& a, const Voice& b) { return a.started < b.started; });
    }
    if (!voice)
        return;
    alSourceStop(voice->name);
    voice->clip = std::move(shot);
    voice->scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 0.0f;
    // A rising serial orders the voices by start without needing a clock.
    voice->started = ++oneShotSerial;
    alSourcei(voice->name, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice->name, AL_GAIN, volume * voice->scale);
    alSourcef(voice->name, AL_PITCH, pitch);
    alSourcePlay(voice->name);
}

int AudioSource::PlayingOneShots() const
{
    if (!Live())
        return 0;
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [this](const Voice& v) { return State(v.name) == AL_PLAYING; }));
}

void AudioSource::Release()
{
    // Names from a closed output are only forgotten, not deleted. The clip itself stays set, so
    // Ready can attach it again after a reopen.
    if (Live()) {
        for (auto& voice : voices) {
            ALuint name = voice.name;
            alSourceStop(name);
            alDeleteSources(1, &name);
        }
        ALuint name = main;
        alSourceStop(name);
        alDeleteSources(1, &name);
    }
    // The voices' clips are let go only after their sources are deleted, because OpenAL will not
    // delete a buffer still attached to a source.
    voices.clear();
    main = 0;
}

} // namespace engine
