#pragma once
// A world with physics and helpers to build small scenes, plus a log recorder.

#include "platform/log/EngineLog.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <memory>
#include <string>
#include <vector>

namespace PhysicsTest
{
/// Records every log entry written while it lives; keeps the console quiet.
class LogRecorder
{
public:
    LogRecorder()
    {
        Platform::EngineLog::SetConsoleEnabled(false);
        _id = Platform::EngineLog::AddListener(
            [this](Platform::LogSeverity aSeverity, std::string_view aMessage, const void*) {
                entries.push_back({aSeverity, std::string(aMessage)});
            });
    }
    ~LogRecorder()
    {
        Platform::EngineLog::RemoveListener(_id);
        Platform::EngineLog::SetConsoleEnabled(true);
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    struct Entry
    {
        Platform::LogSeverity severity;
        std::string message;
    };
    std::vector<Entry> entries;

    /// Entries of at least aSeverity that contain every one of aParts.
    std::size_t Count(Platform::LogSeverity aSeverity, std::initializer_list<std::string_view> aParts) const
    {
        std::size_t count = 0;
        for (const Entry& entry : entries)
        {
            bool all = entry.severity >= aSeverity;
            for (std::string_view part : aParts)
                all = all && entry.message.find(part) != std::string::npos;
            count += all ? 1 : 0;
        }
        return count;
    }

private:
    int _id = 0;
};

/// A scene world with its physics, and builders for the usual pieces.
struct Scene
{
    Platform::World world;
    Platform::PhysicsWorld physics{world};

    Platform::SceneObject* Object(const std::string& aName, const Platform::Vector3& aPosition = {0, 0, 0})
    {
        Platform::SceneObject* object = world.CreateObject(aName);
        object->GetTransform().SetPosition(aPosition);
        return object;
    }

    Platform::BoxCollider* Box(const std::string& aName, const Platform::Vector3& aPosition,
                               const Platform::Vector3& aSize, int aLayer = 0)
    {
        Platform::SceneObject* object = Object(aName, aPosition);
        object->SetLayer(aLayer);
        auto* box = object->AddComponent<Platform::BoxCollider>();
        box->size = aSize;
        return box;
    }

    /// The ground plane of half size aHalfSize at the origin.
    Platform::MeshCollider* Ground(float aHalfSize = 64, int aSubdivisions = 8, int aLayer = 0)
    {
        Platform::SceneObject* object = Object("Ground");
        object->SetLayer(aLayer);
        object->SetTag("Ground");
        auto* mesh = object->AddComponent<Platform::MeshCollider>();
        mesh->SetMesh(Platform::CollisionMesh::GroundPlane(aHalfSize, aSubdivisions));
        return mesh;
    }

    /// A controller of the default size standing with its feet near aFeet.
    Platform::CharacterController* Controller(const Platform::Vector3& aFeet,
                                              const std::string& aName = "Player")
    {
        Platform::SceneObject* object = Object(aName, aFeet + Platform::Vector3(0, 1.1f, 0));
        return object->AddComponent<Platform::CharacterController>();
    }
};
} // namespace PhysicsTest
