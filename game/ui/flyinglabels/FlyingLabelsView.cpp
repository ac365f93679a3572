#include "game/ui/flyinglabels/FlyingLabelsView.h"

PLATFORM_DEFINE_TYPE(Verdalune::LabelItem, "LabelItem", PLATFORM_FIELD_AS("template", templateObject),
                     PLATFORM_FIELD(kind), PLATFORM_FIELD(quantity))
PLATFORM_DEFINE_TYPE(Verdalune::FlyingLabelsView, "FlyingLabelsView", PLATFORM_FIELD(labels))
