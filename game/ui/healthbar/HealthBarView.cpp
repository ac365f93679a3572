/*
 * Keeps a pool of health bars copied from a template and fades the whole layer in and out.
 * RequestBar reactivates a released bar or has MakeBar append one, and the index it returns is how
 * later calls find the bar through Bar. Releasing only deactivates a bar, so its slot stays in
 * place and other indices remain valid.
 */
#include "game/ui/healthbar/HealthBarView.h"

#include "framework/log/A.h"
#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

PLATFORM_DEFINE_TYPE(Verdalune::HealthBarView, "HealthBarView", PLATFORM_FIELD(healthBarItemTemplate),
                     PLATFORM_FIELD(container))

namespace Verdalune
{
std::vector<ViewPart> HealthBarView::RequiredParts() const
{
    return {{"healthBarItemTemplate", healthBarItemTemplate}, {"container", container}};
}

void HealthBarView::Show()
{
    SetActive(true);
    // Stops a fade-out still in progress, whose completion would deactivate the layer that was
    // just shown.
    _tweenAlpha.Kill();
    if (Platform::UiWidget* widget = Widget())
        _tweenAlpha = UIWidgetExtension::DoAlpha(widget, 0, 1, 0.25f);
}

void HealthBarView::Hide()
{
    _tweenAlpha.Kill();
    Platform::UiWidget* widget = Widget();
    // With no widget there is no fade to wait for, so the layer goes inactive at once.
    if (widget == nullptr)
    {
        SetActive(false);
        return;
    }
    _tweenAlpha = UIWidgetExtension::DoAlpha(widget, 0, 0.25f)->OnComplete([this] { SetActive(false); });
}

int HealthBarView::RequestBar(HealthBarKind aKind)
{
    int index = -1;
    // The active flag doubles as the in-use marker, and the lowest free slot wins. With three bars
    // and slot 1 released, the result is 1; with none free, MakeBar appends a bar and the result
    // is 3.
    for (std::size_t i = 0; i < _healthBars.size(); ++i)
        if (_healthBars[i] != nullptr && !_healthBars[i]->Active())
        {
            _healthBars[i]->SetActive(true);
            index = static_cast<int>(i);
            break;
        }
    if (index < 0)
        index = MakeBar();
    // A reused bar may have served the other kind, so the kind is set on each successful request.
    if (index >= 0)
        _healthBars[static_cast<std::size_t>(index)]->SetKind(aKind);
    return index;
}

int HealthBarView::MakeBar()
{
    if (healthBarItemTemplate == nullptr || container == nullptr)
        return -1;
    Platform::SceneObject* copy =
        Platform::World::Current().Instantiate(*healthBarItemTemplate, container.Get());
    HealthBarItem* bar = copy != nullptr ? copy->GetComponent<HealthBarItem>() : nullptr;
    if (bar == nullptr)
    {
        Korvane::A::Error("The health bar template `" + healthBarItemTemplate->Name() +
                              "` has no HealthBarItem.",
                          "[HealthBarView]");
        // The unusable copy is destroyed so that failed requests do not pile up objects in the
        // container.
        if (copy != nullptr)
            Platform::World::Current().Destroy(*copy);
        return -1;
    }
    bar->SetActive(true);
    _healthBars.push_back(bar);
    return static_cast<int>(_healthBars.size()) - 1;
}

HealthBarItem* HealthBarView::Bar(int aIndex) const
{
    return aIndex >= 0 && aIndex < BarCount() ? _healthBars[static_cast<std::size_t>(aIndex)] : nullptr;
}

void HealthBarView::UpdateBar(int aBarIndex, float aValue, const Platform::Vector3& aPosition)
{
    SetPosition(aBarIndex, aPosition);
    SetValue(aBarIndex, aValue);
}

void HealthBarView::SetPosition(int aBarIndex, const Platform::Vector3& aPosition)
{
    if (HealthBarItem* bar = Bar(aBarIndex))
        bar->SetPosition(aPosition);
}

void HealthBarView::SetValue(int aBarIndex, float aValue)
{
    HealthBarItem* bar = Bar(aBarIndex);
    // Repeating the same value would copy it into _prevValue and cut a running trail short, so
    // callers may send an unchanged value every frame.
    if (bar != nullptr && bar->Value() != aValue)
        bar->SetValue(aValue);
}

void HealthBarView::ReleaseBar(int aIndex)
{
    if (HealthBarItem* bar = Bar(aIndex))
        bar->SetActive(false);
}
} // namespace Verdalune
