/*
 * Converts between local and world space by walking the parent chain on each call, with nothing
 * cached. Rotation is stored as Euler degrees, so quaternions set from outside pass through
 * QuatToEuler and are rebuilt by EulerToQuat when read.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform* Transform::Parent() const
{
    GameObject* p = owner.Parent();
    return p ? &p->Transform() : nullptr;
}

glm::quat Transform::EulerToQuat(glm::vec3 degrees)
{
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Z first, then X, then Y.
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(glm::quat q)
{
    // Inverse of EulerToQuat (Y * X * Z): read the angles back from the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm indexes column first. In Y * X * Z, m[2][1] equals minus the sine of x.
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin would return NaN.
    sx = sx > 1.0f ? 1.0f : (sx < -1.0f ? -1.0f : sx);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Beyond about 89.2 degrees of pitch, y and z turn about nearly the same axis, so the
        // whole turn goes into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // Negative angles wrap into 0 to 360: -30 becomes 330.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0.0f)
            deg[i] += 360.0f;
    return deg;
}

glm::quat Transform::LocalRotation() const { return EulerToQuat(localEuler); }
void Transform::SetLocalRotation(glm::quat q) { localEuler = QuatToEuler(q); }

glm::mat4 Transform::LocalMatrix() const
{
    // A point is scaled first, then rotated, then moved.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(LocalRotation());
    return glm::scale(m, localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const
{
    glm::mat4 m = LocalMatrix();
    for (Transform* p = Parent(); p; p = p->Parent())
        m = p->LocalMatrix() * m;
    return m;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::Position() const
{
    // The local position is already in the parent's space, so this object's own rotation and scale
    // play no part.
    Transform* p = Parent();
    return p ? glm::vec3(p->LocalToWorldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(glm::vec3 world)
{
    Transform* p = Parent();
    // The inverse exists only if no scale up the chain has a zero component.
    localPosition = p ? glm::vec3(p->WorldToLocalMatrix() * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::Rotation() const
{
    glm::quat q = LocalRotation();
    for (Transform* p = Parent(); p; p = p->Parent())
        q = p->LocalRotation() * q;
    return q;
}

void Transform::SetRotation(glm::quat world)
{
    Transform* p = Parent();
    // World rotation is parent * local, so the local part is the parent's inverse * world.
    SetLocalRotation(p ? glm::inverse(p->Rotation()) * world : world);
}

glm::vec3 Transform::LossyScale() const
{
    glm::vec3 s = localScale;
    for (Transform* p = Parent(); p; p = p->Parent())
        s *= p->localScale;
    return s;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const
{
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const
{
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

} // namespace engine
