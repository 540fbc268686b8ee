/*
 * Keeps the object tree and turns changes in it into component lifecycle calls on the Scene.
 * SetActive and SetParent compare the effective active state before and after the change, and call
 * PropagateActive only when it differs. Attach brings a new component to the state its object is
 * already in.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(engine::Scene& scene, std::string name, std::uint64_t serial)
    : scene(scene), name(std::move(name)), serial(serial)
{
}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const
{
    // One inactive or destroy-requested ancestor makes the whole subtree below it inactive.
    for (const GameObject* o = this; o; o = o->parent)
        if (!o->activeSelf || o->destroyRequested)
            return false;
    return true;
}

void GameObject::SetActive(bool value)
{
    if (activeSelf == value)
        return;
    // Under an inactive parent both answers are false, so only the flag changes and no component
    // is told.
    bool before = ActiveInHierarchy();
    activeSelf = value;
    bool after = ActiveInHierarchy();
    if (before != after)
        PropagateActive(after);
}

void GameObject::PropagateActive(bool nowActive)
{
    // An index stays valid if a callback attaches another component and the vector reallocates; an
    // iterator would not.
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.destroyed)
            continue;
        if (nowActive) {
            if (!c.awoken)
                scene.Awaken(c);
            // Read after Awaken, so a component that disables itself while waking is not enabled.
            if (c.enabled && !c.live)
                scene.Enable(c);
        } else {
            scene.Disable(c);
        }
    }
    // Children whose own flag is off were inactive before and stay so.
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]->activeSelf)
            children[i]->PropagateActive(nowActive);
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& c = *component;
    // The owner must be set before the scene wakes the component, whose code may use its object.
    c.owner = this;
    components.push_back(std::move(component));
    if (ActiveInHierarchy()) {
        scene.Awaken(c);
        // Everything is checked again because waking may have disabled or destroyed the component,
        // or deactivated the object.
        if (c.enabled && !c.destroyed && ActiveInHierarchy())
            scene.Enable(c);
    }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays)
{
    if (newParent == parent)
        return;
    for (GameObject* p = newParent; p; p = p->parent)
        if (p == this)
            return; // an object cannot become its own ancestor
    bool before = ActiveInHierarchy();
    // World values are taken before relinking, since afterwards they would be worked out from the
    // new parent.
    glm::vec3 worldPos = transform.Position();
    glm::quat worldRot = transform.Rotation();
    glm::vec3 worldScale = transform.LossyScale();
    if (parent)
        std::erase(parent->children, this);
    parent = newParent;
    if (parent)
        parent->children.push_back(this);
    if (worldPositionStays) {
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
        glm::vec3 parentScale = parent ? parent->transform.LossyScale() : glm::vec3(1.0f);
        // A world scale of 4 under a parent scaled by 2 becomes a local scale of 2.
        transform.SetLocalScale(worldScale / parentScale);
    }
    bool after = ActiveInHierarchy();
    if (before != after)
        PropagateActive(after);
}

size_t GameObject::SiblingIndex() const
{
    if (!parent)
        return 0;
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return size_t(it - parent->children.begin());
}

void GameObject::SetSiblingIndex(size_t index)
{
    if (!parent)
        return;
    auto& list = parent->children;
    // The index counts positions with this object taken out: moving A to 1 in A, B, C gives B, A,
    // C. A larger index means last.
    std::erase(list, this);
    index = std::min(index, list.size());
    list.insert(list.begin() + long(index), this);
}

GameObject* GameObject::FindChild(const std::string& childName) const
{
    // Objects awaiting destruction are skipped, so a replacement with the same name can be found
    // at once.
    for (GameObject* c : children)
        if (c->name == childName && !c->destroyRequested)
            return c;
    return nullptr;
}

} // namespace engine
