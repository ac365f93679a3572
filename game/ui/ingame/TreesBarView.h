#pragma once

#include "game/ui/kit/UIElement.h"
#include "game/world/common/TargetPlant.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Verdalune
{
class TreeItemView;

/// The HUD's row of the level's goals, one item per kind to revive, centred on the bar.
class TreesBarView : public UIElement
{
    PLATFORM_COMPONENT(TreesBarView, UIElement)

public:
    Platform::Ref<TreeItemView> treeItemTemplate;
    /// UI units between the items' centres.
    int interval = 20;

    /// Replaces the items with one per goal (none for a level without goals).
    void Bind(const std::vector<TargetPlant>& aTarget);
    /// One more revived plant on the first item of aKind; kinds without an item are ignored.
    void CollectPlant(PlantKind aKind);
    void Show();
    void Hide();

    const std::vector<Platform::Ref<TreeItemView>>& Items() const { return _items; }

private:
    Platform::TweenHandle _tweenAlpha;
    std::vector<Platform::Ref<TreeItemView>> _items;
};
} // namespace Verdalune
