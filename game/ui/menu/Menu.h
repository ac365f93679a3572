#pragma once

#include "framework/core/KorScenario.h"
#include "game/ui/kit/IController.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace Verdalune
{
/// The scenario of the screen controllers. Each controller is a system of this scenario at
/// priority 0 and a member of the controller list, in creation order.
class Menu : public Korvane::KorScenario
{
public:
    Menu() : KorScenario("Menu") {}

    /// Makes a T, lists it and adds it as a system (its AddedToEngine runs before this returns,
    /// unless the scenario is locked in a pass, when the scenario applies it after the pass).
    template <class T>
    T* Create()
    {
        static_assert(std::is_base_of_v<IController, T> && std::is_base_of_v<Korvane::ISystem, T>,
                      "A menu controller is an IController and a system");
        std::shared_ptr<T> controller = std::make_shared<T>();
        T* raw = controller.get();
        _controllers.push_back(raw);
        Add(std::move(controller), 0);
        return raw;
    }

    /// The first controller created that is a T, or null.
    template <class T>
    T* GetController() const
    {
        for (IController* controller : _controllers)
            if (T* typed = dynamic_cast<T*>(controller))
                return typed;
        return nullptr;
    }

    template <class T>
    bool ContainsController() const
    {
        return GetController<T>() != nullptr;
    }

    /// Removes the first T from the scenario (its RemovedFromEngine runs) and from the list.
    template <class T>
    void DestroyController()
    {
        T* controller = GetController<T>();
        if (controller == nullptr)
            return;
        std::erase(_controllers, static_cast<IController*>(controller));
        // Held until the list no longer names it.
        std::shared_ptr<Korvane::ISystem> removed = Remove(static_cast<Korvane::ISystem*>(controller));
    }

    const std::vector<IController*>& Controllers() const { return _controllers; }

private:
    std::vector<IController*> _controllers;
};
} // namespace Verdalune
