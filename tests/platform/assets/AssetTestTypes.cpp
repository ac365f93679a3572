/*
 * Registers the test components, assets and structs by a quoted type name, together with the
 * fields a JSON file can set on them. The asset tests write those names under "type" and "fields",
 * and the reader turns them into live objects. A field that is declared in a class but not listed
 * here has no name for a file to use.
 */
#include "AssetTestTypes.h"

#include "platform/assets/Assets.h"
#include "platform/log/EngineLog.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace AssetTest;

// Renaming a quoted type name breaks the JSON text in the tests. The bounds chained to the Ranged
// fields are relied on too: Range accepts both ends, Above refuses its own bound, and Clamped
// trades the refusal for a warning and the nearest bound.
PLATFORM_DEFINE_TYPE(AssetTest::Marker, "Marker", PLATFORM_FIELD(id))
PLATFORM_DEFINE_TYPE(AssetTest::SpecialMarker, "SpecialMarker")
PLATFORM_DEFINE_TYPE(AssetTest::Palette, "Palette", PLATFORM_FIELD(main))
PLATFORM_DEFINE_TYPE(AssetTest::OtherAsset, "OtherAsset")
PLATFORM_DEFINE_TYPE(AssetTest::Slot, "Slot", PLATFORM_FIELD(label), PLATFORM_FIELD(target),
                     PLATFORM_FIELD(counts))
PLATFORM_DEFINE_TYPE(AssetTest::Everything, "Everything", PLATFORM_FIELD(flag), PLATFORM_FIELD(count),
                     PLATFORM_FIELD(speed), PLATFORM_FIELD(text), PLATFORM_FIELD(v2), PLATFORM_FIELD(v3),
                     PLATFORM_FIELD(v4), PLATFORM_FIELD(rotation), PLATFORM_FIELD(tint),
                     PLATFORM_FIELD(curve), PLATFORM_FIELD(size), PLATFORM_FIELD(object),
                     PLATFORM_FIELD(marker), PLATFORM_FIELD(palette), PLATFORM_FIELD(slot),
                     PLATFORM_FIELD(slots), PLATFORM_FIELD(objects))
PLATFORM_DEFINE_TYPE(AssetTest::Cell, "Cell", PLATFORM_FIELD(x), PLATFORM_FIELD(y))
PLATFORM_DEFINE_TYPE(AssetTest::Ranged, "Ranged", PLATFORM_FIELD(count).Range(0, 100),
                     PLATFORM_FIELD(speed).Above(0), PLATFORM_FIELD(volume).Range(0, 1).Clamped(),
                     PLATFORM_FIELD(scale).Min(0.01), PLATFORM_FIELD(levels).Range(1, 9),
                     PLATFORM_FIELD(cell).Range(1, 3))
PLATFORM_DEFINE_TYPE(AssetTest::TemplateList, "TemplateList", PLATFORM_FIELD(templates),
                     PLATFORM_FIELD(palette))
