#include "platform/render/SdlAppEvents.h"

#include "platform/app/AppPause.h"

#include <SDL.h>

namespace Platform
{
bool SdlAppEvents::Handle(const void* aSdlEvent)
{
    if (aSdlEvent == nullptr)
        return false;
    const SDL_Event& event = *static_cast<const SDL_Event*>(aSdlEvent);
    switch (event.type)
    {
    // A phone may stop the process soon after: the listeners save at once. (On Android these come
    // through SDL's event queue only once the frame pumps it.)
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        AppPause::Set(AppPause::Reason::Background, true);
        return true;
    case SDL_APP_DIDENTERFOREGROUND:
        AppPause::Set(AppPause::Reason::Background, false);
        return true;
    case SDL_WINDOWEVENT:
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            AppPause::Set(AppPause::Reason::Minimized, true);
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            AppPause::Set(AppPause::Reason::Minimized, false);
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            AppPause::Set(AppPause::Reason::FocusLost, true);
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            AppPause::Set(AppPause::Reason::FocusLost, false);
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}
} // namespace Platform
