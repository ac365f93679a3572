/*
 * Stands in for a drawing renderer in runs without a GPU: frames draw nothing and pixel requests
 * report failure, while the screen size is still kept and handed to Camera, so code that depends
 * on it keeps working.
 */
#include "platform/render/NullRenderer.h"

#include "platform/log/EngineLog.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

#include <algorithm>

namespace Platform
{
std::unique_ptr<Renderer> Renderer::CreateNull(int aWidth, int aHeight)
{
    return std::make_unique<NullRenderer>(aWidth, aHeight);
}

NullRenderer::NullRenderer(int aWidth, int aHeight)
    : _width(std::max(aWidth, 1)), _height(std::max(aHeight, 1))
{
    Camera::SetScreenSize(_width, _height);
}

void NullRenderer::Render(const World& /*aWorld*/, const UiDrawList* /*aUi*/)
{
    _stats = {};
}

bool NullRenderer::Screenshot(const std::string& aPath)
{
    EngineLog::Error("Renderer: cannot write the screenshot '" + aPath +
                     "': the null renderer has no pixels (run with the offscreen renderer instead)");
    return false;
}

bool NullRenderer::ReadPixels(Texture& /*aImage*/)
{
    return false;
}

std::size_t NullRenderer::Upload(const Texture& aTexture)
{
    // Nothing to send; the changes count as taken, as after a real upload.
    aTexture.ClearDirty();
    return 0;
}

void NullRenderer::SetSize(int aWidth, int aHeight)
{
    // Same floor as in the constructor: a request for 0 x -5 becomes 1 x 1, so width / height
    // stays defined for whoever reads the size.
    _width = std::max(aWidth, 1);
    _height = std::max(aHeight, 1);
    Camera::SetScreenSize(_width, _height);
}
} // namespace Platform
