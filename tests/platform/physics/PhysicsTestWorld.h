#pragma once
// A world with physics and helpers to build small scenes, plus a log recorder.

#include "common/LogCapture.h"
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
/// Every log entry written while it lives.
using LogRecorder = LogCapture;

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
        box->SetSize(aSize);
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
