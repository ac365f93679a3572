/*
 * Reports the parts a view's template left unset.
 */
#include "game/ui/kit/ScreenViews.h"

namespace Verdalune
{
bool ScreenViews::HasParts(std::string_view aPath, const std::vector<ViewPart>& aParts, std::string_view aTag)
{
    bool complete = true;
    // Goes on after the first gap, so one attempt names all missing parts. An empty list counts as
    // complete.
    for (const ViewPart& part : aParts)
        if (part.value == nullptr)
        {
            Korvane::A::Error("The view template `" + std::string(aPath) + "` lacks its `" + part.name +
                                  "`; the screen stays closed.",
                              aTag);
            complete = false;
        }
    return complete;
}
} // namespace Verdalune
