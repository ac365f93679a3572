/*
 * Shows one goal's count, icon and check mark. SetValue is the main way in: it caps the count,
 * updates the met state and redraws. The total has to be set before the value, because both the
 * cap and the met state are worked out from it at that moment and SetTotal does not redo them.
 */
#include "game/ui/ingame/TreeItemView.h"

#include "game/ui/kit/UIWidgetExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

#include <algorithm>

PLATFORM_DEFINE_TYPE(Verdalune::TreeItemView, "TreeItemView", PLATFORM_FIELD(sprIcon),
                     PLATFORM_FIELD(sprCorrect), PLATFORM_FIELD(lblValue), PLATFORM_FIELD(format))

namespace Verdalune
{
using Platform::Ease;
using Platform::Vector3;

namespace
{
// The format with {0} and {1} replaced; other text stays as it is.
std::string Format(const std::string& aFormat, int aValue, int aTotal)
{
    std::string out;
    for (std::size_t i = 0; i < aFormat.size(); ++i)
    {
        // Needs two more characters after the brace, so an unfinished "{0" at the end is copied as
        // plain text. With 2 and 5, "{0}/{1}" becomes "2/5", while "{2}" stays as written.
        if (aFormat[i] == '{' && i + 2 < aFormat.size() && aFormat[i + 2] == '}' &&
            (aFormat[i + 1] == '0' || aFormat[i + 1] == '1'))
        {
            out += std::to_string(aFormat[i + 1] == '0' ? aValue : aTotal);
            // Together with the loop's own step this passes all three characters of the
            // placeholder.
            i += 2;
            continue;
        }
        out += aFormat[i];
    }
    return out;
}
} // namespace

void TreeItemView::SetValue(int aValue)
{
    // With a total of 5, a value of 7 is stored as 5 and meets the goal. A total of 0 is met by
    // any value from 0 up.
    _value = std::min(aValue, _total);
    SetIsCorrect(aValue >= _total);
    Redraw();
}

void TreeItemView::SetIcon(const std::string& aSpriteName)
{
    if (sprIcon != nullptr)
        sprIcon->spriteName = aSpriteName;
}

void TreeItemView::Redraw()
{
    if (lblValue != nullptr)
        lblValue->text = Format(format, _value, _total);
    if (sprIcon == nullptr)
        return;
    _tweenScale.Kill();
    _tweenScale =
        UIWidgetExtension::DoScale(sprIcon, Vector3(1.25f), Vector3(1), 0.5f)->SetEase(Ease::OutElastic);
}

void TreeItemView::SetIsCorrect(bool aCorrect)
{
    // Repeated values must not replay the check mark's animation; only a change of state gets past
    // here.
    if (aCorrect == _isCorrect)
        return;
    _isCorrect = aCorrect;
    if (sprCorrect == nullptr)
        return;
    _tweenCorrectScale.Kill();
    _tweenCorrectAlpha.Kill();
    sprCorrect->Object().SetActive(aCorrect);
    if (!aCorrect)
        return;
    _tweenCorrectScale =
        UIWidgetExtension::DoScale(sprCorrect, Vector3(2), Vector3(1), 0.5f)->SetEase(Ease::OutSine);
    _tweenCorrectAlpha = UIWidgetExtension::DoAlpha(sprCorrect, 0, 1, 0.5f)->SetEase(Ease::OutSine);
}
} // namespace Verdalune
