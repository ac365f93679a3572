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
        if (_entryScreen == controller)
            _entryScreen = nullptr;
        // Held until the list no longer names it.
        std::shared_ptr<Korvane::ISystem> removed = Remove(static_cast<Korvane::ISystem*>(controller));
    }

    const std::vector<IController*>& Controllers() const { return _controllers; }

    /// The screen that opens once a level is in: the lobby names itself when it is created, and
    /// the screens that change levels open it without depending on it. Null until then.
    IController* EntryScreen() const { return _entryScreen; }
    void SetEntryScreen(IController* aScreen) { _entryScreen = aScreen; }

private:
    std::vector<IController*> _controllers;
    IController* _entryScreen = nullptr;
};
} // namespace Verdalune
