#include "game/world/GroundPainter.h"

#include "framework/log/A.h"
#include "platform/render/Texture.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

PLATFORM_DEFINE_TYPE(Verdalune::GroundPainter, "GroundPainter", PLATFORM_FIELD(paintSpeed),
                     PLATFORM_FIELD(textureResolution), PLATFORM_FIELD(uvToWorld), PLATFORM_FIELD(shaderProperty))

namespace Verdalune
{
namespace
{
using Korvane::A;

std::vector<GroundPainter*>& LivePainters()
{
    static std::vector<GroundPainter*> painters;
    return painters;
}

// Texel column and row by truncation towards zero, and the linear index they give; -1 when the
// index is outside [0, aBound) or the coordinate is not a finite number in int range.
int Address(const Platform::Vector2& aUv, int aResolution, std::size_t aBound, glm::ivec2& aCoord)
{
    const float column = aUv.x * static_cast<float>(aResolution);
    const float row = aUv.y * static_cast<float>(aResolution);
    constexpr float limit = 1073741824.0f; // 2^30: beyond it no index can be in bounds
    if (!(std::fabs(column) < limit) || !(std::fabs(row) < limit))
        return -1;
    aCoord = glm::ivec2(static_cast<int>(column), static_cast<int>(row));
    const long long index = aCoord.x + static_cast<long long>(aResolution) * aCoord.y;
    if (index < 0 || index >= static_cast<long long>(aBound))
        return -1;
    return static_cast<int>(index);
}
} // namespace

GroundPainter::GroundPainter()
{
    LivePainters().push_back(this);
}

GroundPainter::~GroundPainter()
{
    std::erase(LivePainters(), this);
}

int GroundPainter::StepFor(float aPaintSpeed, float aDeltaTime)
{
    const float rounded = std::nearbyint(aPaintSpeed * 256.0f * aDeltaTime);
    // Every float of 2^31 or more is a multiple of 256, so its low 8 bits are 0 (as for NaN here).
    if (!(std::fabs(rounded) < 2147483648.0f))
        return 0;
    return static_cast<int>(static_cast<long long>(rounded) & 0xFF);
}

void GroundPainter::Awake()
{
    _drawStack.clear();
    _drawBegin = 0;
    _mask.reset();
    _pixelMask.clear();
    _uvPixelStep = 0;
    if (textureResolution < 1 || textureResolution > MaxTextureResolution)
    {
        A::Error(A::Format("'{0}': textureResolution {1} is not between 1 and {2}; this ground cannot be painted.",
                           Object().Name(), textureResolution, MaxTextureResolution),
                 "[GroundPainter]", this);
        return;
    }
    _mask = std::make_shared<Platform::Texture>(textureResolution, textureResolution);
    _mask->name = Object().Name() + "/PaintMask";
    _uvPixelStep = 1.0f / static_cast<float>(textureResolution);
    _pixelMask.assign(static_cast<std::size_t>(textureResolution) * static_cast<std::size_t>(textureResolution),
                      EmptyPixel);
    BindMask();
}

void GroundPainter::OnDestroy()
{
    _drawStack.clear();
    _drawBegin = 0;
}

void GroundPainter::BindMask()
{
}

void GroundPainter::Add(const PaintData& aData)
{
    glm::ivec2 coord;
    const int pixel = Address(aData.uv, textureResolution, _pixelMask.size(), coord);
    if (pixel < 0)
        return;
    // Reclaim the slots of finished requests before the list would grow, once they are at least
    // half of it; never during a pass, whose indices must stay put.
    if (!_drawing && _drawBegin > 0 && _drawStack.size() == _drawStack.capacity() &&
        _drawBegin * 2 >= _drawStack.size())
    {
        const auto live = static_cast<std::ptrdiff_t>(_drawBegin);
        std::move(_drawStack.begin() + live, _drawStack.end(), _drawStack.begin());
        _drawStack.resize(_drawStack.size() - _drawBegin);
        _drawBegin = 0;
    }
    PaintData& stored = _drawStack.emplace_back(aData);
    stored.pixel = pixel;
    stored.pixelCoord = coord;
}

int GroundPainter::GetPixel(const Platform::Vector2& aUv) const
{
    glm::ivec2 coord;
    return Address(aUv, textureResolution, _pixelMask.size(), coord);
}

int GroundPainter::GetMaskValue(int aPixel) const
{
    if (aPixel < 0 || aPixel >= PixelCount())
        return -1;
    return _pixelMask[static_cast<std::size_t>(aPixel)];
}

int GroundPainter::GetColor(int aPixel) const
{
    if (_mask == nullptr || aPixel < 0 || aPixel >= _mask->TexelCount())
        return 0;
    return _mask->Pixels()[static_cast<std::size_t>(aPixel) * 4];
}

int GroundPainter::FindPixel(std::span<const std::uint8_t> aTextureData, const Platform::Vector2& aUv) const
{
    glm::ivec2 coord;
    return Address(aUv, textureResolution, aTextureData.size() / 4, coord);
}

Platform::Vector3 GroundPainter::TexelToWorld(int aPx, int aPy) const
{
    return {uvToWorld - 2.0f * uvToWorld * static_cast<float>(aPx) * _uvPixelStep, 0.0f,
            uvToWorld - 2.0f * uvToWorld * static_cast<float>(aPy) * _uvPixelStep};
}

// A pass visits the pending requests from the newest to the oldest. Finished ones leave the list;
// a request that only grows its texel stays until a later pass finds the texel painted, so a texel
// under k pending requests gains k steps per pass and ground under a lingering brush fills faster.
// Survivors are moved towards the newest end as the walk goes, which keeps their order in one sweep.
void GroundPainter::Draw()
{
    if (PendingCount() == 0)
        return;
    const int step = StepFor(paintSpeed, Platform::Time::DeltaTime());
    _dirtyMin = glm::ivec2(textureResolution);
    _dirtyMax = glm::ivec2(-1);
    _drawing = true;
    const std::size_t end = _drawStack.size();
    std::size_t write = end;
    for (std::size_t i = end; i-- > _drawBegin;)
    {
        if (Process(i, step) && --write != i)
            _drawStack[write] = _drawStack[i];
    }
    _drawing = false;
    // Requests added by listeners during the pass sit right after the survivors.
    _drawBegin = write;
    if (_drawBegin == _drawStack.size())
    {
        _drawStack.clear();
        _drawBegin = 0;
    }
    if (_dirtyMax.x >= 0)
        _mask->MarkDirty({_dirtyMin.x, _dirtyMin.y, _dirtyMax.x - _dirtyMin.x + 1, _dirtyMax.y - _dirtyMin.y + 1});
}

bool GroundPainter::Process(std::size_t aIndex, int aStep)
{
    const PaintData& data = _drawStack[aIndex];
    const int pixel = data.pixel;
    if (pixel < 0 || pixel >= PixelCount())
        return false;
    int& state = _pixelMask[static_cast<std::size_t>(pixel)];
    if (data.forcePaint)
    {
        state = data.onlyGrassFree ? BlockedPixel : EmptyPixel;
        return false;
    }
    if (state != EmptyPixel)
        return false;
    if (data.onlyGrassFree)
    {
        state = PaintedPixel;
        return false;
    }

    std::uint8_t* texel = _mask->Pixels() + static_cast<std::size_t>(pixel) * 4;
    const int value = data.amount == 255 ? 255 : std::min(255, texel[0] + aStep);
    texel[0] = texel[1] = texel[2] = static_cast<std::uint8_t>(value);

    glm::ivec2 written = data.pixelCoord;
    if (static_cast<unsigned>(written.x) >= static_cast<unsigned>(textureResolution))
        written = glm::ivec2(pixel % textureResolution, pixel / textureResolution); // u wrapped into a neighbour row
    _dirtyMin = glm::min(_dirtyMin, written);
    _dirtyMax = glm::max(_dirtyMax, written);

    if (value == 255)
    {
        // The texel is announced before it is marked painted: a ground checker watching it fires
        // on the next announcement. Listeners may add requests, so nothing of the list is held.
        const glm::ivec2 coord = data.pixelCoord;
        _eventUpdated.Invoke(data.agent, TexelToWorld(coord.x, coord.y));
        _pixelMask[static_cast<std::size_t>(pixel)] = PaintedPixel;
    }
    return true;
}

void GroundPainter::ForgetAgent(const PaintAgent* aAgent)
{
    if (aAgent == nullptr)
        return;
    for (GroundPainter* painter : LivePainters())
    {
        for (std::size_t i = painter->_drawBegin; i < painter->_drawStack.size(); ++i)
        {
            if (painter->_drawStack[i].agent == aAgent)
                painter->_drawStack[i].agent = nullptr;
        }
    }
}
} // namespace Verdalune
