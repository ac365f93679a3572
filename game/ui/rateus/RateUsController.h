#pragma once

#include "framework/core/DelayedCall.h"
#include "framework/core/ISystem.h"
#include "framework/core/KorEvent.h"
#include "framework/inject/InjectAttribute.h"
#include "game/ui/kit/IController.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <memory>

namespace Platform
{
class UiRoot;
}

namespace Verdalune
{
class RateUsView;

/// The rate-us dialog. The maybe-later button appears 2.5 s after it opens; a rating with stars
/// plays the rating picture, is logged and closes the dialog 1.25 s later; a rating without a star
/// asks for one through the popup notification. No store page or system dialog is opened. The
/// one-shot callback runs 0.25 s after the dialog closes.
class RateUsController : public Korvane::ISystem, public IController
{
public:
    using CallbackDelegate = std::function<void()>;

    static constexpr const char* ViewPath = "UI/RateUsView/RateUsView";
    static constexpr float MaybeLaterDelay = 2.5f;
    static constexpr float RatedCloseDelay = 1.25f;
    static constexpr float CallbackDelay = 0.25f;
    static constexpr const char* NoStarText = "Tap on a star to rate us :)";

    Platform::UiRoot* uiRoot = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<RateUsController>& aTable)
    {
        aTable.Field(&RateUsController::uiRoot);
    }

    RateUsController* OnNext(CallbackDelegate aCallback);
    void Show() override;
    void Hide() override;

    void AddedToEngine() override;
    void RemovedFromEngine() override;

    RateUsView* View() const { return _view; }

private:
    void Subscribe(bool aSubscribe);
    void RateHandler(int aStars);
    void MaybeLaterHandler();
    static void KillCall(std::shared_ptr<Korvane::DelayedCall<>>& aCall);

    Platform::Ref<RateUsView> _view;
    bool _isHasHandlers = false;
    Korvane::KorEventHandle _rateHandle = 0;
    Korvane::KorEventHandle _maybeLaterHandle = 0;
    CallbackDelegate _nextCallback;
    std::shared_ptr<Korvane::DelayedCall<>> _maybeLaterCall;
    std::shared_ptr<Korvane::DelayedCall<>> _closeCall;
    std::shared_ptr<Korvane::DelayedCall<>> _nextCall;
};
} // namespace Verdalune
