// Hands the window backend the UI of the current world once per frame: the first enabled UI
// root, laid out and drawn into one reused list.
#include "platform/render/UiDrawList.h"
#include "platform/render/WindowAppBackend.h"
#include "platform/ui/UiRoot.h"

namespace Platform
{
namespace
{
const UiDrawList* BuildFrameUi()
{
    static UiDrawList list;
    list.Clear();
    UiRoot* root = UiRoot::Find();
    if (root == nullptr)
        return nullptr;
    root->BuildDrawList(list);
    return &list;
}

const bool gRegistered = []
{
    WindowAppBackend::SetUiSource(&BuildFrameUi);
    return true;
}();
} // namespace
} // namespace Platform
