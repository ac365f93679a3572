#include "platform/audio/AudioLibraryLog.h"

#include "platform/log/EngineLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

// The browser has no ALSA and no dlopen; its OpenAL prints nothing of its own.
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace Platform
{
#ifndef __EMSCRIPTEN__
namespace
{
// ALSA's error hook (snd_lib_error_handler_t). ALSA is reached through dlopen, the way OpenAL
// Soft reaches it, so the game links no ALSA and runs where there is none.
using AlsaErrorHandler = void (*)(const char* aFile, int aLine, const char* aFunction, int aError,
                                  const char* aFormat, ...);
using AlsaSetHandler = int (*)(AlsaErrorHandler aHandler);

// The format attribute tells the compiler that aFormat is ALSA's printf format, checked by it.
extern "C" __attribute__((format(printf, 5, 6))) void
AlsaToLog(const char* aFile, int aLine, const char* aFunction, int /*aError*/, const char* aFormat, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, aFormat);
    std::vsnprintf(text, sizeof(text), aFormat, arguments);
    va_end(arguments);
    EngineLog::Debug(std::string("ALSA: ") + (aFile != nullptr ? aFile : "?") + ":" + std::to_string(aLine) +
                     " (" + (aFunction != nullptr ? aFunction : "?") + ") " + text);
}

void RedirectAlsa()
{
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (alsa == nullptr)
        alsa = dlopen("libasound.so.2", RTLD_NOW);
    if (alsa == nullptr)
        return; // no ALSA here: nothing will print
    // The library stays loaded: OpenAL uses it, and the hook lives in it.
    if (auto setHandler = reinterpret_cast<AlsaSetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(AlsaToLog);
}
} // namespace
#endif

void AudioLibraryLog::Redirect()
{
#ifndef __EMSCRIPTEN__
    RedirectAlsa();
#endif
    // 0: OpenAL Soft prints nothing; its failures still reach us through its return values.
    if (EngineLog::MinimumSeverity() > LogSeverity::Debug)
        setenv("ALSOFT_LOGLEVEL", "0", 0);
}
} // namespace Platform
