#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/ShaderLibrary.h"

#include <memory>

namespace Platform
{
/// The OpenGL 3.3 core / OpenGL ES 3.0 renderer. It draws into whatever framebuffer is bound
/// when Render runs (the window's back buffer); the GL context must be current for its whole
/// life. GL objects are kept in the source file so that no GL header leaks out.
class GlRenderer final : public Renderer
{
public:
    /// Null, with the failing program logged, when a shader does not build.
    static std::unique_ptr<GlRenderer> Create(int aWidth, int aHeight, ShaderDialect aDialect);
    ~GlRenderer() override;

    void Render(const World& aWorld, const UiDrawList* aUi) override;
    bool Screenshot(const std::string& aPath) override;
    bool ReadPixels(Texture& aImage) override;
    std::size_t Upload(const Texture& aTexture) override;
    void Finish() override;
    void SetSize(int aWidth, int aHeight) override;
    int Width() const override;
    int Height() const override;
    bool HasPixels() const override { return true; }

    struct State;

private:
    explicit GlRenderer(std::unique_ptr<State> aState);
    std::unique_ptr<State> _state;
};
} // namespace Platform
