#pragma once

#include "platform/scene/Ref.h"

#include "framework/core/ISystem.h"
#include "framework/inject/InjectAttribute.h"
#include "game/ui/kit/IController.h"
#include "platform/math/Math.h"
#include "platform/ui/UiRoot.h"

#include <functional>

namespace Verdalune
{
class TouchStickView;

/// Owns the touch stick's view (under the UI root, neither anchored nor hidden) and forwards to it.
/// Without a view (a missing template) every read gives the resting values and calls do nothing.
class TouchStickController : public Korvane::ISystem, public IController
{
public:
    Platform::UiRoot* uiRoot = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<TouchStickController>& aTable)
    {
        aTable.Field(&TouchStickController::uiRoot);
    }

    static constexpr const char* ViewPath = "UI/TouchStickView/TouchStickView";

    Platform::Vector2 Direction() const;
    float Angle() const;
    float Force() const;
    bool IsTouched() const;
    float StickOffset() const;
    TouchStickController* SetStickOffset(float aOffset);

    TouchStickController* SetEnable(bool aEnable);
    TouchStickController* SetVisible(bool aVisible);
    TouchStickController* Reset();
    TouchStickController* OnTouch(std::function<void()> aCallback);
    TouchStickController* OnRelease(std::function<void()> aCallback);

    void Show() override;
    void Hide() override;
    void AddedToEngine() override;
    void RemovedFromEngine() override;

    TouchStickView* View() const { return _view; }

private:
    Platform::Ref<TouchStickView> _view;
};
} // namespace Verdalune
