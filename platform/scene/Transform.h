#pragma once

#include "platform/math/Math.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Platform
{
class SceneObject;

/// Position, rotation and scale of a scene object relative to its parent. World values and
/// matrices are computed on demand and cached until this transform or a parent changes.
class Transform
{
public:
    explicit Transform(SceneObject& aObject) : _object(&aObject) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *_object; }
    Transform* Parent() const;
    std::size_t ChildCount() const;
    Transform& GetChild(std::size_t aIndex) const;
    /// A descendant by path of names separated by '/' ("Gun/FirePoint"), or null.
    Transform* Find(std::string_view aPath) const;
    void SetParent(Transform* aParent, bool aWorldPositionStays = true);

    const Vector3& LocalPosition() const { return _localPosition; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    const Vector3& LocalScale() const { return _localScale; }
    Vector3 LocalEulerAngles() const;
    void SetLocalPosition(const Vector3& aPosition);
    void SetLocalRotation(const Quaternion& aRotation);
    void SetLocalScale(const Vector3& aScale);
    void SetLocalEulerAngles(const Vector3& aDegrees);
    void SetLocalPositionAndRotation(const Vector3& aPosition, const Quaternion& aRotation);

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const;
    /// World scale, ignoring skew.
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& aPosition);
    void SetRotation(const Quaternion& aRotation);
    void SetEulerAngles(const Vector3& aDegrees);
    void SetPositionAndRotation(const Vector3& aPosition, const Quaternion& aRotation);

    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }

    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& aPoint) const;
    Vector3 InverseTransformPoint(const Vector3& aPoint) const;
    Vector3 TransformDirection(const Vector3& aDirection) const;
    Vector3 InverseTransformDirection(const Vector3& aDirection) const;

    /// Turns +z towards aTarget (world point), +y towards aUp.
    void LookAt(const Vector3& aTarget, const Vector3& aUp = Vector3(0, 1, 0));
    /// Rotates by Euler degrees in local space.
    void Rotate(const Vector3& aDegrees);
    void Translate(const Vector3& aWorldOffset) { SetPosition(Position() + aWorldOffset); }

    /// Grows whenever the world matrix of this transform may have changed (physics follows it).
    std::uint64_t Version() const { return _version; }
    /// Grows whenever any transform's Version grows, so that a watcher of many transforms can
    /// tell at a glance that none of them moved. Main thread only, like the whole scene.
    static std::uint64_t ChangeCount() { return _changeCount; }

    /// A watched transform (one AddWatcher per watcher) writes itself into a shared journal
    /// whenever its Version grows, so that a watcher of many transforms visits just the moved
    /// ones. Entries may name transforms that are gone since: look them up, never follow them.
    void AddWatcher() { ++_watchers; }
    void RemoveWatcher();
    static std::span<const Transform* const> Journal() { return _journal; }
    /// Grows whenever the journal is emptied (when it is full, or by ClearJournal): a reader that
    /// saw another epoch missed entries and looks at everything it watches instead.
    static std::uint64_t JournalEpoch() { return _journalEpoch; }
    static void ClearJournal();

private:
    friend class SceneObject;
    friend class World;
    void MarkDirty();

    SceneObject* _object;
    Vector3 _localPosition{0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1};
    mutable Matrix4 _localToWorld{1};
    mutable bool _dirty = true;
    std::uint32_t _watchers = 0;
    std::uint64_t _version = 0;
    static inline std::uint64_t _changeCount = 0;
    static inline std::vector<const Transform*> _journal;
    static inline std::uint64_t _journalEpoch = 0;
};
} // namespace Platform
