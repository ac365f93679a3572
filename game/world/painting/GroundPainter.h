#pragma once

#include "game/world/painting/GroundPaintDelegate.h"
#include "game/world/painting/PaintData.h"
#include "game/world/painting/PendingTexels.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform
{
class Texture;
}

namespace Verdalune
{
/// The level's ground: a grey-scale mask texture (black dry, white wet) that the ground material
/// blends by, a state per texel, and the pending paint requests that each pass works into the mask.
/// The plane is centred on the world origin, unrotated, 2 × uvToWorld wide, with texture coordinate
/// (0, 0) at its (+x, +z) corner: u runs along world -x and v along world -z.
class GroundPainter : public Platform::Component
{
    PLATFORM_COMPONENT(GroundPainter, Platform::Component)

public:
    static constexpr int EmptyPixel = 0;
    static constexpr int PaintedPixel = 1;
    static constexpr int BlockedPixel = -1;
    /// Larger masks would not fit the GPU anywhere we run.
    static constexpr int MaxTextureResolution = 4096;

    GroundPainter();
    ~GroundPainter() override;

    /// Fill rate: a pass adds round(paintSpeed × 256 × frame time) to a texel per pending request.
    float paintSpeed = 0.5f;
    /// Texels per side of the square mask; set per level.
    int textureResolution = 0;
    /// Half the side, in world units, of the square the mask covers.
    float uvToWorld = 64;
    /// The ground material's texture slot that receives the mask.
    std::string shaderProperty = "_MaskTex";

    /// Creates the all-dry mask and the texel states and binds the mask to the renderer.
    void Awake() override;
    void OnDestroy() override;

    /// Queues one request, filling its pixel and pixelCoord; requests outside the mask are dropped.
    void Add(const PaintData& aData);
    /// Linear texel index of a texture coordinate, or -1 outside the mask (only the linear index is
    /// bounded, so u slightly above 1 lands in the first column of the next row).
    int GetPixel(const Platform::Vector2& aUv) const;
    /// The texel's state, or -1 for an index outside the mask.
    int GetMaskValue(int aPixel) const;
    /// The texel's red value, 0 outside the mask.
    int GetColor(int aPixel) const;
    /// Like GetPixel, bounded by the texel count of aTextureData (RGBA8, four bytes per texel).
    int FindPixel(std::span<const std::uint8_t> aTextureData, const Platform::Vector2& aUv) const;

    /// One processing pass (see the .cpp); does nothing, not even an upload, without pending requests.
    void Draw();
    void Execute() { Draw(); }

    void AddListener(const GroundPaintDelegate& aListener) { _eventUpdated.AddListener(aListener); }
    void RemoveListener(const GroundPaintDelegate& aListener) { _eventUpdated.RemoveListener(aListener); }

    /// A pass's growth per pending request: round(aPaintSpeed × 256 × aDeltaTime), halves to even,
    /// keeping the low 8 bits (2 with the defaults at 60 frames per second).
    static int StepFor(float aPaintSpeed, float aDeltaTime);

    float UvPixelStep() const { return _uvPixelStep; }
    int PixelCount() const { return static_cast<int>(_pixelMask.size()); }
    std::size_t PendingCount() const { return _drawStack.size() - _drawBegin; }
    /// World position of texel (aPx, aPy), as announced.
    Platform::Vector3 TexelToWorld(int aPx, int aPy) const;
    /// The mask, null before Awake or with an invalid resolution.
    const std::shared_ptr<Platform::Texture>& Mask() const { return _mask; }

    /// Drops aAgent from every pending request of every live painter, so that no announcement
    /// passes on an agent that no longer exists.
    static void ForgetAgent(const PaintAgent* aAgent);
    /// Whether aPainter still exists (listeners that outlive their painter ask before unsubscribing).
    static bool IsLive(const GroundPainter* aPainter);

    /// A pending request as the painter keeps it.
    struct Pending
    {
        PaintAgent* agent;
        std::int32_t pixel;
        std::int32_t texel; // its entry in _texels
        glm::ivec2 coord;
        std::uint8_t amount;
        bool onlyGrassFree;
        bool forcePaint;
    };

private:
    void BindMask();
    void Announce(std::size_t aIndex);
    void ClearPending();
    void CountTexels();

    std::shared_ptr<Platform::Texture> _mask;
    float _uvPixelStep = 0;
    std::vector<std::int8_t> _pixelMask; // EmptyPixel, PaintedPixel or BlockedPixel per texel
    // Pending requests, oldest first, live in [_drawBegin, end): a pass compacts the survivors
    // towards the newest end, so removing finished requests keeps their order without shifting.
    std::vector<Pending> _drawStack;
    std::size_t _drawBegin = 0;
    // The texels under the pending requests: a pass grows the texels that only grow at once, and
    // walks the requests one by one only when some texel may finish or change its state.
    PendingTexels _texels;
    bool _drawing = false;
    GroundPaintEvent _eventUpdated;
};
} // namespace Verdalune
