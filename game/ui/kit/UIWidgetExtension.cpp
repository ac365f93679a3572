/*
 * Builds the tweens that move, scale and fade transforms, widgets and button triggers. Position
 * and scale calls all end in UITransformTweens, while each alpha version drives its own object.
 * The overloads with a start value write it first and then pass on to the shorter form. Each tween
 * is tagged with the object it writes to, so that Tweens::KillTarget can end it, and the caller
 * may still set its ease or completion on the returned pointer.
 */
#include "game/ui/kit/UIWidgetExtension.h"

#include "game/ui/kit/UIButtonTrigger.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiWidget.h"

namespace Verdalune
{
using Platform::Transform;
using Platform::Tween;
using Platform::Tweens;
using Platform::UiWidget;
using Platform::Vector3;

Tween* UITransformTweens::DoPosition(Transform* aTarget, const Vector3& aPosition, float aDuration)
{
    // The lambdas hold a bare pointer, so the transform must outlive the tween or the tween must
    // be killed first. UIElement::OnDestroy does this for its own transform by means of the target
    // set here.
    return Tweens::To([aTarget] { return aTarget->LocalPosition(); },
                      [aTarget](const Vector3& aValue) { aTarget->SetLocalPosition(aValue); }, aPosition,
                      aDuration)
        ->SetTarget(aTarget);
}

Tween* UITransformTweens::DoScale(Transform* aTarget, const Vector3& aScale, float aDuration)
{
    return Tweens::To([aTarget] { return aTarget->LocalScale(); },
                      [aTarget](const Vector3& aValue) { aTarget->SetLocalScale(aValue); }, aScale, aDuration)
        ->SetTarget(aTarget);
}

Tween* UIWidgetExtension::DoAlpha(UiWidget* aTarget, float aAlpha, float aDuration)
{
    // The target is the widget, not its transform, so killing by transform leaves this fade
    // running.
    return Tweens::To([aTarget] { return aTarget->alpha; },
                      [aTarget](float aValue) { aTarget->alpha = aValue; }, aAlpha, aDuration)
        ->SetTarget(aTarget);
}

Tween* UIWidgetExtension::DoAlpha(UiWidget* aTarget, float aFromAlpha, float aToAlpha, float aDuration)
{
    // Takes effect during this call, not at the first tween step. From 0 to 1, the widget is
    // already invisible when the method returns.
    aTarget->alpha = aFromAlpha;
    return DoAlpha(aTarget, aToAlpha, aDuration);
}

Tween* UIWidgetExtension::DoPosition(UiWidget* aTarget, const Vector3& aPosition, float aDuration)
{
    // The widget must not be null, as its transform is taken at once.
    return UITransformTweens::DoPosition(&aTarget->GetTransform(), aPosition, aDuration);
}

Tween* UIWidgetExtension::DoPosition(UiWidget* aTarget, const Vector3& aFromPosition,
                                     const Vector3& aToPosition, float aDuration)
{
    aTarget->GetTransform().SetLocalPosition(aFromPosition);
    // Three arguments select the overload without a start value, so this does not call itself.
    return DoPosition(aTarget, aToPosition, aDuration);
}

Tween* UIWidgetExtension::DoScale(UiWidget* aTarget, const Vector3& aScale, float aDuration)
{
    return UITransformTweens::DoScale(&aTarget->GetTransform(), aScale, aDuration);
}

Tween* UIWidgetExtension::DoScale(UiWidget* aTarget, const Vector3& aFromScale, const Vector3& aToScale,
                                  float aDuration)
{
    aTarget->GetTransform().SetLocalScale(aFromScale);
    // The start scale is already on the transform, so the tween picks it up as its beginning.
    return DoScale(aTarget, aToScale, aDuration);
}

Tween* UIButtonTriggerExtension::DoAlpha(UIButtonTrigger* aTarget, float aAlpha, float aDuration)
{
    // Goes through the trigger's own accessors, which look up the widget when first needed and put
    // up with a missing one. The trigger is the target, and its OnDestroy kills by that.
    return Tweens::To([aTarget] { return aTarget->Alpha(); },
                      [aTarget](float aValue) { aTarget->SetAlpha(aValue); }, aAlpha, aDuration)
        ->SetTarget(aTarget);
}

Tween* UIButtonTriggerExtension::DoAlpha(UIButtonTrigger* aTarget, float aFromAlpha, float aToAlpha,
                                         float aDuration)
{
    aTarget->SetAlpha(aFromAlpha);
    return DoAlpha(aTarget, aToAlpha, aDuration);
}

Tween* UIButtonTriggerExtension::DoPosition(UIButtonTrigger* aTarget, const Vector3& aPosition,
                                            float aDuration)
{
    // Here the target is the transform, so Tweens::KillTarget with the trigger does not end this
    // tween, unlike the alpha fade above.
    return UITransformTweens::DoPosition(&aTarget->GetTransform(), aPosition, aDuration);
}

Tween* UIButtonTriggerExtension::DoPosition(UIButtonTrigger* aTarget, const Vector3& aFromPosition,
                                            const Vector3& aToPosition, float aDuration)
{
    aTarget->GetTransform().SetLocalPosition(aFromPosition);
    return DoPosition(aTarget, aToPosition, aDuration);
}

Tween* UIButtonTriggerExtension::DoScale(UIButtonTrigger* aTarget, const Vector3& aScale, float aDuration)
{
    // All three axes follow aScale separately, whereas UIButtonTrigger::Scale reads back only x.
    return UITransformTweens::DoScale(&aTarget->GetTransform(), aScale, aDuration);
}

Tween* UIButtonTriggerExtension::DoScale(UIButtonTrigger* aTarget, const Vector3& aFromScale,
                                         const Vector3& aToScale, float aDuration)
{
    // Written straight to the transform, so unlike SetScale it can start from unequal axes.
    aTarget->GetTransform().SetLocalScale(aFromScale);
    return DoScale(aTarget, aToScale, aDuration);
}
} // namespace Verdalune
