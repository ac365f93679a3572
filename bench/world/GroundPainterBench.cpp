// GroundPainter.Draw over 10 000 clustered pending requests (2 × 2 brush blocks along a winding
// path) on 512² and 1024² masks, against one memcpy of the whole mask measured in the same run.
// Targets: at 1024² a pass costs at most 25 % of the memcpy, and the 512² pass is within 1.2× of
// the 1024² one (the cost follows the requests, not the mask). Warm passes allocate nothing.
//
// Each timed pass works the same 10 000 requests at the 60 fps step. Between passes, outside the
// timing, the path's texels are turned dry again often enough that none completes, so every pass
// sees all the requests pending.

#include "tests/common/CountingAllocator.h"

#include "bench/common/RatioReporter.h"

#include "game/world/painting/GroundPainter.h"
#include "game/world/painting/RectBrush.h"
#include "platform/log/EngineLog.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace Verdalune;

namespace
{
constexpr int RequestCount = 10000;
constexpr int ShotCount = RequestCount / 4; // 2 × 2 blocks

struct PainterSetup
{
    Platform::World world;
    GroundPainter* painter = nullptr;
    int passesBeforeReset = 1;
    int mostPerTexel = 1;
    int rowMin = 0, rowMax = 0, columnMin = 0, columnMax = 0;

    explicit PainterSetup(int aResolution)
    {
        Platform::EngineLog::SetConsoleEnabled(false);
        auto object = Platform::SceneObject::CreateDetached("Ground");
        painter = object->AddComponent<GroundPainter>();
        painter->textureResolution = aResolution;
        world.Adopt(std::move(object));

        // A winding, self-crossing path over the middle 180 × 180 texels, advancing about a texel per
        // shot, so that each texel lies under a few to a dozen requests as under a real walk.
        auto brushObject = Platform::SceneObject::CreateDetached("Brush");
        auto* brush = brushObject->AddComponent<RectBrush>();
        const float step = painter->UvPixelStep();
        std::map<int, int> coverage;
        for (int shot = 0; shot < ShotCount; ++shot)
        {
            const float t = static_cast<float>(shot) / static_cast<float>(ShotCount);
            const float px = 90.0f * std::cos(3.0f * 6.2831853f * t);
            const float py = 90.0f * std::sin(2.0f * 6.2831853f * t);
            const Platform::Vector2 uv(0.5f + px * step, 0.5f + py * step);
            brush->Paint(*painter, nullptr, uv);
            const int cx = static_cast<int>(uv.x * static_cast<float>(aResolution));
            const int cy = static_cast<int>(uv.y * static_cast<float>(aResolution));
            for (int r = -1; r <= 0; ++r)
                for (int c = -1; c <= 0; ++c)
                    ++coverage[(cx + c) + aResolution * (cy + r)];
        }
        // Passes allowed before the most covered texel could reach full.
        for (const auto& [pixel, count] : coverage)
            mostPerTexel = std::max(mostPerTexel, count);
        const int perPass = GroundPainter::StepFor(painter->paintSpeed, 1.0f / 60.0f) * mostPerTexel;
        passesBeforeReset = std::max(1, 254 / std::max(perPass, 1));
        columnMin = rowMin = aResolution / 2 - 96;
        columnMax = rowMax = aResolution / 2 + 96;
    }

    void Dry()
    {
        Platform::Texture& mask = *painter->Mask();
        for (int y = rowMin; y <= rowMax; ++y)
            std::memset(mask.Pixels() +
                            (static_cast<std::size_t>(y) * static_cast<std::size_t>(mask.Width()) +
                             static_cast<std::size_t>(columnMin)) *
                                4,
                        0, static_cast<std::size_t>(columnMax - columnMin + 1) * 4);
    }
};

void BM_GroundPainterDraw(benchmark::State& aState)
{
    PainterSetup setup(static_cast<int>(aState.range(0)));
    Platform::Time::BeginFrame(1.0f / 60.0f);
    if (setup.painter->PendingCount() != static_cast<std::size_t>(RequestCount))
    {
        aState.SkipWithError("the path did not make 10 000 requests");
        return;
    }
    setup.painter->Draw(); // warm
    setup.Dry();
    int passes = 0;
    long allocations = 0;
    std::size_t worked = 0;
    for (auto _ : aState)
    {
        if (++passes == setup.passesBeforeReset)
        {
            setup.Dry();
            passes = 0;
        }
        const long before = CountingAllocator::allocations;
        const auto start = std::chrono::steady_clock::now();
        setup.painter->Draw();
        const auto end = std::chrono::steady_clock::now();
        allocations += CountingAllocator::allocations - before;
        worked += setup.painter->PendingCount();
        aState.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    if (worked != static_cast<std::size_t>(RequestCount) * static_cast<std::size_t>(aState.iterations()))
        aState.SkipWithError("a request finished during the measured passes");
    aState.counters["most_requests_per_texel"] = setup.mostPerTexel;
    aState.counters["allocations_per_pass"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    aState.counters["passes_between_resets"] = setup.passesBeforeReset;
}

void BM_MaskMemcpy(benchmark::State& aState)
{
    const auto side = static_cast<std::size_t>(aState.range(0));
    std::vector<std::uint8_t> source(side * side * 4, 1), target(side * side * 4, 0);
    for (auto _ : aState)
    {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::ClobberMemory();
        const auto end = std::chrono::steady_clock::now();
        aState.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    benchmark::DoNotOptimize(target.data());
}

// Repeated, and compared by their fastest repetition: the machine is shared, and other load only
// ever slows a run down.
BENCHMARK(BM_GroundPainterDraw)
    ->Arg(512)
    ->Arg(1024)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);
BENCHMARK(BM_MaskMemcpy)->Arg(512)->Arg(1024)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double draw512 = reporter.Find("BM_GroundPainterDraw/512");
    const double draw1024 = reporter.Find("BM_GroundPainterDraw/1024");
    const double copy1024 = reporter.Find("BM_MaskMemcpy/1024");
    if (draw512 <= 0 || draw1024 <= 0 || copy1024 <= 0)
    {
        std::printf("ratios: not all benchmarks ran (use no filter to check the targets)\n");
        return 0;
    }
    const double passShare = draw1024 / copy1024;
    const double sizeRatio = draw512 / draw1024;
    std::printf("Draw 1024 / memcpy 1024 = %.3f (target < 0.2): %s\n", passShare,
                passShare < 0.2 ? "met" : "MISSED");
    std::printf("Draw 512 / Draw 1024    = %.3f (target <= 1.2): %s\n", sizeRatio,
                sizeRatio <= 1.2 ? "met" : "MISSED");
    return 0;
}
