/*
 * Registers the label list and its items' fields by name, with quantity ranged 0 to 1000.
 */
#include "game/ui/flyinglabels/FlyingLabelsView.h"

PLATFORM_DEFINE_TYPE(Verdalune::LabelItem, "LabelItem", PLATFORM_FIELD_AS("template", templateObject),
                     PLATFORM_FIELD(kind), PLATFORM_FIELD(quantity).Range(0, 1000))
PLATFORM_DEFINE_TYPE(Verdalune::FlyingLabelsView, "FlyingLabelsView", PLATFORM_FIELD(labels))
