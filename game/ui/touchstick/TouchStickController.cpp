/*
 * Gives the rest of the game one place to read and steer the touch stick, by forwarding each call
 * to a view created when the system is added to the engine. The controller holds no stick state of
 * its own: touch, direction and force are read from the view at the moment of the call. Setters
 * return the controller so calls can be chained.
 */
#include "game/ui/touchstick/TouchStickController.h"

#include "framework/inject/KorInject.h"
#include "game/ui/kit/ObjectFactory.h"
#include "game/ui/touchstick/TouchStickView.h"
#include "platform/scene/World.h"
#include "platform/ui/UiRoot.h"

namespace Verdalune
{
Platform::Vector2 TouchStickController::Direction() const
{
    return _view != nullptr ? _view->Direction() : Platform::Vector2(0, 0);
}

float TouchStickController::Angle() const
{
    return _view != nullptr ? _view->Angle() : 0.0f;
}

float TouchStickController::Force() const
{
    // The force is the view's distance as a share of the stick radius, so a stick dragged halfway
    // to the rim gives 0.5.
    return _view != nullptr ? _view->Distance() : 0.0f;
}

bool TouchStickController::IsTouched() const
{
    return _view != nullptr && _view->IsTouched();
}

float TouchStickController::StickOffset() const
{
    return _view != nullptr ? _view->StickOffset() : 0.0f;
}

TouchStickController* TouchStickController::SetStickOffset(float aOffset)
{
    if (_view != nullptr)
        _view->SetStickOffset(aOffset);
    return this;
}

TouchStickController* TouchStickController::SetEnable(bool aEnable)
{
    if (_view != nullptr)
        _view->SetEnable(aEnable);
    return this;
}

TouchStickController* TouchStickController::SetVisible(bool aVisible)
{
    if (_view != nullptr)
        _view->SetVisible(aVisible);
    return this;
}

TouchStickController* TouchStickController::Reset()
{
    if (_view != nullptr)
        _view->Reset();
    return this;
}

TouchStickController* TouchStickController::OnTouch(std::function<void()> aCallback)
{
    // The callback is stored only in the view: set before AddedToEngine it is dropped, so it has
    // to be registered after the system is added.
    if (_view != nullptr)
        _view->OnTouch(std::move(aCallback));
    return this;
}

TouchStickController* TouchStickController::OnRelease(std::function<void()> aCallback)
{
    if (_view != nullptr)
        _view->OnRelease(std::move(aCallback));
    return this;
}

void TouchStickController::Show()
{
    if (_view != nullptr)
        _view->Show();
}

void TouchStickController::Hide()
{
    if (_view != nullptr)
        _view->Hide();
}

void TouchStickController::AddedToEngine()
{
    // uiRoot is filled by the injection and then used as the view's parent, so the order matters.
    Korvane::KorInject::Inject(this);
    _view = ObjectFactory::Create<TouchStickView>(ViewPath,
                                                  uiRoot != nullptr ? &uiRoot->GetTransform() : nullptr);
}

void TouchStickController::RemovedFromEngine()
{
    if (_view != nullptr)
        Platform::World::Current().Destroy(_view->Object());
    // Clearing the reference sends later reads and calls down the no-view paths above.
    _view = nullptr;
}
} // namespace Verdalune
