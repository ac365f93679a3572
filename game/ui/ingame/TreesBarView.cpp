/*
 * Builds the row of goals and counts revived plants on it. Bind throws the old items away and
 * copies the template once per goal, and CollectPlant later finds an item by its kind and raises
 * its count. Show and Hide fade the whole bar over a quarter of a second.
 */
#include "game/ui/ingame/TreesBarView.h"

#include "game/ui/ingame/TreeItemView.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

PLATFORM_DEFINE_TYPE(Verdalune::TreesBarView, "TreesBarView", PLATFORM_FIELD(treeItemTemplate),
                     PLATFORM_FIELD(interval))

namespace Verdalune
{
void TreesBarView::Bind(const std::vector<TargetPlant>& aTarget)
{
    for (TreeItemView* item : _items)
        if (item != nullptr)
            Platform::World::Current().Destroy(item->Object());
    // Cleared before the template check, so a bar without a template ends up empty rather than
    // holding destroyed items.
    _items.clear();
    if (treeItemTemplate == nullptr)
        return;
    const float n = static_cast<float>(aTarget.size());
    for (std::size_t i = 0; i < aTarget.size(); ++i)
    {
        const TargetPlant& target = aTarget[i];
        Platform::SceneObject* copy =
            Platform::World::Current().Instantiate(treeItemTemplate->Object(), &Object());
        TreeItemView* item = copy != nullptr ? copy->GetComponent<TreeItemView>() : nullptr;
        if (item == nullptr)
            continue;
        copy->SetActive(true);
        item->SetIcon(target.spriteName);
        item->SetKind(target.kind);
        // Must precede SetValue, which caps the count at the total; a new item's total is 0.
        item->SetTotal(target.targetCount);
        item->Redraw();
        item->SetValue(target.currentCount);
        // Centres the row on x = 0. Three goals 20 apart land at -20, 0 and 20, two at -10 and 10.
        // A goal whose copy fails leaves its place empty.
        const float x = -(n - 1) * static_cast<float>(interval) / 2 +
                        static_cast<float>(i) * static_cast<float>(interval);
        copy->GetTransform().SetLocalPosition({x, 0, 0});
        _items.emplace_back(item);
    }
}

void TreesBarView::CollectPlant(PlantKind aKind)
{
    for (TreeItemView* item : _items)
        if (item != nullptr && item->Kind() == aKind)
        {
            // SetValue caps the sum, so plants beyond the required number leave the count at the
            // total.
            item->SetValue(item->Value() + 1);
            return;
        }
}

void TreesBarView::Show()
{
    FadeInActive(_tweenAlpha, 0.25f);
}

void TreesBarView::Hide()
{
    FadeOutInactive(_tweenAlpha, 0.25f);
}
} // namespace Verdalune
