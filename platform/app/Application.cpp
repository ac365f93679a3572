#include "platform/app/Application.h"

namespace Platform
{
// Defined here, so only this file needs the version the build passes in.
const char* Application::Version()
{
    return VERDALUNE_APP_VERSION;
}
} // namespace Platform
