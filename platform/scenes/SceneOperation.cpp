#include "platform/scenes/SceneOperation.h"

namespace Platform
{
SceneOperation& SceneOperation::OnCompleted(CompletedDelegate aCallback)
{
    if (!aCallback)
        return *this;
    if (_done)
        aCallback(*this);
    else
        _completed.push_back(std::move(aCallback));
    return *this;
}

void SceneOperation::Finish(Scene* aScene, bool aFailed)
{
    _done = true;
    _failed = aFailed;
    _scene = aScene;
    if (!aFailed)
        _progress = 1;
    // Callbacks may add callbacks; those run at once because the operation is done now.
    std::vector<CompletedDelegate> callbacks;
    callbacks.swap(_completed);
    for (auto& callback : callbacks)
        callback(*this);
}
} // namespace Platform
