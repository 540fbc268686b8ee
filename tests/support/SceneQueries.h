// Lookups the scene tests share: a named node anywhere under a root, the texts shown under a
// root, whether a text reads a value there, and whether a node or a component's node is shown
// right now.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace vexotest {

// The first node named `name` below `root` (depth first, `root` itself excluded); null when none.
inline engine::GameObject* FindUnder(engine::GameObject* root, const std::string& name)
{
    if (!root)
        return nullptr;
    for (auto* child : root->Children()) {
        if (child->Name() == name)
            return child;
        if (auto* found = FindUnder(child, name))
            return found;
    }
    return nullptr;
}

// The texts of the shown nodes below `root` (depth first, `root` itself excluded; a hidden node
// hides its children too).
inline void CollectShownTexts(engine::GameObject* root, std::vector<engine::Text*>& out)
{
    if (!root)
        return;
    for (auto* child : root->Children()) {
        if (!child->ActiveInHierarchy())
            continue;
        if (auto* text = child->GetComponent<engine::Text>())
            out.push_back(text);
        CollectShownTexts(child, out);
    }
}

// Whether `root` or a node below it holds a text reading `value`, every node on the way active
// itself (`root` included).
inline bool ShowsText(engine::GameObject* root, const std::string& value)
{
    if (!root || !root->ActiveSelf())
        return false;
    if (auto* t = root->GetComponent<engine::Text>(); t && t->Value() == value)
        return true;
    for (auto* child : root->Children())
        if (ShowsText(child, value))
            return true;
    return false;
}

inline bool Shown(engine::GameObject* o) { return o && o->ActiveInHierarchy(); }
inline bool Shown(engine::Component* c) { return c && c->Object().ActiveInHierarchy(); }

} // namespace vexotest
