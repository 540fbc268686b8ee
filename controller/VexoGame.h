#pragma once
// The game's one controller object: reads the settings at start-up, owns the match, the court,
// the interface and the online client, and runs the per-frame step in its fixed order.
#include "controller/VexoSettings.h"
#include "engine/core/Component.h"

class VexoGame : public engine::Component {
public:
    VexoGame() = default;

    const VexoSettings& Settings() const { return settings; }
    float UnscaledElapsed() const { return unscaledElapsed; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ToggleWindowMode();

    VexoSettings settings;
    bool smoke { false };
    float unscaledElapsed { 0.0f };
    bool toggleWindowRequested { false };
    int sdlSubscription { 0 };
};
