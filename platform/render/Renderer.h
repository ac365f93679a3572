#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace Platform
{
class Texture;
class World;
struct UiDrawList;

/// Counts of the last rendered frame.
struct RenderStats
{
    /// Draw calls issued (meshes, shadows, particles and UI together).
    std::size_t drawCalls = 0;
    /// Mesh renderers drawn (an instanced draw counts each of its instances).
    std::size_t meshesDrawn = 0;
    std::size_t triangles = 0;
    std::size_t particles = 0;
    std::size_t uiQuads = 0;
    /// The UI's share of drawCalls.
    std::size_t uiDrawCalls = 0;
    /// Renderers and systems skipped as outside every camera's view.
    std::size_t culled = 0;
    /// Texels sent to the GPU for textures this frame.
    std::size_t texelsUploaded = 0;
};

/// Draws a world and the UI into the back buffer. The frame loop calls Render once per frame,
/// then (optionally) Screenshot, then the backend's Present.
class Renderer
{
public:
    virtual ~Renderer() = default;

    /// Every enabled camera of aWorld in ascending depth, then the UI list (may be null) on top.
    virtual void Render(const World& aWorld, const UiDrawList* aUi) = 0;
    /// Writes the back buffer as it is after Render (before Present) to a PNG file.
    /// False, with a logged error naming the path, when it cannot.
    virtual bool Screenshot(const std::string& aPath) = 0;
    /// Copies the back buffer into aImage (resized to the drawable); false when there are no pixels.
    virtual bool ReadPixels(Texture& aImage) = 0;
    /// Sends aTexture's changed rectangle (or, the first time, all of it) to the GPU now instead
    /// of at its next draw: loading screens warm textures up with it. Returns the texels sent.
    virtual std::size_t Upload(const Texture& aTexture) = 0;
    /// Waits until the GPU has carried out everything drawn so far (benchmarks time whole frames).
    virtual void Finish() {}
    /// The drawable size in pixels; the backend calls it when the window changes size.
    virtual void SetSize(int aWidth, int aHeight) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// False for the null renderer, which produces no pixels.
    virtual bool HasPixels() const = 0;
    const RenderStats& Stats() const { return _stats; }

    /// A renderer that draws nothing, for headless runs; it still keeps the cameras' screen size.
    static std::unique_ptr<Renderer> CreateNull(int aWidth, int aHeight);

protected:
    RenderStats _stats;
};
} // namespace Platform
