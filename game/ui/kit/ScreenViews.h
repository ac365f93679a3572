#pragma once

#include "framework/log/A.h"
#include "game/ui/kit/ObjectFactory.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
class Transform;
}

namespace Verdalune
{
/// A part that a view's template must set: its field name and what the template gave it.
struct ViewPart
{
    const char* name = "";
    const void* value = nullptr;
};

/// Makes the views of the screens. A screen whose template is missing, or leaves a part unset
/// that the screen's code relies on, gets no view: every such problem is an error naming the
/// template (and the part), the screen stays closed and the game plays on without it.
class ScreenViews
{
public:
    /// The view T of a new copy of the template at aPath under aParent, or null (errors logged
    /// under aTag, the copy destroyed). T may list its required parts in RequiredParts().
    template <class T>
    static T* Create(std::string_view aPath, Platform::Transform* aParent, std::string_view aTag)
    {
        Platform::SceneObject* copy = ObjectFactory::Instantiate(aPath, aParent);
        T* view = nullptr;
        if (copy != nullptr)
        {
            view = copy->GetComponent<T>();
            if (view == nullptr)
                view = copy->GetComponentInChildren<T>(true);
        }
        if (view == nullptr)
        {
            Korvane::A::Error("The view template `" + std::string(aPath) + "` is missing or has no " +
                                  std::string(T::StaticType().name) + "; the screen stays closed.",
                              aTag);
        }
        else if constexpr (requires { view->RequiredParts(); })
        {
            if (!HasParts(aPath, view->RequiredParts(), aTag))
                view = nullptr;
        }
        if (view == nullptr && copy != nullptr)
            Platform::World::Current().Destroy(*copy);
        return view;
    }

    /// Logs an error for every part without a value; true when none is missing.
    static bool HasParts(std::string_view aPath, const std::vector<ViewPart>& aParts, std::string_view aTag);
};
} // namespace Verdalune
