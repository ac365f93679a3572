// analytics_probe DATA_DIR ENDPOINT report|drain
// report: every frame queues one to four events and hands them to the outbox, prints
//         "C <session> <last seq>" once the outbox reports a later record stored, and lets the
//         sender post; runs until it is killed.
// drain:  queues nothing and runs the sender until the outbox is empty (exit 0) or 30 s passed.
#include "platform/analytics/AnalyticsTransport.h"
#include "platform/log/EngineLog.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: analytics_probe DATA_DIR ENDPOINT report|drain\n");
        return 2;
    }
    Platform::EngineLog::SetConsoleEnabled(false);
    Platform::AnalyticsTransport& transport = Platform::AnalyticsTransport::Current();
    Platform::AnalyticsTransport::Settings settings;
    settings.outboxPath = Platform::AnalyticsOutbox::PathInDataDir(argv[1]);
    settings.maxRecords = 1000000;
    settings.sender.endpoint = argv[2];
    settings.sender.batchSize = 20;
    settings.sender.retryBaseSeconds = 0.01;
    settings.sender.retryCapSeconds = 0.05;
    settings.sender.timeoutMs = 500;
    transport.Start(settings);
    const std::string mode = argv[3];
    const auto frame = std::chrono::microseconds(500);
    if (mode == "drain")
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end)
        {
            transport.Update();
            if (transport.Worker().Count() == 0 && !transport.Sender().IsSending())
                return 0;
            std::this_thread::sleep_for(frame);
        }
        return 1;
    }
    std::minstd_rand random(static_cast<unsigned>(getpid()));
    std::int64_t claimed = 0;
    for (int n = 0;; ++n)
    {
        const int count = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < count; ++i)
            transport.Enqueue("probe", "event", "{\"n\":" + std::to_string(n) + "}");
        transport.Update();
        const std::int64_t stored = transport.StoredSequence();
        if (stored > claimed)
        {
            claimed = stored;
            const std::string line = "C " + transport.SessionId() + " " + std::to_string(stored) + "\n";
            if (::write(1, line.data(), line.size()) < 0)
                return 1;
        }
        std::this_thread::sleep_for(frame);
    }
}
