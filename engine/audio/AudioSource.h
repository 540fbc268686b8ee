#pragma once
// A two-dimensional sound source: one clip that plays, loops, pauses and reports its position,
// plus one-shots (several at once, each to its end) on a small pool of extra OpenAL voices that
// share the source's volume and pitch. Without an audio output every call is a silent no-op.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;

class AudioSource {
public:
    // One-shots that can sound at once; a further one replaces the oldest.
    static constexpr int OneShotVoices = 8;

    explicit AudioSource(bool loop = false, float volume = 1.0f);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Changing the clip stops the source; the same clip again changes nothing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip; }

    void SetVolume(float volume); // clamped to [0, 1]; also scales one-shots already sounding
    float Volume() const { return volume; }
    void SetPitch(float pitch); // playback rate, clamped to [0.01, 4]
    float Pitch() const { return pitch; }
    void SetLoop(bool loop);
    bool Loop() const { return loop; }

    // The clip from its start (a paused clip starts over too; UnPause resumes it).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // The clip or any one-shot is sounding.
    bool IsPlaying() const;
    // The clip is paused (UnPause continues from the same sample).
    bool IsPaused() const;
    // The clip's position in samples of the clip (wraps while looping); 0 when stopped.
    int SamplePosition() const;
    void SetSamplePosition(int sample);
    float Time() const;

    // Plays `clip` to its end without disturbing the source's own clip; ignored when null.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    int PlayingOneShots() const;

private:
    friend class Audio;
    struct Voice {
        unsigned name { 0 };
        std::shared_ptr<AudioClip> clip;
        float scale { 1.0f };
        std::uint64_t started { 0 };
    };

    bool Ready(); // the main voice exists for the open output
    bool Live() const; // the main voice belongs to the open output
    unsigned MakeVoice(bool forClip);
    void AttachClip();
    void Release(); // deletes every voice; Audio::Close calls it before the context goes
    int State(unsigned name) const;

    std::shared_ptr<AudioClip> clip;
    float volume { 1.0f };
    float pitch { 1.0f };
    bool loop { false };

    unsigned main { 0 };
    std::uint64_t generation { 0 };
    bool warnedNoVoice { false };
    std::vector<Voice> voices;
    std::uint64_t oneShotSerial { 0 };
};

} // namespace engine
