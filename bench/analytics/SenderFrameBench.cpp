// The analytics transport's cost per frame (AnalyticsTransport::Update as the frame hook runs it:
// handing the frame's records to the outbox's worker, the sender, the HTTP client) while a real
// collector on 127.0.0.1 answers 200, answers 500, hangs, or cuts the connection mid-answer, with
// the outbox file always holding events and a few events reported every frame. Baseline, measured
// in the same run: the same frame without an endpoint (nothing in flight, nothing posted).
// Target: no frame over 1 ms in any behaviour; the median is also reported against the baseline.
// Beside the clock, each frame's CPU time on the frame thread is counted: on a loaded machine a
// frame may take long on the clock while its thread waits for a core.
//
// Each iteration is one frame; frames are 1 ms apart (the sleep is outside the timing) so the
// sockets move between polls as they would between real frames.

#include "CollectorServer.h"

#include "bench/common/RatioReporter.h"

#include "platform/analytics/AnalyticsTransport.h"
#include "platform/log/EngineLog.h"

#include <benchmark/benchmark.h>

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>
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
    // The same on the frame thread's CPU time.
    double cpuMax = 0;
    int cpuOverTarget = 0;
};
std::map<int, FrameFigures> figures;

// The frame thread's own CPU time: a frame that took long on the clock but not on the CPU was
// waiting for a core (or in the kernel's work for another thread), not working.
double ThreadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

std::set<pid_t> Threads()
{
    std::set<pid_t> threads;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        threads.insert(static_cast<pid_t>(std::stol(entry.path().filename().string())));
    return threads;
}

// The collector stands in for a server on another machine: its threads are kept off the frame
// thread's core, so that parsing a batch it was just sent does not preempt the frame that sent it.
// The outbox's worker is the game's own thread and keeps every core.
void KeepOffTheFrameCore(const std::set<pid_t>& aThreads)
{
    static const cpu_set_t all = []
    {
        cpu_set_t mask;
        CPU_ZERO(&mask);
        sched_getaffinity(0, sizeof mask, &mask);
        return mask;
    }();
    const int frameCore = sched_getcpu();
    cpu_set_t others = all;
    CPU_CLR(frameCore, &others);
    if (CPU_COUNT(&others) == 0)
        return; // one core: nothing to keep apart
    cpu_set_t frame;
    CPU_ZERO(&frame);
    CPU_SET(frameCore, &frame);
    sched_setaffinity(0, sizeof frame, &frame);
    for (const pid_t thread : aThreads)
        sched_setaffinity(thread, sizeof others, &others);
}

void Report(Platform::AnalyticsTransport& aTransport, int aCount)
{
    for (int i = 0; i < aCount; ++i)
        aTransport.Enqueue("bench", "event", "{\"level\":\"Level01\",\"i\":" + std::to_string(i) + "}");
}

void BM_SenderFrame(benchmark::State& aState)
{
    const int behaviour = static_cast<int>(aState.range(0));
    Platform::EngineLog::SetConsoleEnabled(false);
    const auto folder = std::filesystem::temp_directory_path() /
                        ("verdalune-senderbench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    {
        const std::set<pid_t> before = Threads();
        CollectorServer collector;
        std::set<pid_t> collectorThreads;
        for (const pid_t thread : Threads())
            if (before.count(thread) == 0)
                collectorThreads.insert(thread);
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
        KeepOffTheFrameCore(collectorThreads);
        Report(transport, BacklogEvents);
        transport.Flush();

        std::vector<double> samples;
        samples.reserve(FrameCount);
        std::vector<double> cpuSamples;
        cpuSamples.reserve(FrameCount);
        int frame = 0;
        for (auto _ : aState)
        {
            // Reporting builds the records (the game's cost, at the call); the frame stores them.
            // The outbox keeps holding events even while the collector takes them.
            if (transport.Worker().Count() < 2 * static_cast<std::int64_t>(settings.sender.batchSize))
                Report(transport, BacklogEvents);
            else if (++frame % 4 == 0)
                Report(transport, 2);
            const double cpuStart = ThreadCpuMicroseconds();
            const auto start = Clock::now();
            transport.Update();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            const double cpu = ThreadCpuMicroseconds() - cpuStart;
            aState.SetIterationTime(seconds);
            samples.push_back(seconds * 1e6);
            cpuSamples.push_back(cpu);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }

        std::sort(samples.begin(), samples.end());
        FrameFigures result;
        result.median = samples[samples.size() / 2];
        result.p99 = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
        result.max = samples.back();
        result.overTarget = static_cast<int>(
            samples.end() - std::upper_bound(samples.begin(), samples.end(), TargetMicroseconds));
        std::sort(cpuSamples.begin(), cpuSamples.end());
        result.cpuMax = cpuSamples.back();
        result.cpuOverTarget = static_cast<int>(
            cpuSamples.end() - std::upper_bound(cpuSamples.begin(), cpuSamples.end(), TargetMicroseconds));
        figures[behaviour] = result;

        aState.SetLabel(BehaviourName(behaviour));
        aState.counters["median_us"] = result.median;
        aState.counters["p99_us"] = result.p99;
        aState.counters["max_us"] = result.max;
        aState.counters["frames_over_1ms"] = result.overTarget;
        aState.counters["cpu_p99_us"] =
            cpuSamples[std::min(cpuSamples.size() - 1, cpuSamples.size() * 99 / 100)];
        aState.counters["cpu_max_us"] = result.cpuMax;
        aState.counters["cpu_frames_over_1ms"] = result.cpuOverTarget;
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
                    "frames over 1 ms: %d (target 0): %s; on the thread's CPU: max %.1f us, %d over 1 ms\n",
                    BehaviourName(behaviour), result.median, result.median / baseline->second.median,
                    result.p99, result.max, result.overTarget, result.overTarget == 0 ? "met" : "MISSED",
                    result.cpuMax, result.cpuOverTarget);
    }
    return 0;
}
