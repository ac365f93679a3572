/*
 * Gives each test a fresh world with a camera in it, two shared meshes and three materials, set up
 * before the test body runs. A test then calls Place for each thing to draw, which adds an object
 * with a mesh renderer to that world, and works with the queue member itself.
 */
#pragma once
// A camera at the origin looking along +z, and a few meshes and materials to draw with: the scene
// of the render queue's tests.

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <memory>

class RenderSceneFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The screen size is static and outlives a test, so it is set anew each time; 400 by 800
        // is a width to height ratio of 0.5.
        Platform::Camera::SetScreenSize(400, 800);
        camera = world.CreateObject("Camera")->AddComponent<Platform::Camera>();
        box = Platform::MeshBuilder().AddBox(Platform::Vector3(1)).Build();
        ball = Platform::MeshBuilder().AddSphere(0.5f).Build();
        glass.blendMode = Platform::BlendMode::Alpha;
    }

    Platform::MeshRenderer* Place(const Platform::Vector3& aPosition, const Platform::Mesh* aMesh,
                                  const Platform::Material* aMaterial,
                                  Platform::SceneObject* aParent = nullptr)
    {
        Platform::SceneObject* object = world.CreateObject("Thing", aParent);
        object->GetTransform().SetPosition(aPosition);
        // The renderer gets plain pointers, so the mesh and the material stay owned by the caller.
        auto* renderer = object->AddComponent<Platform::MeshRenderer>();
        renderer->mesh = aMesh;
        renderer->material = aMaterial;
        return renderer;
    }

    Platform::World world;
    Platform::Camera* camera = nullptr;
    std::shared_ptr<Platform::Mesh> box;
    std::shared_ptr<Platform::Mesh> ball;
    Platform::Material lit;
    Platform::Material other;
    Platform::Material glass;
    Platform::RenderQueue queue;
};
