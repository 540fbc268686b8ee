#pragma once
// Settings shared by a whole subtree: its alpha multiplies every graphic below it, and it can
// make the subtree ignore pointer input (BlocksRaycasts off) or disable every control in it
// (Interactable off). Groups nest by multiplying, unless IgnoreParentGroups is set.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value < 0 ? 0 : value > 1 ? 1 : value; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

private:
    float alpha { 1 };
    bool interactable { true };
    bool blocksRaycasts { true };
    bool ignoreParentGroups { false };
};

// Whether controls under `object` may be used, after every canvas group above it.
class GameObject;
bool GroupsAllowInteraction(const GameObject& object);

} // namespace engine
