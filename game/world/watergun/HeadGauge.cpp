/*
 * Builds a two-sprite bar under the UI root and keeps it over the anchor's screen position. The
 * fill sprite is handed to fillView, which from then on writes the fill amount itself. The gauge
 * and the bar's HeadGaugeBar link point at each other, and teardown from either side clears both
 * references.
 */
#include "game/world/watergun/HeadGauge.h"

#include "game/world/watergun/FillView.h"
#include "game/world/watergun/HeadGaugeBar.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSprite.h"

PLATFORM_DEFINE_TYPE(Verdalune::HeadGauge, "HeadGauge", PLATFORM_FIELD(fillView), PLATFORM_FIELD(anchor),
                     PLATFORM_FIELD(width), PLATFORM_FIELD(height), PLATFORM_FIELD(backColor),
                     PLATFORM_FIELD(fillColor))

namespace Verdalune
{
void HeadGauge::Start()
{
    _root = Platform::UiRoot::Find();
    if (_root == nullptr || fillView == nullptr)
        return;
    Platform::World& world = Platform::World::Current();
    _bar = world.CreateObject(Object().Name() + " Gauge", &_root->Object());
    _bar->SetLayer(_root->Object().Layer());
    _link = _bar->AddComponent<HeadGaugeBar>();
    _link->owner = this;
    auto* back = _bar->AddComponent<Platform::UiSprite>();
    back->width = width;
    back->height = height;
    back->color = backColor;
    Platform::SceneObject* fillObject = world.CreateObject("Fill", _bar);
    fillObject->SetLayer(_root->Object().Layer());
    auto* fill = fillObject->AddComponent<Platform::UiSprite>();
    // The fill is 6 units smaller each way, so a 110 by 16 bar holds a 104 by 10 fill and the
    // backing shows around it.
    fill->width = width - 6;
    fill->height = height - 6;
    fill->depth = 1;
    fill->color = fillColor;
    fill->type = Platform::UiSpriteType::Filled;
    fill->fillDirection = Platform::UiFillDirection::Horizontal;
    // Starts from the view's current value, so the bar's first appearance matches it.
    fill->fillAmount = fillView->CurrentValue();
    fillView->sprFill = fill;
}

void HeadGauge::LateUpdate()
{
    if (_bar == nullptr || _root == nullptr || anchor == nullptr)
        return;
    const Platform::Camera* camera = Platform::Camera::Main();
    if (camera == nullptr)
        return;
    const Platform::Vector3 screen = camera->WorldToScreenPoint(anchor->GetTransform().Position());
    // A depth of zero or less means the anchor is not in front of the camera, where its projected
    // position would be meaningless.
    const bool visible = screen.z > 0;
    if (_bar->ActiveSelf() != visible)
        _bar->SetActive(visible);
    if (visible)
    {
        const Platform::Vector2 ui = _root->ScreenToUi({screen.x, screen.y});
        _bar->GetTransform().SetLocalPosition({ui.x, ui.y, 0});
    }
}

void HeadGauge::ForgetBar()
{
    // Detaches the sprite so that the view's Update stops writing to it.
    if (fillView != nullptr)
        fillView->sprFill = nullptr;
    _bar = nullptr;
    _link = nullptr;
    _root = nullptr;
}

void HeadGauge::OnDestroy()
{
    if (_link != nullptr)
    {
        // The owner is cleared before the bar is destroyed, so the bar's OnDestroy does not call
        // back into this gauge.
        _link->owner = nullptr;
        if (!_bar->IsDestroyed())
            Platform::World::Current().Destroy(*_bar);
    }
    ForgetBar();
}
} // namespace Verdalune
