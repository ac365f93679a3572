#pragma once

#include "game/ui/kit/UIElement.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace Verdalune
{
/// A label template of the overlay, the kind it serves and how many copies to make.
struct LabelItem
{
    PLATFORM_STRUCT(LabelItem)

    Platform::Ref<Platform::SceneObject> templateObject;
    std::string kind;
    int quantity = 0;
};

/// The flying-labels overlay: the label templates, copied under the view's own object.
class FlyingLabelsView : public UIElement
{
    PLATFORM_COMPONENT(FlyingLabelsView, UIElement)

public:
    std::vector<LabelItem> labels;
};
} // namespace Verdalune
