// The analytics sender's cost per frame (AnalyticsSender::Poll and HttpClient::Poll, as the frame
// hook runs them) while a real collector on 127.0.0.1 answers 200, answers 500, hangs, or cuts the
// connection mid-answer, with the outbox file always holding events. Baseline, measured in the same
// run: the same frame without an endpoint (nothing in flight, nothing posted).
// Target: no frame over 1 ms in any behaviour; the median is also reported against the baseline.
//
// Each iteration is one frame; frames are 1 ms apart (the sleep is outside the timing) so the
// sockets move between polls as they would between real frames.

#include "CollectorServer.h"

#include "bench/common/RatioReporter.h"

#include "platform/analytics/AnalyticsTransport.h"
#include "platform/log/EngineLog.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

using Behaviour = CollectorServer::Behaviour;
using Clock = std::chrono::steady_clock;

namespace
{
constexpr int FrameCount = 3000;
constexpr int BacklogEvents = 500;
constexpr double TargetMicroseconds = 1000.0;

// The behaviour index used as the benchmark argument; -1 is the no-endpoint baseline.
constexpr int NoEndpoint = -1;

const char* BehaviourName(int aBehaviour)
{
    static const char* names[] = {"ok", "500", "hang", "close mid-answer"};
    return aBehaviour == NoEndpoint ? "no endpoint" : names[aBehaviour];
}

struct FrameFigures
{
    double median = 0, p99 = 0, max = 0;
    int overTarget = 0;
};
std::map<int, FrameFigures> figures;

void Backlog(Platform::AnalyticsTransport& aTransport, int aCount)
{
    for (int i = 0; i < aCount; ++i)
        aTransport.Enqueue("bench", "event", "{\"level\":\"Level01\",\"i\":" + std::to_string(i) + "}");
    aTransport.Commit();
}

void BM_SenderFrame(benchmark::State& aState)
{
    const int behaviour = static_cast<int>(aState.range(0));
    Platform::EngineLog::SetConsoleEnabled(false);
    const auto folder = std::filesystem::temp_directory_path() /
                        ("verdalune-senderbench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    {
        CollectorServer collector;
        collector.SetScript([behaviour](int) { return static_cast<Behaviour>(std::max(behaviour, 0)); });

        Platform::AnalyticsTransport transport;
        Platform::AnalyticsTransport::Settings settings;
        settings.outboxPath = (folder / "analytics.sqlite3").string();
        settings.maxRecords = 10000;
        settings.sender.endpoint = behaviour == NoEndpoint ? std::string() : collector.Url();
        settings.sender.batchSize = 50;
        // Short delays and timeout so that many failures, retries and time-outs fall in the run.
        settings.sender.retryBaseSeconds = 0.02;
        settings.sender.retryCapSeconds = 0.1;
        settings.sender.timeoutMs = 300;
        transport.Start(settings);
        transport.SetApiKey("bench-key");
        Backlog(transport, BacklogEvents);

        std::vector<double> samples;
        samples.reserve(FrameCount);
        for (auto _ : aState)
        {
            const auto start = Clock::now();
            transport.Sender().Poll();
            transport.Http().Poll();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            aState.SetIterationTime(seconds);
            samples.push_back(seconds * 1e6);
            // The outbox keeps holding events even while the collector takes them.
            if (transport.Outbox().Count() < 2 * static_cast<std::int64_t>(settings.sender.batchSize))
                Backlog(transport, BacklogEvents);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }

        std::sort(samples.begin(), samples.end());
        FrameFigures result;
        result.median = samples[samples.size() / 2];
        result.p99 = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
        result.max = samples.back();
        result.overTarget = static_cast<int>(
            samples.end() - std::upper_bound(samples.begin(), samples.end(), TargetMicroseconds));
        figures[behaviour] = result;

        aState.SetLabel(BehaviourName(behaviour));
        aState.counters["median_us"] = result.median;
        aState.counters["p99_us"] = result.p99;
        aState.counters["max_us"] = result.max;
        aState.counters["frames_over_1ms"] = result.overTarget;
        aState.counters["requests"] = collector.Requests();
        aState.counters["sent"] = static_cast<double>(transport.Sender().SentCount());
        aState.counters["failed_posts"] = static_cast<double>(transport.Sender().FailedPosts());
        transport.Stop();
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_SenderFrame)
    ->Arg(NoEndpoint)
    ->Arg(static_cast<int>(Behaviour::Ok))
    ->Arg(static_cast<int>(Behaviour::ServerError))
    ->Arg(static_cast<int>(Behaviour::Hang))
    ->Arg(static_cast<int>(Behaviour::CloseMidAnswer))
    ->Iterations(FrameCount)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto baseline = figures.find(NoEndpoint);
    if (baseline == figures.end() || figures.size() < 5)
    {
        std::printf("ratios: not all benchmarks ran (use no filter to check the targets)\n");
        return 0;
    }
    for (const auto& [behaviour, result] : figures)
    {
        if (behaviour == NoEndpoint)
            continue;
        std::printf("%-16s median %.1f us (%.1fx no endpoint), p99 %.1f us, max %.1f us, "
                    "frames over 1 ms: %d (target 0): %s\n",
                    BehaviourName(behaviour), result.median, result.median / baseline->second.median,
                    result.p99, result.max, result.overTarget, result.overTarget == 0 ? "met" : "MISSED");
    }
    return 0;
}
