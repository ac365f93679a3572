#pragma once

namespace Platform
{
/// Ctrl-C (SIGINT) and SIGTERM as a wish to stop: once installed, either signal is only noted,
/// and the frame loop ends after the frame that is running, so the run can report what it did.
class StopSignals
{
public:
    /// Takes over SIGINT and SIGTERM (before SDL starts, which then leaves them alone).
    static void Install();
    /// The signal received since Install, or 0.
    static int Received();
    /// "SIGINT", "SIGTERM", or the number.
    static const char* Name(int aSignal);
    /// Forgets a received signal (tests).
    static void Reset();
};
} // namespace Platform
