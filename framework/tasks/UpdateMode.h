#pragma once

namespace Korvane
{
/// Who drives a KorTaskManager.
enum class UpdateMode
{
    Auto = 0,  // the shared task-manager scenario, once per frame
    Manual = 1 // the owner, by calling Execute()
};
} // namespace Korvane
