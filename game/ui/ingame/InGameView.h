#pragma once

#include "framework/inject/InjectAttribute.h"
#include "game/ui/kit/ResizeScreenHandler.h"
#include "game/ui/kit/ScreenViews.h"
#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Platform
{
class UiWidget;
}

namespace Verdalune
{
class ButtonsBar;
class CashBar;
class LevelProgress;
class TreesBarView;

/// The HUD: a top container with the coin counter, the restart button, the time bar and the
/// goals, kept at the screen's top edge, and a bottom container at its bottom edge.
class InGameView : public UIElement
{
    PLATFORM_COMPONENT(InGameView, UIElement)

public:
    Platform::Ref<Platform::UiWidget> top;
    Platform::Ref<Platform::UiWidget> bottom;
    Platform::Ref<CashBar> cashBar;
    Platform::Ref<ButtonsBar> buttonsBar;
    Platform::Ref<LevelProgress> levelProgress;
    Platform::Ref<TreesBarView> treeBar;

    ResizeScreenHandler* resizeScreenHandler = nullptr;
    static void DeclareInjections(Korvane::KorInjectTable<InGameView>& aTable)
    {
        aTable.Field(&InGameView::resizeScreenHandler);
    }

    InGameView* Show();
    InGameView* Hide();
    /// Places the two containers at the screen's edges.
    void UpdateVisual();

    std::vector<ViewPart> RequiredParts() const;

    void Awake() override;
};
} // namespace Verdalune
