#pragma once
// What the scene hears through: the component carried by the listener object. Adding it opens
// the audio output when nothing has opened it yet; its volume is the gain every source is heard
// at. Sources are two-dimensional, so where the listener sits does not matter.
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    AudioListener() = default;
    explicit AudioListener(const AudioOptions& options)
        : options(options)
    {
    }

    float Volume() const { return Audio::ListenerVolume(); }
    void SetVolume(float volume) { Audio::SetListenerVolume(volume); }

protected:
    void Awake() override { Audio::Open(options); }

private:
    AudioOptions options;
};

} // namespace engine
