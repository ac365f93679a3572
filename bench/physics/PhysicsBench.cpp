// A level's physics load per frame: the paint and checker rays against the ground among
// obstacles, and the fixed step with its trigger volumes around one walking character.
// Each benchmark reports microseconds per frame (Time) and, as "vs_naive", its ratio to a
// brute-force reference that answers the same queries with closed-form tests (capsules taken as
// boxes), measured in the same run.

#include "platform/log/EngineLog.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

using namespace Platform;

namespace
{
constexpr int RaysPerFrame = 256;
constexpr int Obstacles = 50;
constexpr int TriggerVolumes = 100;
constexpr float HalfSize = 64;

struct Aabb
{
    Vector3 min;
    Vector3 max;
};

struct Level
{
    World world;
    PhysicsWorld physics{world};
    CharacterController* player = nullptr;
    std::vector<Vector3> rayOrigins;
    std::vector<Aabb> obstacleBoxes; // for the reference
    std::vector<Aabb> triggerBoxes;
    std::array<RaycastHit, 8> hits;
    int frame = 0;

    Level()
    {
        Random::Seed(7);
        SceneObject* ground = world.CreateObject("Ground");
        ground->AddComponent<MeshCollider>()->SetMesh(CollisionMesh::GroundPlane(HalfSize, 32));
        for (int i = 0; i < Obstacles; ++i)
        {
            const Vector3 at(Random::Range(-60, 60), 0, Random::Range(-60, 60));
            SceneObject* object = world.CreateObject("Obstacle");
            if (i % 2 == 0)
            {
                const Vector3 size(Random::Range(0.5f, 3), Random::Range(0.5f, 3), Random::Range(0.5f, 3));
                object->GetTransform().SetPosition(at + Vector3(0, size.y / 2, 0));
                object->AddComponent<BoxCollider>()->size = size;
                obstacleBoxes.push_back(
                    {at - Vector3(size.x / 2, 0, size.z / 2), at + Vector3(size.x / 2, size.y, size.z / 2)});
            }
            else
            {
                auto* capsule = object->AddComponent<CapsuleCollider>();
                capsule->radius = Random::Range(0.3f, 1);
                capsule->height = Random::Range(2, 4);
                object->GetTransform().SetPosition(at + Vector3(0, capsule->height / 2, 0));
                const float r = capsule->radius;
                obstacleBoxes.push_back({at - Vector3(r, 0, r), at + Vector3(r, capsule->height, r)});
            }
        }
        for (int i = 0; i < TriggerVolumes; ++i)
        {
            const Vector3 at(Random::Range(-20, 20), 1, Random::Range(-20, 20));
            SceneObject* object = world.CreateObject("Zone");
            object->GetTransform().SetPosition(at);
            auto* box = object->AddComponent<BoxCollider>();
            box->size = {2, 2, 2};
            box->isTrigger = true;
            triggerBoxes.push_back({at - Vector3(1), at + Vector3(1)});
        }
        for (int i = 0; i < RaysPerFrame; ++i)
            rayOrigins.emplace_back(Random::Range(-60, 60), 10, Random::Range(-60, 60));
        SceneObject* hero = world.CreateObject("Player");
        hero->GetTransform().SetPosition({0, 1.1f, 0});
        player = hero->AddComponent<CharacterController>();
        physics.Step(0.02f); // a loaded level has stepped before it is played
    }

    std::size_t CastRays()
    {
        std::size_t total = 0;
        for (const Vector3& origin : rayOrigins)
            total += physics.Raycast(origin, {0, -1, 0}, 100, Layers::All, hits);
        return total;
    }

    void StepCharacter()
    {
        // A walk in a wide circle through the trigger field, pressed to the ground.
        const float t = static_cast<float>(frame++) * 0.02f;
        const Vector3 heading(std::cos(t * 0.3f), -5, std::sin(t * 0.3f));
        player->Move(glm::normalize(heading) * 10.0f * 0.02f);
        physics.Step(0.02f);
    }
};

Level& TheLevel()
{
    static Level* level = []
    {
        EngineLog::SetConsoleEnabled(false);
        return new Level();
    }();
    return *level;
}

// Brute force with closed-form tests: the plane, then every obstacle's box (capsules by their
// boxes), nearest first; the trigger pass tests the capsule's box against every volume.
bool RayBox(const Vector3& aOrigin, const Vector3& aDirection, const Aabb& aBox, float& aDistance)
{
    float near = 0, far = 100;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (std::abs(aDirection[axis]) < 1e-9f)
        {
            if (aOrigin[axis] < aBox.min[axis] || aOrigin[axis] > aBox.max[axis])
                return false;
            continue;
        }
        float a = (aBox.min[axis] - aOrigin[axis]) / aDirection[axis];
        float b = (aBox.max[axis] - aOrigin[axis]) / aDirection[axis];
        if (a > b)
            std::swap(a, b);
        near = std::max(near, a);
        far = std::min(far, b);
        if (near > far)
            return false;
    }
    aDistance = near;
    return true;
}

std::size_t NaiveRays(const Level& aLevel, std::vector<float>& aScratch)
{
    std::size_t total = 0;
    const Vector3 down(0, -1, 0);
    for (const Vector3& origin : aLevel.rayOrigins)
    {
        aScratch.clear();
        aScratch.push_back(origin.y); // the ground plane
        for (const Aabb& box : aLevel.obstacleBoxes)
        {
            float distance = 0;
            if (RayBox(origin, down, box, distance))
                aScratch.push_back(distance);
        }
        std::sort(aScratch.begin(), aScratch.end());
        total += std::min<std::size_t>(aScratch.size(), 8);
    }
    return total;
}

std::size_t NaiveTriggers(const Level& aLevel, const Vector3& aCentre)
{
    std::size_t inside = 0;
    const Aabb capsule{aCentre - Vector3(0.5f, 1, 0.5f), aCentre + Vector3(0.5f, 1, 0.5f)};
    for (const Aabb& box : aLevel.triggerBoxes)
        inside += capsule.min.x <= box.max.x && capsule.max.x >= box.min.x && capsule.min.y <= box.max.y &&
                  capsule.max.y >= box.min.y && capsule.min.z <= box.max.z && capsule.max.z >= box.min.z;
    return inside;
}

// Microseconds per frame of the reference, measured once per run.
template <class Work>
double MeasureMicroseconds(Work aWork)
{
    constexpr int Repeats = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Repeats; ++i)
        aWork();
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / Repeats;
}

double NaiveRaysMicroseconds()
{
    static const double value = []
    {
        std::vector<float> scratch;
        return MeasureMicroseconds([&] { benchmark::DoNotOptimize(NaiveRays(TheLevel(), scratch)); });
    }();
    return value;
}

double NaiveTriggersMicroseconds()
{
    static const double value = []
    {
        Vector3 centre(0, 1, 0);
        return MeasureMicroseconds(
            [&]
            {
                centre.x += 0.01f;
                benchmark::DoNotOptimize(NaiveTriggers(TheLevel(), centre));
            });
    }();
    return value;
}

// Runs aFrame once per iteration; the Time column is microseconds per frame, and "vs_naive"
// divides it by the reference's time for the same queries.
template <class Frame>
void RunFrames(benchmark::State& aState, double aReferenceMicroseconds, Frame aFrame)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : aState)
        aFrame();
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    const double perFrame =
        elapsed.count() / static_cast<double>(std::max<benchmark::IterationCount>(aState.iterations(), 1));
    aState.counters["naive_us"] = aReferenceMicroseconds;
    aState.counters["vs_naive"] = perFrame / aReferenceMicroseconds;
}

void BM_Rays256(benchmark::State& aState)
{
    Level& level = TheLevel();
    RunFrames(aState, NaiveRaysMicroseconds(), [&] { benchmark::DoNotOptimize(level.CastRays()); });
}

void BM_TriggerStep(benchmark::State& aState)
{
    Level& level = TheLevel();
    RunFrames(aState, NaiveTriggersMicroseconds(), [&] { level.StepCharacter(); });
}

void BM_Frame(benchmark::State& aState)
{
    Level& level = TheLevel();
    RunFrames(aState, NaiveRaysMicroseconds() + NaiveTriggersMicroseconds(),
              [&]
              {
                  level.StepCharacter();
                  benchmark::DoNotOptimize(level.CastRays());
              });
}

void BM_Naive_Rays256(benchmark::State& aState)
{
    Level& level = TheLevel();
    std::vector<float> scratch;
    for (auto _ : aState)
        benchmark::DoNotOptimize(NaiveRays(level, scratch));
}
} // namespace

BENCHMARK(BM_Naive_Rays256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rays256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
