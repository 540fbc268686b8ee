/*
 * Holds a sound's samples and hands OpenAL a copy when a source first asks for it. Create cleans
 * the samples it is given, and CreateInt16 and FromWav end in it, while Load only measures the
 * resource and leaves decoding to ReadSource. BufferName ties the buffer to the generation of the
 * open output, so one made under an earlier output is not reused. Once uploaded, a resource clip
 * drops its samples, so an empty vector does not mean an empty sound; the frame count is kept
 * apart for that reason.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Audio.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace engine {

// The frame count reads the member, not the parameter, which has already been moved from; this
// relies on samples being declared before frames. The channel count divides, so it must not be
// zero.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency, int channels)
    : name(std::move(name))
    , samples(std::move(samples))
    , frames(static_cast<int>(this->samples.size()) / channels)
    , frequency(frequency)
    , channels(channels)
{
    Audio::Register(this);
}

AudioClip::~AudioClip()
{
    Release();
    Audio::Unregister(this);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int frequency, int channels)
{
    // A bad argument here is a programming error, but a clip is still made so nothing crashes.
    frequency = std::clamp(frequency, 1, 768000);
    channels = std::clamp(channels, 1, 2);
    // Drops a trailing partial frame: 5 stereo samples become 4, so the size is a whole number of
    // frames.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    // Clamping alone would let NaN through, so non-finite samples become silence.
    for (float& s : samples)
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), frequency, channels));
}

std::shared_ptr<AudioClip> AudioClip::CreateInt16(
    std::string name, std::span<const std::int16_t> samples, int frequency, int channels)
{
    std::vector<float> floats(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    std::transform(samples.begin(), samples.end(), floats.begin(), [](std::int16_t s) { return s / 32768.0f; });
    return Create(std::move(name), std::move(floats), frequency, channels);
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes, std::string* error)
{
    auto audio = WavFile::Decode(bytes, error);
    if (!audio)
        return nullptr;
    // Refused here because Create would clamp the count to 2 and read the interleaved samples as
    // stereo.
    if (audio->Channels > 2) {
        if (error)
            *error = "more than two channels";
        return nullptr;
    }
    return Create(std::move(name), std::move(audio->Samples), audio->Frequency, audio->Channels);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path)
{
    auto bytes = Resources::TryLoadBytes(path);
    if (!bytes)
        return nullptr;
    std::string error;
    std::string name = std::filesystem::path(std::string(path)).stem().string();
    // Checked and measured now, decoded when first played or read: most clips wait for a match,
    // a boss or a menu the player may never open.
    auto info = WavFile::ReadInfo(*bytes, &error);
    if (info && info->Channels > 2)
        error = "more than two channels";
    // Frames are stored as an int, so a longer file is refused; in that case no error text was set
    // and the log says "too long".
    if (!info || info->Channels > 2 || info->Frames > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::Warning("Audio clip " + std::string(path) + " could not be read: " + (error.empty() ? "too long" : error));
        return nullptr;
    }
    auto clip = std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), {}, std::clamp(info->Frequency, 1, 768000), info->Channels));
    // The constructor counted 0 frames from the empty vector, so the measured length replaces it.
    // Setting the source path is what lets ReadSource decode later.
    clip->frames = static_cast<int>(info->Frames);
    clip->source = std::string(path);
    return clip;
}

void AudioClip::ReadSource() const
{
    // Clips made in code have no path, and samples already held are not decoded twice.
    if (source.empty() || !samples.empty())
        return;
    std::string error;
    auto bytes = Resources::TryLoadBytes(source);
    auto audio = bytes ? WavFile::Decode(*bytes, &error) : std::nullopt;
    // The length and channel count were already given out to callers, so a file that now decodes
    // to another shape is not accepted.
    if (audio && audio->Channels == channels && audio->FrameCount() == frames) {
        samples = std::move(audio->Samples);
        for (float& s : samples)
            s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        return;
    }
    Log::Warning(
        "Audio clip " + source + " could not be read: " + (error.empty() ? "it changed since it was loaded" : error));
    // Silence of the promised length keeps SampleCount true. Clearing the path then stops further
    // attempts and makes BufferName keep these samples after upload.
    samples.assign(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels), 0.0f);
    source.clear();
}

unsigned AudioClip::BufferName()
{
    if (!Audio::IsOpen())
        return 0;
    if (buffer != 0 && bufferGeneration == Audio::Generation())
        return buffer;
    // A failed upload is remembered for this output, so a bad clip does not decode and log again
    // on every play.
    if (uploadFailed && bufferGeneration == Audio::Generation())
        return 0;
    buffer = 0;
    bufferGeneration = Audio::Generation();
    // Assumes failure until the end, so each early return below leaves it recorded.
    uploadFailed = true;
    ReadSource();
    if (samples.empty())
        return 0; // OpenAL buffers cannot be empty; an empty clip simply never sounds

    // Clears any earlier error, so the checks below see only what these calls raise.
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    // Still a count of samples here; the size of one sample is multiplied in at each upload.
    auto bytes = static_cast<ALsizei>(samples.size());
    if (Audio::FloatBuffers()) {
        alBufferData(name, channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, samples.data(),
            bytes * static_cast<ALsizei>(sizeof(float)), frequency);
    } else {
        std::vector<std::int16_t> pcm(samples.size());
        std::transform(samples.begin(), samples.end(), pcm.begin(), WavFile::ToInt16);
        alBufferData(name, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
            bytes * static_cast<ALsizei>(sizeof(std::int16_t)), frequency);
    }
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        Log::Warning("Audio clip " + this->name + " could not be handed to OpenAL");
        return 0;
    }
    buffer = name;
    uploadFailed = false;
    // Clips made in code keep their samples, since there is no file to decode them from again.
    if (!source.empty()) {
        // OpenAL has its copy and the file still has them: a later read decodes it again.
        samples.clear();
        samples.shrink_to_fit();
    }
    return buffer;
}

void AudioClip::Release()
{
    // A name from an earlier output may now belong to a different buffer, so only a current one is
    // deleted.
    if (buffer != 0 && bufferGeneration == Audio::Generation() && Audio::IsOpen()) {
        ALuint name = buffer;
        alDeleteBuffers(1, &name);
    }
    buffer = 0;
    uploadFailed = false;
}

} // namespace engine
