/*
 * Replaces the default ending of the process on SIGINT and SIGTERM with a note of the signal's
 * number, which the program polls through Received.
 */
#include "platform/app/StopSignals.h"

#include <csignal>

namespace Platform
{
namespace
{
// The handler can interrupt the program between two instructions; volatile sig_atomic_t is a type
// it may write.
volatile std::sig_atomic_t gReceived = 0;

extern "C" void NoteSignal(int aSignal)
{
    gReceived = aSignal;
}
} // namespace

void StopSignals::Install()
{
    struct sigaction action = {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignals::Received()
{
    return gReceived;
}

const char* StopSignals::Name(int aSignal)
{
    switch (aSignal)
    {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    default:
        return "a signal";
    }
}

void StopSignals::Reset()
{
    gReceived = 0;
}
} // namespace Platform
