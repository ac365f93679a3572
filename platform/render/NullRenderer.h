#pragma once

#include "platform/render/Renderer.h"

namespace Platform
{
/// Renders nothing: headless runs keep the whole game running with no GPU and no pixels.
class NullRenderer final : public Renderer
{
public:
    NullRenderer(int aWidth, int aHeight);

    void Render(const World& aWorld, const UiDrawList* aUi) override;
    bool Screenshot(const std::string& aPath) override;
    bool ReadPixels(Texture& aImage) override;
    std::size_t Upload(const Texture& aTexture) override;
    void SetSize(int aWidth, int aHeight) override;
    int Width() const override { return _width; }
    int Height() const override { return _height; }
    bool HasPixels() const override { return false; }

private:
    int _width;
    int _height;
};
} // namespace Platform
