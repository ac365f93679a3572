#include "game/world/painting/GroundPainter.h"

#include "framework/log/A.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/LiveInstances.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <cstring>

PLATFORM_DEFINE_TYPE(Verdalune::GroundPainter, "GroundPainter", PLATFORM_FIELD(paintSpeed).Min(0),
                     PLATFORM_FIELD(textureResolution).Range(1, MaxTextureResolution),
                     PLATFORM_FIELD(uvToWorld).Above(0), PLATFORM_FIELD(shaderProperty))

namespace Verdalune
{
namespace
{
using Korvane::A;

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

// Requests that can finish their texel at once or change its state.
bool IsStrong(const GroundPainter::Pending& aRequest)
{
    return aRequest.amount == 255 || aRequest.onlyGrassFree || aRequest.forcePaint;
}

// Adds aRequest to (or, with aDelta -1, takes it off) the counts of its texel.
void Tally(PendingTexel& aTexel, const GroundPainter::Pending& aRequest, unsigned aResolution, int aDelta)
{
    aTexel.count += aDelta;
    aTexel.strong += IsStrong(aRequest) ? aDelta : 0;
    aTexel.wrapped += static_cast<unsigned>(aRequest.coord.x) >= aResolution ? aDelta : 0;
}
} // namespace

GroundPainter::GroundPainter()
{
    Platform::LiveInstances<GroundPainter>::Of().Add(this);
}

GroundPainter::~GroundPainter()
{
    Platform::LiveInstances<GroundPainter>::Of().Remove(this);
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
    ClearPending();
    _mask.reset();
    _pixelMask.clear();
    _uvPixelStep = 0;
    if (textureResolution < 1 || textureResolution > MaxTextureResolution)
    {
        A::Error(
            A::Format("'{0}': textureResolution {1} is not between 1 and {2}; this ground cannot be painted.",
                      Object().Name(), textureResolution, MaxTextureResolution),
            "[GroundPainter]", this);
        return;
    }
    _mask = std::make_shared<Platform::Texture>(textureResolution, textureResolution);
    _mask->name = Object().Name() + "/PaintMask";
    _uvPixelStep = 1.0f / static_cast<float>(textureResolution);
    _pixelMask.assign(static_cast<std::size_t>(textureResolution) *
                          static_cast<std::size_t>(textureResolution),
                      EmptyPixel);
    BindMask();
}

void GroundPainter::OnDestroy()
{
    ClearPending();
}

void GroundPainter::ClearPending()
{
    _drawStack.clear();
    _drawBegin = 0;
    _texels.Clear();
}

// Makes the texel entries anew from the pending requests, dropping those left without any.
void GroundPainter::CountTexels()
{
    _texels.Clear();
    const auto resolution = static_cast<unsigned>(textureResolution);
    for (std::size_t i = _drawBegin; i < _drawStack.size(); ++i)
    {
        Pending& request = _drawStack[i];
        request.texel = _texels.Acquire(request.pixel, textureResolution);
        Tally(_texels.Entries()[static_cast<std::size_t>(request.texel)], request, resolution, 1);
    }
}

// The mask goes into the renderer's own overrides, so that each ground keeps its own mask while
// sharing the material.
void GroundPainter::BindMask()
{
    auto* renderer = GetComponent<Platform::MeshRenderer>();
    if (renderer == nullptr)
        return;
    Platform::MaterialPropertyBlock overrides;
    renderer->GetPropertyBlock(overrides);
    overrides.SetTexture(shaderProperty, _mask.get());
    renderer->SetPropertyBlock(overrides);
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
    Pending& stored = _drawStack.emplace_back(
        Pending{aData.agent, pixel, 0, coord, aData.amount, aData.onlyGrassFree, aData.forcePaint});
    stored.texel = _texels.Acquire(pixel, textureResolution);
    Tally(_texels.Entries()[static_cast<std::size_t>(stored.texel)], stored,
          static_cast<unsigned>(textureResolution), 1);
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

namespace
{
// Where a pass has got to: requests below `next` are still to be visited, the survivors so far
// occupy [write, end), and the bounds of the texels written so far (rows through the linear index,
// columns through the requests' columns; a column outside the mask means u wrapped into a
// neighbouring row).
struct Sweep
{
    GroundPainter::Pending* next;
    GroundPainter::Pending* write;
    std::size_t lowest;
    std::size_t highest;
    unsigned leftmost;
    unsigned rightmost;
};

// Grows every texel that only grows this pass (no request on it can finish it or change its state,
// it is dry, and all its requests together leave it short of full) by its requests' steps at once,
// and marks it quiet, so that the walk passes over its requests. Returns whether any texel is left
// for the walk; aGone counts the entries without requests.
bool GrowQuietTexels(std::vector<PendingTexel>& aTexels, const std::int8_t* const aStates,
                     std::uint8_t* const aColors, const unsigned aStep, const unsigned aResolution,
                     Sweep& aSweep, std::size_t& aGone)
{
    bool busy = false;
    std::size_t gone = 0;
    std::size_t lowest = aSweep.lowest, highest = aSweep.highest;
    unsigned leftmost = aSweep.leftmost, rightmost = aSweep.rightmost;
    for (PendingTexel& texel : aTexels)
    {
        texel.quiet = false;
        if (texel.count == 0)
        {
            ++gone;
            continue;
        }
        const auto pixel = static_cast<std::size_t>(static_cast<unsigned>(texel.pixel));
        std::uint8_t* color = aColors + pixel * 4;
        const unsigned long long grown =
            color[0] + static_cast<unsigned long long>(static_cast<unsigned>(texel.count)) * aStep;
        if (texel.strong != 0 || aStates[pixel] != GroundPainter::EmptyPixel || grown >= 255)
        {
            busy = true;
            continue;
        }
        texel.quiet = true;
        color[0] = color[1] = color[2] = static_cast<std::uint8_t>(grown);
        const auto column = texel.wrapped != 0 ? aResolution : static_cast<unsigned>(texel.column);
        lowest = std::min(lowest, pixel);
        highest = std::max(highest, pixel);
        leftmost = std::min(leftmost, column);
        rightmost = std::max(rightmost, column);
    }
    aSweep.lowest = lowest;
    aSweep.highest = highest;
    aSweep.leftmost = leftmost;
    aSweep.rightmost = rightmost;
    aGone = gone;
    return busy;
}

// Works requests from the newest down to aBegin, and stops early right after a request that filled
// its texel (its survivor copy is then at `write`), so that the caller can announce it. Requests on
// quiet texels were worked already and just stay. Kept apart from the painter so that the loop
// state stays in registers: the pass is bound by its per-request instructions. Every index is
// inside the mask: Add checks it, and the list is emptied whenever the mask is made anew.
Sweep Work(Sweep aSweep, GroundPainter::Pending* const aBegin, PendingTexel* const aTexels,
           std::int8_t* const aStates, std::uint8_t* const aColors, const unsigned aStep,
           const unsigned aResolution, std::size_t& aGone, bool& aFilled)
{
    GroundPainter::Pending* request = aSweep.next;
    GroundPainter::Pending* write = aSweep.write;
    while (request != aBegin)
    {
        --request;
        PendingTexel& texel = aTexels[request->texel];
        if (!texel.quiet)
        {
            const auto pixel = static_cast<std::size_t>(static_cast<unsigned>(request->pixel));
            std::int8_t& state = aStates[pixel];
            if ((request->forcePaint | request->onlyGrassFree) != 0 || state != GroundPainter::EmptyPixel)
            {
                if (request->forcePaint)
                    state = static_cast<std::int8_t>(request->onlyGrassFree ? GroundPainter::BlockedPixel
                                                                            : GroundPainter::EmptyPixel);
                else if (request->onlyGrassFree && state == GroundPainter::EmptyPixel)
                    state = GroundPainter::PaintedPixel;
                Tally(texel, *request, aResolution, -1);
                aGone += texel.count == 0 ? 1 : 0;
                continue;
            }

            const auto column = static_cast<unsigned>(request->coord.x);
            const unsigned add = request->amount == 255 ? 255u : aStep;
            std::uint8_t* color = aColors + pixel * 4;
            const unsigned value = std::min(255u, color[0] + add);
            color[0] = color[1] = color[2] = static_cast<std::uint8_t>(value);
            aSweep.lowest = std::min(aSweep.lowest, pixel);
            aSweep.highest = std::max(aSweep.highest, pixel);
            aSweep.leftmost = std::min(aSweep.leftmost, column);
            aSweep.rightmost = std::max(aSweep.rightmost, column);
            if (value == 255)
            {
                if (--write != request)
                    *write = *request;
                aSweep.next = request;
                aSweep.write = write;
                aFilled = true;
                return aSweep;
            }
        }
        if (--write != request)
            *write = *request;
    }
    aSweep.next = request;
    aSweep.write = write;
    aFilled = false;
    return aSweep;
}
} // namespace

// A pass visits the pending requests from the newest to the oldest. Finished ones leave the list;
// a request that only grows its texel stays until a later pass finds the texel painted, so a texel
// under k pending requests gains k steps per pass and ground under a lingering brush fills faster.
// Survivors are moved towards the newest end as the walk goes, which keeps their order in one sweep.
// Most texels under a lingering brush only grow: those are grown once per texel, and when no texel
// can finish or change its state the list stays as it is and is not walked at all.
void GroundPainter::Draw()
{
    if (PendingCount() == 0)
        return;
    const auto step = static_cast<unsigned>(StepFor(paintSpeed, Platform::Time::DeltaTime()));
    const auto resolution = static_cast<unsigned>(textureResolution);
    const auto texelCount = _pixelMask.size();
    Sweep sweep{nullptr, nullptr, texelCount, 0, resolution, 0};
    std::size_t gone = 0;
    const bool busy =
        GrowQuietTexels(_texels.Entries(), _pixelMask.data(), _mask->Pixels(), step, resolution, sweep, gone);
    if (busy)
    {
        const std::ptrdiff_t begin = static_cast<std::ptrdiff_t>(_drawBegin);
        const std::ptrdiff_t end = static_cast<std::ptrdiff_t>(_drawStack.size());
        // Positions are kept as offsets across announcements, whose listeners may move the lists.
        std::ptrdiff_t next = end, write = end;
        _drawing = true;
        bool filled = true;
        while (filled)
        {
            Pending* base = _drawStack.data();
            sweep.next = base + next;
            sweep.write = base + write;
            sweep = Work(sweep, base + begin, _texels.Entries().data(), _pixelMask.data(), _mask->Pixels(),
                         step, resolution, gone, filled);
            next = sweep.next - base;
            write = sweep.write - base;
            if (filled)
                Announce(static_cast<std::size_t>(write));
        }
        _drawing = false;
        // Requests added by listeners during the pass sit right after the survivors.
        _drawBegin = static_cast<std::size_t>(write);
    }

    if (_drawBegin == _drawStack.size())
        ClearPending();
    else if (gone > 64 && gone * 2 > _texels.Size())
        CountTexels();
    if (sweep.lowest <= sweep.highest)
    {
        if (sweep.rightmost >= resolution) // a wrapped column (negative ones too, as unsigned)
        {
            sweep.leftmost = 0;
            sweep.rightmost = resolution - 1;
        }
        const auto top = static_cast<int>(sweep.lowest / resolution);
        const auto bottom = static_cast<int>(sweep.highest / resolution);
        _mask->MarkDirty({static_cast<int>(sweep.leftmost), top,
                          static_cast<int>(sweep.rightmost - sweep.leftmost) + 1, bottom - top + 1});
    }
}

// The texel is announced before it is marked painted: a ground checker watching it fires on the next
// announcement. Listeners may add requests and move the list, so nothing of it is held across.
void GroundPainter::Announce(std::size_t aIndex)
{
    const Pending& data = _drawStack[aIndex];
    const auto pixel = static_cast<std::size_t>(data.pixel);
    _eventUpdated.Invoke(data.agent, TexelToWorld(data.coord.x, data.coord.y));
    _pixelMask[pixel] = PaintedPixel;
}

bool GroundPainter::IsLive(const GroundPainter* aPainter)
{
    const std::vector<GroundPainter*>& painters = Platform::LiveInstances<GroundPainter>::Of().Items();
    return aPainter != nullptr && std::find(painters.begin(), painters.end(), aPainter) != painters.end();
}

void GroundPainter::ForgetAgent(const PaintAgent* aAgent)
{
    if (aAgent == nullptr)
        return;
    for (GroundPainter* painter : Platform::LiveInstances<GroundPainter>::Of().Items())
    {
        for (std::size_t i = painter->_drawBegin; i < painter->_drawStack.size(); ++i)
        {
            if (painter->_drawStack[i].agent == aAgent)
                painter->_drawStack[i].agent = nullptr;
        }
    }
}
} // namespace Verdalune
