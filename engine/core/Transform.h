#pragma once
// Where an object sits: local position, Euler rotation (degrees, applied Z then X then Y) and
// scale relative to its parent, y up. World values are derived by walking the parents, so a
// parent moved this frame moves its children at once.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(owner) { }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Object() const { return owner; }
    Transform* Parent() const;

    glm::vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(glm::vec3 p) { localPosition = p; }
    glm::vec3 LocalEulerAngles() const { return localEuler; }
    void SetLocalEulerAngles(glm::vec3 degrees) { localEuler = degrees; }
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(glm::vec3 s) { localScale = s; }
    glm::quat LocalRotation() const;
    void SetLocalRotation(glm::quat q);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const;
    void SetRotation(glm::quat world);
    // The product of the scales up the chain (exact when no parent is rotated).
    glm::vec3 LossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    glm::vec3 Forward() const;

    static glm::quat EulerToQuat(glm::vec3 degrees);
    static glm::vec3 QuatToEuler(glm::quat q);

private:
    GameObject& owner;
    glm::vec3 localPosition { 0.0f };
    glm::vec3 localEuler { 0.0f };
    glm::vec3 localScale { 1.0f };
};

} // namespace engine
