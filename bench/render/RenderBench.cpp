// The renderer on the offscreen GL context (Mesa's llvmpipe here, so "GPU" work runs on the CPU).
//
// 1. The ground mask at 1024 x 1024: the upload after painting a 16 x 16 block (only that block
//    travels) against the upload of the whole mask, in the same run, each until the GPU has it.
//    Target: the block costs at most a tenth of the whole.
// 2. A level-sized scene: 2 000 grass blades (400 fields of 5, each blade its own renderer with a
//    "_VertexOffset" override), 100 lit meshes of 4 kinds, 3 particle systems and the ground, at
//    the phone's 414 x 896. Reported: CPU time per frame to build and submit it, the whole frame
//    until the GPU is done, the render queue alone, and draw calls per frame. Target: at most 60
//    draws per frame.

#include "platform/log/EngineLog.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlGlBackend.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;

namespace
{
std::unique_ptr<SdlGlBackend> MakeBackend(int aWidth, int aHeight)
{
    WindowSettings settings;
    settings.offscreen = true;
    settings.width = aWidth;
    settings.height = aHeight;
    std::string error;
    auto backend = SdlGlBackend::Create(settings, error);
    if (backend == nullptr)
        std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return backend;
}

// [1] Mask uploads.

void MaskUpload(benchmark::State& aState, bool aWhole)
{
    auto backend = MakeBackend(64, 64);
    if (backend == nullptr)
    {
        aState.SkipWithError("no offscreen GL context");
        return;
    }
    Renderer& renderer = backend->GetRenderer();
    Texture mask(1024, 1024);
    renderer.Upload(mask); // the first upload makes the GPU texture, outside the timing
    renderer.Finish();
    int step = 0;
    std::size_t texels = 0;
    for (auto _ : aState)
    {
        // Paint as the ground painter does: texels in place, then the changed rectangle.
        const int x = (step * 37) % (1024 - 16);
        const int y = (step * 53) % (1024 - 16);
        ++step;
        for (int row = y; row < y + 16; ++row)
            for (int column = x; column < x + 16; ++column)
                mask.Pixels()[(static_cast<std::size_t>(row) * 1024 + column) * 4] ^= 0xFF;
        if (aWhole)
            mask.MarkAllDirty();
        else
            mask.MarkDirty({x, y, 16, 16});
        const auto start = std::chrono::steady_clock::now();
        texels += renderer.Upload(mask);
        renderer.Finish();
        const auto end = std::chrono::steady_clock::now();
        aState.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    aState.counters["texels"] =
        benchmark::Counter(static_cast<double>(texels), benchmark::Counter::kAvgIterations);
}

void BM_MaskUploadBlock(benchmark::State& aState)
{
    MaskUpload(aState, false);
}
void BM_MaskUploadWhole(benchmark::State& aState)
{
    MaskUpload(aState, true);
}

// [2] A level-sized scene.

struct LevelScene
{
    World world;
    std::vector<std::shared_ptr<Mesh>> meshes;
    Material lit;
    Material grass;
    Material groundMaterial;
    Material water;
    Texture mask{512, 512};
    Camera* camera = nullptr;

    LevelScene()
    {
        lit.shader = MaterialShader::Lit;
        grass.shader = MaterialShader::Grass;
        grass.doubleSided = true;
        groundMaterial.shader = MaterialShader::Ground;
        water.shader = MaterialShader::Particle;
        water.blendMode = BlendMode::Alpha;

        SceneObject* cameraObject = world.CreateObject("Camera");
        cameraObject->GetTransform().SetPosition({0, 14, -12});
        cameraObject->GetTransform().LookAt({0, 0, 4});
        camera = cameraObject->AddComponent<Camera>();
        world.CreateObject("Sun")->AddComponent<DirectionalLight>()->GetTransform().SetEulerAngles(
            {50, 35, 0});

        meshes.push_back(MeshBuilder().AddPlane(64, 64, 16, 16).Build());
        auto* ground = Place("Ground", meshes.back().get(), &groundMaterial, Vector3(0));
        MaterialPropertyBlock groundBlock;
        groundBlock.SetTexture(ShaderProperty::MaskTex(), &mask);
        ground->SetPropertyBlock(groundBlock);

        meshes.push_back(MeshBuilder().SetFlat(true).SetPose({0, 0.28f, 0}).AddCone(0.05f, 0.56f, 3).Build());
        const Mesh* blade = meshes.back().get();
        // Fields spread over what the camera sees, as grass grows over painted ground.
        for (int field = 0; field < 400; ++field)
        {
            SceneObject* fieldObject = world.CreateObject("GrassField");
            fieldObject->GetTransform().SetPosition(
                {static_cast<float>(field % 20) * 0.5f - 5, 0, static_cast<float>(field / 20) * 0.8f - 4});
            for (int b = 0; b < 5; ++b)
            {
                auto* renderer =
                    Place("Grass", blade, &grass, {0.1f * static_cast<float>(b) - 0.2f, 0, 0}, fieldObject);
                MaterialPropertyBlock block;
                block.SetVector(ShaderProperty::VertexOffset(), {0, -0.05f * static_cast<float>(b), 0, 0});
                renderer->SetPropertyBlock(block);
            }
        }

        meshes.push_back(MeshBuilder().AddBox(Vector3(1)).Build());
        meshes.push_back(MeshBuilder().AddSphere(0.5f).Build());
        meshes.push_back(MeshBuilder().SetFlat(true).AddCone(0.6f, 1.5f, 7).Build());
        meshes.push_back(MeshBuilder().AddCapsule(0.3f, 1.2f).Build());
        for (int i = 0; i < 100; ++i)
        {
            auto* renderer =
                Place("Prop", meshes[2 + static_cast<std::size_t>(i % 4)].get(), &lit,
                      {static_cast<float>(i % 10) * 1.1f - 5, 0.5f, static_cast<float>(i / 10) * 1.6f - 3});
            renderer->blobShadow = true;
        }

        for (int i = 0; i < 3; ++i)
        {
            SceneObject* effect = world.CreateObject("Effect");
            effect->GetTransform().SetPosition({static_cast<float>(i) * 3 - 3, 1, 2});
            effect->GetTransform().SetEulerAngles({-60, 0, 0});
            auto* system = effect->AddComponent<ParticleSystem>();
            system->material = &water;
            system->randomSeed = i + 1;
            system->rateOverTime = 200;
            system->startLifetime = {0.8f, 1.0f};
            system->startSpeed = {4, 6};
            system->startSize = {0.1f, 0.3f};
            system->gravityModifier = 1;
            for (int step = 0; step < 60; ++step)
                system->Simulate(1.0f / 60.0f);
        }
    }

    MeshRenderer* Place(const char* aName, const Mesh* aMesh, const Material* aMaterial,
                        const Vector3& aPosition, SceneObject* aParent = nullptr)
    {
        SceneObject* object = world.CreateObject(aName, aParent);
        object->GetTransform().SetLocalPosition(aPosition);
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = aMesh;
        renderer->material = aMaterial;
        return renderer;
    }
};

void LevelFrame(benchmark::State& aState, bool aUntilDone)
{
    auto backend = MakeBackend(414, 896);
    if (backend == nullptr)
    {
        aState.SkipWithError("no offscreen GL context");
        return;
    }
    Renderer& renderer = backend->GetRenderer();
    LevelScene scene;
    renderer.Render(scene.world, nullptr); // uploads, outside the timing
    renderer.Finish();
    std::size_t draws = 0, meshes = 0;
    for (auto _ : aState)
    {
        const auto start = std::chrono::steady_clock::now();
        renderer.Render(scene.world, nullptr);
        if (aUntilDone)
            renderer.Finish();
        const auto end = std::chrono::steady_clock::now();
        aState.SetIterationTime(std::chrono::duration<double>(end - start).count());
        draws += renderer.Stats().drawCalls;
        meshes += renderer.Stats().meshesDrawn;
        // Keep the GPU from falling behind by more than a frame between submission timings.
        if (!aUntilDone)
            renderer.Finish();
    }
    aState.counters["draws/frame"] =
        benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
    aState.counters["meshes/frame"] =
        benchmark::Counter(static_cast<double>(meshes), benchmark::Counter::kAvgIterations);
}

void BM_LevelFrameCpu(benchmark::State& aState)
{
    LevelFrame(aState, false);
}
void BM_LevelFrameUntilDone(benchmark::State& aState)
{
    LevelFrame(aState, true);
}

void BM_LevelRenderQueue(benchmark::State& aState)
{
    LevelScene scene;
    RenderQueue queue;
    for (auto _ : aState)
    {
        queue.Build(*scene.camera, scene.world);
        benchmark::DoNotOptimize(queue.Instances().data());
    }
    aState.counters["draws/frame"] = static_cast<double>(queue.DrawCount());
}

// Repeated, and compared by their fastest repetition: the machine is shared, and other load
// only ever slows a run down.
BENCHMARK(BM_MaskUploadBlock)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_MaskUploadWhole)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_LevelFrameCpu)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_LevelFrameUntilDone)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_LevelRenderQueue)->Unit(benchmark::kMicrosecond)->Repetitions(3);

/// Prints the results as usual and keeps each benchmark's fastest repetition and its counters.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> times; // real time per iteration, in the benchmark's unit
    std::map<std::string, double> draws;
    void ReportRuns(const std::vector<Run>& aRuns) override
    {
        ConsoleReporter::ReportRuns(aRuns);
        for (const Run& run : aRuns)
        {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.run_name.function_name;
            const double time = run.GetAdjustedRealTime();
            auto [entry, added] = times.emplace(name, time);
            if (!added)
                entry->second = std::min(entry->second, time);
            const auto counter = run.counters.find("draws/frame");
            if (counter != run.counters.end())
                draws[name] = counter->second;
        }
    }
};
} // namespace

int main(int argc, char** argv)
{
    EngineLog::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto find = [&](const char* aName)
    {
        const auto found = reporter.times.find(aName);
        return found != reporter.times.end() ? found->second : -1.0;
    };
    const double block = find("BM_MaskUploadBlock");
    const double whole = find("BM_MaskUploadWhole");
    if (block > 0 && whole > 0)
        std::printf("Mask 1024: block upload / whole upload = %.4f (%.2f us / %.1f us; target <= 0.1): %s\n",
                    block / whole, block, whole, block / whole <= 0.1 ? "met" : "MISSED");
    const auto frame = reporter.draws.find("BM_LevelFrameCpu");
    if (frame != reporter.draws.end())
        std::printf(
            "Level scene: %.0f draws per frame (target <= 60): %s; CPU %.2f ms per frame, %.2f ms until "
            "the GPU is done, render queue %.0f us\n",
            frame->second, frame->second <= 60 ? "met" : "MISSED", find("BM_LevelFrameCpu"),
            find("BM_LevelFrameUntilDone"), find("BM_LevelRenderQueue"));
    return 0;
}
