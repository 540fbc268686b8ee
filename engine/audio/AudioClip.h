#pragma once
// A sound: samples made in code (mono, usually at 22050 Hz) or decoded from a WAV resource. The
// samples stay readable; OpenAL gets a copy as a buffer the first time a source needs it (and
// again after the output is reopened). A WAV resource is checked and measured when loaded but
// decoded only when its samples are first needed, and once OpenAL holds them the clip keeps no
// copy of its own: the file still has them, and reading the samples decodes it again.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    // `samples` are interleaved by channel (1 or 2 channels) in [-1, 1].
    static std::shared_ptr<AudioClip> Create(
        std::string name, std::vector<float> samples, int frequency = 22050, int channels = 1);
    static std::shared_ptr<AudioClip> CreateInt16(
        std::string name, std::span<const std::int16_t> samples, int frequency = 22050, int channels = 1);

    // A WAV resource by path without extension ("Music/VexoOverdrive"), named after its last path
    // component ("VexoOverdrive"). Null when the resource is missing; null with a warning in the
    // log when it cannot be read as audio.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // Decodes WAV bytes; null (with the reason in `error`) when they are not usable audio.
    static std::shared_ptr<AudioClip> FromWav(
        std::string name, std::span<const std::uint8_t> bytes, std::string* error = nullptr);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }
    int SampleCount() const { return frames; }
    float Length() const { return static_cast<float>(SampleCount()) / static_cast<float>(frequency); }
    const std::vector<float>& Samples() const
    {
        ReadSource();
        return samples;
    }

    // The OpenAL buffer for the open output, made on first use; 0 when there is no output.
    unsigned BufferName();

private:
    AudioClip(std::string name, std::vector<float> samples, int frequency, int channels);
    friend class Audio;
    void Release(); // deletes the buffer; Audio::Close calls it before the context goes
    // Decodes a resource clip's samples when no copy is held; a file that no longer reads is
    // logged and leaves the clip silent.
    void ReadSource() const;

    std::string name;
    mutable std::vector<float> samples;
    int frames { 0 };
    // The resource path of a clip loaded by path; empty for clips made in code.
    mutable std::string source;
    int frequency { 22050 };
    int channels { 1 };
    unsigned buffer { 0 };
    std::uint64_t bufferGeneration { 0 };
    bool uploadFailed { false };
};

} // namespace engine
