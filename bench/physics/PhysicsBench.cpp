// A level's physics load per frame, at 1k, 10k and 30k obstacles on ground that grows with them
// (the same density everywhere): the paint and checker rays against the ground among obstacles
// and trigger volumes, and the fixed step of one walking character with its trigger checks.
// Each has a brute-force reference measured in the same run that does the same work: the same
// 256 rays against every shape (ground, boxes, capsules, trigger volumes and the character,
// exact closed-form tests, up to eight hits each, nearest first), and the same walk, pushed out
// of every obstacle it overlaps and tested against every trigger volume for new entries. The rays
// of both must report the same hits.
// Targets: the rays at 30k obstacles within 1.3x of the rays at 1k (the broad phase keeps
// queries flat), the trigger step likewise, and the engine's whole frame faster than the brute
// force at 10k and 30k (ratio < 1).

#include "bench/common/RatioReporter.h"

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
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;

namespace
{
constexpr int RaysPerFrame = 256;
constexpr int TriggerVolumes = 100;
constexpr int MaxHits = 8;
constexpr float RayLength = 100;
constexpr float Step = 0.02f;
constexpr int Counts[] = {1000, 10000, 30000};

struct Aabb
{
    Vector3 min;
    Vector3 max;
};

// An upright capsule: the segment between the centres of its caps, and its radius.
struct Upright
{
    Vector3 base; // centre of the lower cap
    float length; // between the caps' centres
    float radius;
};

// The squared distance between an upright segment and a box, in closed form.
float SegmentBoxDistance2(const Upright& aCapsule, const Aabb& aBox)
{
    const float dx = std::max({aBox.min.x - aCapsule.base.x, 0.0f, aCapsule.base.x - aBox.max.x});
    const float dz = std::max({aBox.min.z - aCapsule.base.z, 0.0f, aCapsule.base.z - aBox.max.z});
    const float top = aCapsule.base.y + aCapsule.length;
    const float dy = std::max({aBox.min.y - top, 0.0f, aCapsule.base.y - aBox.max.y});
    return dx * dx + dy * dy + dz * dz;
}

// Distance along a downward ray from aOrigin to an upright capsule, or a negative value.
float DownToCapsule(const Vector3& aOrigin, const Upright& aCapsule)
{
    const float dx = aOrigin.x - aCapsule.base.x;
    const float dz = aOrigin.z - aCapsule.base.z;
    const float d2 = dx * dx + dz * dz;
    if (d2 > aCapsule.radius * aCapsule.radius)
        return -1;
    const float top = aCapsule.base.y + aCapsule.length + std::sqrt(aCapsule.radius * aCapsule.radius - d2);
    return aOrigin.y - top;
}

// Distance along a downward ray from aOrigin to a box, or a negative value.
float DownToBox(const Vector3& aOrigin, const Aabb& aBox)
{
    if (aOrigin.x < aBox.min.x || aOrigin.x > aBox.max.x || aOrigin.z < aBox.min.z || aOrigin.z > aBox.max.z)
        return -1;
    return aOrigin.y - aBox.max.y;
}

struct Level
{
    World world;
    PhysicsWorld physics{world};
    CharacterController* player = nullptr;
    float halfSize = 0;
    std::vector<Vector3> rayOrigins;
    std::array<RaycastHit, MaxHits> hits;
    int frame = 0;

    // The reference's own copy of every shape, and its own walking character.
    std::vector<Aabb> boxes;
    std::vector<Upright> capsules;
    std::vector<Aabb> triggers;
    std::vector<bool> inside; // per trigger, as of the reference's last step
    Upright walker{};
    int referenceFrame = 0;
    std::vector<float> scratch;

    explicit Level(int aObstacles)
    {
        Random::Seed(7);
        // Fifty obstacles on 120 x 120 units, as in a real level, at every count.
        halfSize = 64 * std::sqrt(static_cast<float>(aObstacles) / 50.0f);
        const float spread = halfSize - 4;
        SceneObject* ground = world.CreateObject("Ground");
        ground->AddComponent<MeshCollider>()->SetMesh(CollisionMesh::GroundPlane(halfSize, 32));
        for (int i = 0; i < aObstacles; ++i)
        {
            const Vector3 at(Random::Range(-spread, spread), 0, Random::Range(-spread, spread));
            SceneObject* object = world.CreateObject("Obstacle");
            if (i % 2 == 0)
            {
                const Vector3 size(Random::Range(0.5f, 3), Random::Range(0.5f, 3), Random::Range(0.5f, 3));
                object->GetTransform().SetPosition(at + Vector3(0, size.y / 2, 0));
                object->AddComponent<BoxCollider>()->SetSize(size);
                boxes.push_back(
                    {at - Vector3(size.x / 2, 0, size.z / 2), at + Vector3(size.x / 2, size.y, size.z / 2)});
            }
            else
            {
                auto* capsule = object->AddComponent<CapsuleCollider>();
                capsule->SetRadius(Random::Range(0.3f, 1));
                capsule->SetHeight(Random::Range(2, 4));
                object->GetTransform().SetPosition(at + Vector3(0, capsule->Height() / 2, 0));
                const float r = capsule->Radius();
                capsules.push_back({at + Vector3(0, r, 0), capsule->Height() - 2 * r, r});
            }
        }
        for (int i = 0; i < TriggerVolumes; ++i)
        {
            const Vector3 at(Random::Range(-20, 20), 1, Random::Range(-20, 20));
            SceneObject* object = world.CreateObject("Zone");
            object->GetTransform().SetPosition(at);
            auto* box = object->AddComponent<BoxCollider>();
            box->SetSize({2, 2, 2});
            box->isTrigger = true;
            triggers.push_back({at - Vector3(1), at + Vector3(1)});
        }
        inside.assign(triggers.size(), false);
        for (int i = 0; i < RaysPerFrame; ++i)
            rayOrigins.emplace_back(Random::Range(-spread, spread), 10, Random::Range(-spread, spread));
        SceneObject* hero = world.CreateObject("Player");
        hero->GetTransform().SetPosition({0, 1.1f, 0});
        player = hero->AddComponent<CharacterController>();
        walker = {Vector3(0, 1.1f - 0.5f, 0), 1.0f, 0.5f};
        physics.Step(Step); // a loaded level has stepped before it is played
    }

    static Vector3 Heading(int aFrame)
    {
        // A walk in a wide circle through the trigger field, pressed to the ground.
        const float t = static_cast<float>(aFrame) * Step;
        return glm::normalize(Vector3(std::cos(t * 0.3f), -5, std::sin(t * 0.3f))) * 10.0f * Step;
    }

    std::size_t CastRays()
    {
        std::size_t total = 0;
        for (const Vector3& origin : rayOrigins)
            total += physics.Raycast(origin, {0, -1, 0}, RayLength, Layers::All, hits);
        return total;
    }

    void StepCharacter()
    {
        player->Move(Heading(frame++));
        physics.Step(Step);
    }

    std::size_t ReferenceRays()
    {
        // The character as the engine's rays see it now.
        const Vector3 centre = player->WorldCenter();
        const Upright hero{centre - Vector3(0, 0.5f, 0), 1.0f, 0.5f};
        std::size_t total = 0;
        for (const Vector3& origin : rayOrigins)
        {
            scratch.clear();
            if (std::abs(origin.x) <= halfSize && std::abs(origin.z) <= halfSize)
                scratch.push_back(origin.y); // the ground
            for (const Aabb& box : boxes)
                if (const float d = DownToBox(origin, box); d >= 0)
                    scratch.push_back(d);
            for (const Aabb& box : triggers)
                if (const float d = DownToBox(origin, box); d >= 0)
                    scratch.push_back(d);
            for (const Upright& capsule : capsules)
                if (const float d = DownToCapsule(origin, capsule); d >= 0)
                    scratch.push_back(d);
            if (const float d = DownToCapsule(origin, hero); d >= 0)
                scratch.push_back(d);
            const std::size_t kept = std::min<std::size_t>(scratch.size(), MaxHits);
            std::partial_sort(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(kept),
                              scratch.end());
            total += kept;
        }
        return total;
    }

    // The same walk: moved, pushed out of every obstacle it overlaps, kept on the ground, then
    // tested against every trigger volume; returns how many it entered.
    int ReferenceStep()
    {
        const Vector3 motion = Heading(referenceFrame++);
        walker.base += Vector3(motion.x, 0, motion.z);
        for (const Aabb& box : boxes)
        {
            const float d2 = SegmentBoxDistance2(walker, box);
            if (d2 >= walker.radius * walker.radius)
                continue;
            const Vector3 nearest(std::clamp(walker.base.x, box.min.x, box.max.x), 0,
                                  std::clamp(walker.base.z, box.min.z, box.max.z));
            Vector3 away(walker.base.x - nearest.x, 0, walker.base.z - nearest.z);
            const float length = glm::length(away);
            if (length > 1e-6f)
                walker.base += away * ((walker.radius - length) / length);
        }
        for (const Upright& capsule : capsules)
        {
            Vector3 away(walker.base.x - capsule.base.x, 0, walker.base.z - capsule.base.z);
            const float length = glm::length(away);
            const float reach = walker.radius + capsule.radius;
            if (length < reach && length > 1e-6f)
                walker.base += away * ((reach - length) / length);
        }
        walker.base.y = std::max(walker.base.y, walker.radius);
        int entered = 0;
        for (std::size_t i = 0; i < triggers.size(); ++i)
        {
            const bool now = SegmentBoxDistance2(walker, triggers[i]) < walker.radius * walker.radius;
            entered += now && !inside[i] ? 1 : 0;
            inside[i] = now;
        }
        return entered;
    }
};

Level& TheLevel(int aObstacles)
{
    static std::map<int, std::unique_ptr<Level>> levels;
    std::unique_ptr<Level>& level = levels[aObstacles];
    if (level == nullptr)
    {
        EngineLog::SetConsoleEnabled(false);
        level = std::make_unique<Level>(aObstacles);
    }
    return *level;
}

void BM_Rays(benchmark::State& aState)
{
    Level& level = TheLevel(static_cast<int>(aState.range(0)));
    std::size_t hits = 0;
    for (auto _ : aState)
        benchmark::DoNotOptimize(hits = level.CastRays());
    const std::size_t reference = level.ReferenceRays();
    aState.counters["hits"] = static_cast<double>(hits);
    if (hits != reference)
        aState.SkipWithError(
            ("the engine found " + std::to_string(hits) + " hits, the reference " + std::to_string(reference))
                .c_str());
}

void BM_ReferenceRays(benchmark::State& aState)
{
    Level& level = TheLevel(static_cast<int>(aState.range(0)));
    for (auto _ : aState)
        benchmark::DoNotOptimize(level.ReferenceRays());
}

void BM_TriggerStep(benchmark::State& aState)
{
    Level& level = TheLevel(static_cast<int>(aState.range(0)));
    for (auto _ : aState)
        level.StepCharacter();
}

void BM_ReferenceTriggerStep(benchmark::State& aState)
{
    Level& level = TheLevel(static_cast<int>(aState.range(0)));
    for (auto _ : aState)
        benchmark::DoNotOptimize(level.ReferenceStep());
}

void BM_Frame(benchmark::State& aState)
{
    Level& level = TheLevel(static_cast<int>(aState.range(0)));
    for (auto _ : aState)
    {
        level.StepCharacter();
        benchmark::DoNotOptimize(level.CastRays());
    }
}

void BM_ReferenceFrame(benchmark::State& aState)
{
    Level& level = TheLevel(static_cast<int>(aState.range(0)));
    for (auto _ : aState)
    {
        benchmark::DoNotOptimize(level.ReferenceStep());
        benchmark::DoNotOptimize(level.ReferenceRays());
    }
}

const char* Verdict(bool aMet)
{
    return aMet ? "met" : "MISSED";
}
} // namespace

#define SCALED(name)                                                                                         \
    BENCHMARK(name)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond)->Repetitions(3)
SCALED(BM_Rays);
SCALED(BM_ReferenceRays);
SCALED(BM_TriggerStep);
SCALED(BM_ReferenceTriggerStep);
SCALED(BM_Frame);
SCALED(BM_ReferenceFrame);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool complete = true;
    for (const char* name : {"BM_Rays", "BM_ReferenceRays", "BM_TriggerStep", "BM_ReferenceTriggerStep",
                             "BM_Frame", "BM_ReferenceFrame"})
        for (int count : Counts)
            complete = complete && reporter.Find(std::string(name) + "/" + std::to_string(count)) > 0;
    if (!complete)
    {
        std::printf("ratios: not all benchmarks ran (use no filter to check the targets)\n");
        return 0;
    }
    auto at = [&](const char* aName, int aCount)
    { return reporter.Find(std::string(aName) + "/" + std::to_string(aCount)) / 1000.0; };
    for (const char* part : {"Rays", "TriggerStep", "Frame"})
    {
        const std::string engine = std::string("BM_") + part;
        const std::string reference = std::string("BM_Reference") + part;
        std::printf("%-12s engine %9.1f %9.1f %9.1f us, reference %9.1f %9.1f %9.1f us at 1k/10k/30k;"
                    " engine / reference %.2f %.2f %.2f\n",
                    part, at(engine.c_str(), 1000), at(engine.c_str(), 10000), at(engine.c_str(), 30000),
                    at(reference.c_str(), 1000), at(reference.c_str(), 10000), at(reference.c_str(), 30000),
                    at(engine.c_str(), 1000) / at(reference.c_str(), 1000),
                    at(engine.c_str(), 10000) / at(reference.c_str(), 10000),
                    at(engine.c_str(), 30000) / at(reference.c_str(), 30000));
    }
    for (const char* part : {"BM_Rays", "BM_TriggerStep"})
    {
        const double growth = at(part, 30000) / at(part, 1000);
        std::printf("%s 30k / 1k obstacles = %.2f (target <= 1.3): %s\n", part + 3, growth,
                    Verdict(growth <= 1.3));
    }
    for (int count : {10000, 30000})
    {
        const double ratio = at("BM_Frame", count) / at("BM_ReferenceFrame", count);
        std::printf("engine frame / brute force at %dk = %.2f (target < 1): %s\n", count / 1000, ratio,
                    Verdict(ratio < 1));
    }
    return 0;
}
