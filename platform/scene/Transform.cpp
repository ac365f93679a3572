/*
 * Stores local values and derives world ones through the parent chain. Setters change local values
 * and call MarkDirty, which flags the subtree and advances the counters that watchers compare;
 * LocalToWorld later rebuilds the matrix on demand and clears the flag. World setters convert
 * their input into the parent's space and go through the local setters. The tree itself belongs to
 * SceneObject, so navigation and reparenting are forwarded there.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Platform
{
Transform* Transform::Parent() const
{
    SceneObject* parent = _object->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

std::size_t Transform::ChildCount() const
{
    return _object->ChildCount();
}

Transform& Transform::GetChild(std::size_t aIndex) const
{
    return _object->Child(aIndex).GetTransform();
}

Transform* Transform::Find(std::string_view aPath) const
{
    SceneObject* found = _object->FindPath(aPath);
    return found != nullptr ? &found->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* aParent, bool aWorldPositionStays)
{
    _object->SetParent(aParent != nullptr ? &aParent->Object() : nullptr, aWorldPositionStays);
}

// The count is unsigned: going below zero would wrap to a huge number and keep this transform
// writing to the journal.
void Transform::RemoveWatcher()
{
    if (_watchers > 0)
        --_watchers;
}

void Transform::ClearJournal()
{
    _journal.clear();
    ++_journalEpoch;
}

// Versions grow on the step from clean to dirty, not on every set. Two setters in a row with no
// LocalToWorld between them count as one change, so a follower has to read the matrix before the
// next change can show.
void Transform::MarkDirty()
{
    // A clean transform always has clean parents, so a dirty one has dirty children already.
    if (_dirty)
        return;
    _dirty = true;
    ++_version;
    ++_changeCount;
    if (_watchers != 0)
    {
        // Bounded, so that a journal nobody reads stays small; readers then see a new epoch.
        constexpr std::size_t capacity = 4096;
        // When entry 4097 arrives, the 4096 old ones are dropped, the epoch grows, and the new
        // entry becomes the first of the fresh journal.
        if (_journal.size() == capacity)
            ClearJournal();
        _journal.reserve(capacity);
        _journal.push_back(this);
    }
    for (std::size_t i = 0; i < _object->ChildCount(); ++i)
        _object->Child(i).GetTransform().MarkDirty();
}

Vector3 Transform::LocalEulerAngles() const
{
    return Math::EulerAngles(_localRotation);
}

void Transform::SetLocalPosition(const Vector3& aPosition)
{
    _localPosition = aPosition;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& aRotation)
{
    _localRotation = glm::normalize(aRotation);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& aScale)
{
    _localScale = aScale;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(const Vector3& aDegrees)
{
    SetLocalRotation(Math::Euler(aDegrees));
}

void Transform::SetLocalPositionAndRotation(const Vector3& aPosition, const Quaternion& aRotation)
{
    _localPosition = aPosition;
    _localRotation = glm::normalize(aRotation);
    MarkDirty();
}

// Applies scale, then rotation, then translation, then the parent's matrix. With a parent at (10,
// 0, 0) scaled by 2 and a child at local (1, 0, 0), the child lands at (12, 0, 0). The recursion
// cleans the parents before this flag is cleared, which keeps the rule that MarkDirty's early
// return depends on.
const Matrix4& Transform::LocalToWorld() const
{
    if (_dirty)
    {
        Matrix4 local = glm::translate(Matrix4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                        glm::scale(Matrix4(1), _localScale);
        const Transform* parent = Parent();
        _localToWorld = parent != nullptr ? parent->LocalToWorld() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

Matrix4 Transform::WorldToLocal() const
{
    return glm::inverse(LocalToWorld());
}

Vector3 Transform::Position() const
{
    // Column 3 of the matrix holds the translation.
    return Vector3(LocalToWorld()[3]);
}

// Composed from the quaternions up the chain rather than taken from the matrix, whose axes also
// carry scale. Nothing is cached, so the cost grows with depth.
Quaternion Transform::Rotation() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * _localRotation : _localRotation;
}

Vector3 Transform::EulerAngles() const
{
    return Math::EulerAngles(Rotation());
}

Vector3 Transform::LossyScale() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const Vector3& aPosition)
{
    const Transform* parent = Parent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(aPosition) : aPosition);
}

// Removes the parent's turn from the left. With the parent at 90 degrees and a wanted 120 about
// the same axis, the local rotation becomes 30.
void Transform::SetRotation(const Quaternion& aRotation)
{
    const Transform* parent = Parent();
    SetLocalRotation(parent != nullptr ? glm::inverse(parent->Rotation()) * aRotation : aRotation);
}

void Transform::SetEulerAngles(const Vector3& aDegrees)
{
    SetRotation(Math::Euler(aDegrees));
}

void Transform::SetPositionAndRotation(const Vector3& aPosition, const Quaternion& aRotation)
{
    SetPosition(aPosition);
    SetRotation(aRotation);
}

Vector3 Transform::TransformPoint(const Vector3& aPoint) const
{
    return Vector3(LocalToWorld() * Vector4(aPoint, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& aPoint) const
{
    return Vector3(WorldToLocal() * Vector4(aPoint, 1.0f));
}

// Applies rotation only, so position and scale have no effect and the length is kept.
Vector3 Transform::TransformDirection(const Vector3& aDirection) const
{
    return Rotation() * aDirection;
}

Vector3 Transform::InverseTransformDirection(const Vector3& aDirection) const
{
    return glm::inverse(Rotation()) * aDirection;
}

void Transform::LookAt(const Vector3& aTarget, const Vector3& aUp)
{
    const Vector3 direction = aTarget - Position();
    // The dot product is the squared distance, so a target within about 0.000001 units gives no
    // usable direction and the rotation stays unchanged.
    if (glm::dot(direction, direction) > 1e-12f)
        SetRotation(Math::LookRotation(direction, aUp));
}

void Transform::Rotate(const Vector3& aDegrees)
{
    SetLocalRotation(_localRotation * Math::Euler(aDegrees));
}
} // namespace Platform
