/*
 * Tests the ground painter's mask, from single requests up to random batches checked against a
 * simple model. Brushes or tests add requests by texture coordinate; a pass then works the pending
 * list newest first, changes texel states and colours, and announces each texel that water fills.
 * State and colour are separate: claims and forced requests change only the state, while water
 * raises the colour of empty texels until 255 marks them painted. A pass takes its growth step
 * from the frame time, so a frame is advanced before each Draw. Announcements land in one recorder
 * per fixture, which tests with several painters or cases clear in between.
 */
#include "tests/game/world/WorldTestFixture.h"

#include "game/world/painting/GrassFreeRectBrush.h"
#include "game/world/painting/GroundPainter.h"
#include "game/world/painting/RectBrush.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace Verdalune;
using Platform::Vector2;
using Platform::Vector3;

namespace
{
/// Records every announcement of a painter.
struct Announcements
{
    struct Entry
    {
        PaintAgent* agent;
        Vector3 pos;
    };
    std::vector<Entry> entries;
    void OnPainted(PaintAgent* aAgent, const Vector3& aPos) { entries.push_back({aAgent, aPos}); }
    // The delegate is bound to this object's address, so the recorder must stay in place for as
    // long as a painter may announce to it.
    GroundPaintDelegate Delegate() { return GroundPaintDelegate::Bind<&Announcements::OnPainted>(this); }
};

class GroundPainterTest : public WorldTest::Fixture
{
protected:
    GroundPainter& MakePainter(int aResolution = 256, float aUvToWorld = 64)
    {
        auto object = Detached("Ground");
        auto* painter = object->AddComponent<GroundPainter>();
        // The resolution is set before the object goes live, because the mask already exists at
        // that size, or the problem is already reported, when this method returns.
        painter->textureResolution = aResolution;
        painter->uvToWorld = aUvToWorld;
        Live(std::move(object));
        painter->AddListener(heard.Delegate());
        return *painter;
    }

    /// Texture coordinate of the centre of texel (aPx, aPy).
    static Vector2 TexelUv(const GroundPainter& aPainter, int aPx, int aPy)
    {
        return {(static_cast<float>(aPx) + 0.5f) * aPainter.UvPixelStep(),
                (static_cast<float>(aPy) + 0.5f) * aPainter.UvPixelStep()};
    }

    static PaintData Request(const GroundPainter& aPainter, int aPx, int aPy, std::uint8_t aAmount,
                             PaintAgent* aAgent = nullptr)
    {
        // The flags onlyGrassFree and forcePaint keep their defaults here, which makes this a
        // plain water request; tests set them afterwards to get a claim, a block or a reset.
        PaintData data;
        data.uv = TexelUv(aPainter, aPx, aPy);
        data.amount = aAmount;
        data.agent = aAgent;
        return data;
    }

    static int Index(const GroundPainter& aPainter, int aPx, int aPy)
    {
        return aPx + aPainter.textureResolution * aPy;
    }

    static void Passes(GroundPainter& aPainter, int aCount)
    {
        for (int i = 0; i < aCount; ++i)
        {
            // Draw grows colours by the current frame's time, so each pass gets a frame of its
            // own; the tests count on a step of 2 per pass at the default frame time and speed.
            Frame();
            aPainter.Draw();
        }
    }

    Announcements heard;
};

// The pointer is only a number to compare and points at no object. The painter may carry it from
// request to announcement but must not dereference it.
PaintAgent* FakeAgent(std::uintptr_t aId)
{
    return reinterpret_cast<PaintAgent*>(aId);
}
} // namespace

// The step is speed × time × 256, rounded and then cut to a byte: 0.5 × 1/60 × 256 = 2.13 gives 2.
// The halves in the table are exact in binary, so those rows really test ties, and values too
// large or not a number must come out as 0.
TEST(GroundPainterStep, RoundsHalvesToEvenAndKeepsTheLowByte)
{
    struct Case
    {
        float paintSpeed, deltaTime;
        int step;
    };
    const Case cases[] = {
        {0.5f, 1.0f / 60.0f, 2},     // 2.13
        {0.5f, 1.0f / 30.0f, 4},     // 4.27
        {0.5f, 0.0f, 0},             //
        {1.0f, 2.5f / 256.0f, 2},    // 2.5 goes to the even 2
        {1.0f, 3.5f / 256.0f, 4},    // 3.5 goes to the even 4
        {1.0f, 1.0f, 0},             // 256 keeps its low 8 bits
        {1.0f, 300.0f / 256.0f, 44}, // 300 & 255
        {-0.5f, 1.0f / 60.0f, 254},  // -2 & 255
        {1.0e30f, 1.0f, 0},          // beyond any integer: a multiple of 256
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroundPainter::StepFor(c.paintSpeed, c.deltaTime), c.step)
            << c.paintSpeed << " x " << c.deltaTime;
}

TEST_F(GroundPainterTest, SetUpMakesAnAllDryOpaqueMask)
{
    GroundPainter& painter = MakePainter(64);
    ASSERT_NE(painter.Mask(), nullptr);
    EXPECT_EQ(painter.Mask()->Width(), 64);
    EXPECT_EQ(painter.Mask()->Height(), 64);
    EXPECT_EQ(painter.PixelCount(), 64 * 64);
    EXPECT_FLOAT_EQ(painter.UvPixelStep(), 1.0f / 64.0f);
    const std::uint8_t* texels = painter.Mask()->Pixels();
    for (int i = 0; i < 64 * 64; ++i)
    {
        ASSERT_EQ(texels[i * 4], 0);
        ASSERT_EQ(texels[i * 4 + 3], 255);
        ASSERT_EQ(painter.GetMaskValue(i), GroundPainter::EmptyPixel);
    }
}

TEST_F(GroundPainterTest, InvalidResolutionIsReportedAndPaintsNothing)
{
    // Both ends of the range are tried: zero, a negative size and one above the maximum. A painter
    // refused at set-up has to tolerate every later call, so adding drops the request, lookups
    // give -1 and a pass does nothing.
    for (int resolution : {0, -3, GroundPainter::MaxTextureResolution + 1})
    {
        problems.clear();
        GroundPainter& painter = MakePainter(resolution);
        EXPECT_EQ(painter.Mask(), nullptr);
        ASSERT_EQ(problems.size(), 1u) << resolution;
        EXPECT_NE(problems[0].find("textureResolution " + std::to_string(resolution)), std::string::npos);
        EXPECT_NE(problems[0].find("Ground"), std::string::npos);
        painter.Add(Request(painter, 0, 0, 255));
        EXPECT_EQ(painter.PendingCount(), 0u);
        EXPECT_EQ(painter.GetPixel({0.5f, 0.5f}), -1);
        painter.Draw();
    }
}

// The index is trunc(u × 256) + 256 × trunc(v × 256), and only that sum is checked against the
// mask. A column out of range therefore lands in a neighbouring row: u = -0.01 on row 1 gives -2 +
// 256 = 254. At the last row there is no next one, so u = 1.5 gives 384 + 65280 = 65664, past the
// end at 65536.
TEST_F(GroundPainterTest, TexelAddressingTruncatesAndBoundsOnlyTheLinearIndex)
{
    GroundPainter& painter = MakePainter(256);
    struct Case
    {
        Vector2 uv;
        int pixel;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{0.0f, 0.0f}, 0},
        {{0.999f, 0.0f}, 255},
        {{0.5f, 0.5f}, 128 + 256 * 128},
        {{0.9999f, 0.9999f}, 256 * 256 - 1},
        {{1.001f, 1.5f / 256.0f}, 256 * 2}, // u just above 1 on row 1: column 0 of row 2
        {{-0.001f, 0.0f}, 0},               // -0.256 truncates to column 0
        {{-0.01f, 1.5f / 256.0f}, 256 - 2}, // column -2 of row 1: the end of row 0
        {{0.0f, -0.01f}, -1},               // row -2: a negative index
        {{0.5f, 1.0f}, -1},                 // row 256: past the last texel
        {{1.5f, 0.9999f}, -1},              // past the last texel through u
        {{nan, 0.5f}, -1},
        {{0.5f, 1.0e20f}, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(painter.GetPixel(c.uv), c.pixel) << c.uv.x << ", " << c.uv.y;
        painter.Add({c.uv});
    }
    // The first seven cases have an index inside the mask, including the three whose u lies
    // outside 0 to 1; the other five are refused.
    EXPECT_EQ(painter.PendingCount(), 7u) << "requests outside the mask are dropped when added";

    // The bound comes from the size of the buffer passed in, at four bytes a texel, while the row
    // width is still the painter's: row 3 is the last one found and row 4 gives -1.
    const std::vector<std::uint8_t> shorter(256 * 4 * 4, 0); // four rows
    EXPECT_EQ(painter.FindPixel(shorter, {0.5f, 3.5f / 256.0f}), 128 + 256 * 3);
    EXPECT_EQ(painter.FindPixel(shorter, {0.5f, 4.5f / 256.0f}), -1);
    // Out of range, the state reads as -1, the same value as a blocked texel, and the colour as 0,
    // so neither result alone tells a bad index from a real texel.
    EXPECT_EQ(painter.GetMaskValue(-1), -1);
    EXPECT_EQ(painter.GetMaskValue(256 * 256), -1);
    EXPECT_EQ(painter.GetColor(256 * 256), 0);
}

TEST_F(GroundPainterTest, FullAmountPaintsAndAnnouncesInTheFirstPass)
{
    GroundPainter& painter = MakePainter(256, 64);
    painter.Add(Request(painter, 0, 0, 255, FakeAgent(1)));
    painter.Add(Request(painter, 255, 255, 255, FakeAgent(2)));
    Passes(painter, 1);
    ASSERT_EQ(heard.entries.size(), 2u);
    // Newest first; texel (0, 0) sits at the (+x, +z) corner and u runs along -x, v along -z.
    EXPECT_EQ(heard.entries[0].agent, FakeAgent(2));
    // With uvToWorld 64 the ground spans 128 units, from 64 down to -64. Texel 255 lies at 64 -
    // 127.5 = -63.5, which is measured from the texel's corner and not its centre.
    EXPECT_FLOAT_EQ(heard.entries[0].pos.x, 64.0f - 128.0f * 255.0f / 256.0f);
    EXPECT_FLOAT_EQ(heard.entries[0].pos.z, 64.0f - 128.0f * 255.0f / 256.0f);
    EXPECT_EQ(heard.entries[1].agent, FakeAgent(1));
    EXPECT_EQ(heard.entries[1].pos, Vector3(64, 0, 64));
    EXPECT_EQ(painter.GetMaskValue(0), GroundPainter::PaintedPixel);
    EXPECT_EQ(painter.GetColor(0), 255);
    EXPECT_EQ(painter.Mask()->Pixels()[1], 255);
    EXPECT_EQ(painter.Mask()->Pixels()[2], 255);
    EXPECT_EQ(painter.Mask()->Pixels()[3], 255);

    // The requests stay pending until a later pass finds their texels painted.
    EXPECT_EQ(painter.PendingCount(), 2u);
    Passes(painter, 1);
    EXPECT_EQ(painter.PendingCount(), 0u);
    // The second pass drops both requests without announcing their texels again.
    EXPECT_EQ(heard.entries.size(), 2u);
}

// An amount below 255 does not set the speed: each pending request adds the step of 2 once a pass,
// so three requests on one texel add 6. Only an amount of 255 fills a texel at once.
TEST_F(GroundPainterTest, PartialAmountGrowsByTheStepPerPendingRequest)
{
    GroundPainter& painter = MakePainter();
    painter.Add(Request(painter, 10, 10, 51));
    for (int i = 0; i < 3; ++i)
        painter.Add(Request(painter, 20, 10, 51));
    Passes(painter, 1);
    EXPECT_EQ(painter.GetColor(Index(painter, 10, 10)), 2);
    EXPECT_EQ(painter.GetColor(Index(painter, 20, 10)), 6);

    Passes(painter, 41); // 42 passes of 6 = 252
    EXPECT_EQ(painter.GetColor(Index(painter, 20, 10)), 252);
    EXPECT_TRUE(heard.entries.empty());
    Passes(painter, 1); // 258 is capped: the first of the three requests to reach 255 announces it
    EXPECT_EQ(painter.GetColor(Index(painter, 20, 10)), 255);
    // Within this pass the colour goes 252, 254, 255. The second request fills and announces the
    // texel, and the third finds it painted and is dropped, so there is one entry and not two.
    EXPECT_EQ(heard.entries.size(), 1u);
    EXPECT_EQ(painter.GetMaskValue(Index(painter, 20, 10)), GroundPainter::PaintedPixel);

    Passes(painter, 84); // the single request: 2 × 127 = 254 after 127 passes
    EXPECT_EQ(painter.GetColor(Index(painter, 10, 10)), 254);
    Passes(painter, 1);
    EXPECT_EQ(heard.entries.size(), 2u);
    // A request that has just filled its texel is still in the list, so it takes one more pass to
    // empty it.
    Passes(painter, 1);
    EXPECT_EQ(painter.PendingCount(), 0u);
}

TEST_F(GroundPainterTest, ClaimsAndForcedRequestsSetTheStateOnly)
{
    GroundPainter& painter = MakePainter();
    const int claimed = Index(painter, 5, 5), blocked = Index(painter, 6, 5), freed = Index(painter, 7, 5);
    PaintData claim = Request(painter, 5, 5, 255);
    claim.onlyGrassFree = true;
    PaintData block = Request(painter, 6, 5, 255);
    block.onlyGrassFree = true;
    block.forcePaint = true;
    PaintData wet = Request(painter, 7, 5, 255);
    painter.Add(claim);
    painter.Add(block);
    painter.Add(wet);
    // The first pass applies all three requests. The second drops the water request, which is
    // still pending after filling its texel, so the pending count checked further down concerns
    // only the requests added next.
    Passes(painter, 2);
    EXPECT_EQ(painter.GetMaskValue(claimed), GroundPainter::PaintedPixel);
    EXPECT_EQ(painter.GetColor(claimed), 0);
    EXPECT_EQ(painter.GetMaskValue(blocked), GroundPainter::BlockedPixel);
    EXPECT_EQ(painter.GetColor(blocked), 0);
    ASSERT_EQ(heard.entries.size(), 1u) << "claims announce nothing";

    // Water on claimed and blocked texels is dropped; a forced reset frees a painted texel but keeps
    // its colour, so the next request completes at once and is announced again.
    PaintData reset = Request(painter, 7, 5, 255);
    reset.forcePaint = true;
    painter.Add(Request(painter, 5, 5, 51));
    painter.Add(Request(painter, 6, 5, 51));
    painter.Add(reset);
    Passes(painter, 1);
    EXPECT_EQ(painter.PendingCount(), 0u);
    EXPECT_EQ(painter.GetMaskValue(freed), GroundPainter::EmptyPixel);
    EXPECT_EQ(painter.GetColor(freed), 255);
    EXPECT_EQ(painter.GetColor(claimed), 0);

    painter.Add(Request(painter, 7, 5, 51));
    Passes(painter, 1);
    // The colour was still 255, so one step, capped at 255, completes the texel although the
    // amount is only 51.
    EXPECT_EQ(heard.entries.size(), 2u);
    EXPECT_EQ(painter.GetMaskValue(freed), GroundPainter::PaintedPixel);

    // A forced request without grassFree frees a blocked texel too.
    PaintData unblock = Request(painter, 6, 5, 255);
    unblock.forcePaint = true;
    painter.Add(unblock);
    Passes(painter, 1);
    EXPECT_EQ(painter.GetMaskValue(blocked), GroundPainter::EmptyPixel);
}

TEST_F(GroundPainterTest, RemovingFinishedRequestsKeepsTheOrder)
{
    GroundPainter& painter = MakePainter();
    // Oldest first: four claims that finish in the first pass, then growers on distinct texels.
    for (int i = 0; i < 4; ++i)
    {
        PaintData claim = Request(painter, 100 + i, 0, 255);
        claim.onlyGrassFree = true;
        painter.Add(claim);
    }
    for (int i = 0; i < 4; ++i)
        painter.Add(Request(painter, i, 1, 51, FakeAgent(10 + static_cast<std::uintptr_t>(i))));
    // The claims finish and leave the list at once, while the four growers stay with colour 2.
    // With twelve more added, 4 + 12 = 16 are pending.
    Passes(painter, 1);
    // Filling the list up again reuses the finished slots before growing it.
    for (int i = 0; i < 12; ++i)
        painter.Add(Request(painter, i, 2, 51, FakeAgent(20 + static_cast<std::uintptr_t>(i))));
    EXPECT_EQ(painter.PendingCount(), 16u);
    // The first growers have now had 128 passes, 128 × 2 = 256, and are full; the later twelve
    // have had 127 and stand at 254. They fill in the next pass, so the two groups are announced
    // apart, each newest first: agents 13 to 10, then 31 to 20.
    Passes(painter, 127);
    ASSERT_EQ(heard.entries.size(), 4u);
    for (std::uintptr_t i = 0; i < 4; ++i)
        EXPECT_EQ(heard.entries[i].agent, FakeAgent(13 - i));
    Passes(painter, 1);
    ASSERT_EQ(heard.entries.size(), 16u);
    for (std::uintptr_t i = 0; i < 12; ++i)
        EXPECT_EQ(heard.entries[4 + i].agent, FakeAgent(31 - i));
}

TEST_F(GroundPainterTest, UploadCoversOnlyTheChangedTexels)
{
    GroundPainter& painter = MakePainter();
    // Set-up may have marked texels as changed, so the rectangle is emptied to show only what the
    // passes below touch.
    painter.Mask()->ClearDirty();
    Passes(painter, 1);
    EXPECT_TRUE(painter.Mask()->DirtyRect().IsEmpty()) << "an empty list uploads nothing";

    painter.Add(Request(painter, 30, 40, 51));
    painter.Add(Request(painter, 33, 42, 51));
    PaintData claim = Request(painter, 90, 90, 255); // changes no texel
    claim.onlyGrassFree = true;
    painter.Add(claim);
    Passes(painter, 1);
    Platform::TexelRect rect = painter.Mask()->DirtyRect();
    EXPECT_EQ(rect.x, 30);
    EXPECT_EQ(rect.y, 40);
    // Columns 30 to 33 and rows 40 to 42 make 4 by 3. The claim at (90, 90) would stretch the
    // rectangle if it counted.
    EXPECT_EQ(rect.width, 4);
    EXPECT_EQ(rect.height, 3);

    // A request whose u wrapped into the next row widens the rectangle to whole rows.
    painter.Mask()->ClearDirty();
    // u gives column 256 and v gives row 7, so the index is 256 + 256 × 7 = 2048, the first texel
    // of row 8. Rows 8 to 42 then make the height of 35.
    painter.Add({{1.001f, 7.5f / 256.0f}, -1, {}, 51}); // texel (0, 8)
    Passes(painter, 1);
    rect = painter.Mask()->DirtyRect();
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 8);
    EXPECT_EQ(rect.width, 256);
    EXPECT_EQ(rect.height, 35); // with the two growers still pending at rows 40 and 42
    EXPECT_EQ(painter.GetColor(Index(painter, 0, 8)), 2);
}

// A listener may remove itself and add requests while the painter is still going through both
// lists. The painter must not hold on to references into the request list, since adding can move
// it, and must finish only the requests that were there when the pass began.
TEST_F(GroundPainterTest, ListenersMayChangeTheListsDuringAnAnnouncement)
{
    GroundPainter& painter = MakePainter();
    struct SelfRemover
    {
        GroundPainter* painter;
        int calls = 0;
        void OnPainted(PaintAgent*, const Vector3&)
        {
            ++calls;
            painter->RemoveListener(GroundPaintDelegate::Bind<&SelfRemover::OnPainted>(this));
            for (int i = 0; i < 64; ++i) // enough to move the request list
                painter->Add({{0.5f, 0.5f}, -1, {}, 255});
        }
    } remover{&painter};
    painter.AddListener(GroundPaintDelegate::Bind<&SelfRemover::OnPainted>(&remover));
    painter.Add(Request(painter, 1, 1, 255));
    painter.Add(Request(painter, 2, 1, 255));
    Passes(painter, 1);
    // The first announcement removes the listener, so it misses the second, while the recorder
    // hears both. The two filled requests are still pending beside the 64 new ones, which makes
    // 66.
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(heard.entries.size(), 2u);
    EXPECT_EQ(painter.PendingCount(), 66u);
    Passes(painter, 1);
    // All 64 new requests aim at one texel: the newest fills and announces it, and the other 63
    // find it painted, so the count rises by one only.
    EXPECT_EQ(heard.entries.size(), 3u) << "the requests added meanwhile are worked in the next pass";
    EXPECT_EQ(painter.GetMaskValue(painter.GetPixel({0.5f, 0.5f})), GroundPainter::PaintedPixel);
}

TEST_F(GroundPainterTest, BrushBlocksCoverTheirOffsetsRowByRow)
{
    GroundPainter& painter = MakePainter();
    auto object = Detached("Brushes");
    auto* brush = object->AddComponent<RectBrush>();
    brush->amount = 1.0f;
    struct Case
    {
        Vector2Int size;
        int firstColumn, firstRow;
    };
    // A block starts half its size before the centre, with the half cut to an integer: 3 gives -1
    // and 4 gives -2, so even sizes reach one texel further to the low side. A size of zero or
    // less in either direction paints nothing.
    const Case cases[] = {
        {{2, 2}, -1, -1}, {{3, 3}, -1, -1}, {{4, 4}, -2, -2}, {{1, 1}, 0, 0},
        {{4, 3}, -2, -1}, {{0, 2}, 0, 0},   {{-1, 3}, 0, 0},
    };
    int centre = 0;
    for (const Case& c : cases)
    {
        // Moving 16 columns on keeps the blocks, at most 4 wide, on fresh texels; a texel painted
        // by an earlier case would not be announced again.
        centre += 16;
        heard.entries.clear();
        brush->size = c.size;
        brush->Paint(painter, FakeAgent(3), TexelUv(painter, centre, 100));
        // Amount 1.0 fills the block in the first pass, and the second empties the list before the
        // next case.
        Passes(painter, 2);
        const int count = c.size.x > 0 && c.size.y > 0 ? c.size.x * c.size.y : 0;
        ASSERT_EQ(heard.entries.size(), static_cast<std::size_t>(count)) << c.size.x << "x" << c.size.y;
        // Announced newest first: the last row's last column comes first.
        std::size_t k = heard.entries.size();
        // k counts down from the oldest entry at the end. For the sizes without texels the inner
        // loop does not run, so k stays 0 and no entry is read.
        for (int r = c.firstRow; r < c.firstRow + c.size.y; ++r)
        {
            for (int col = c.firstColumn; col < c.firstColumn + c.size.x; ++col)
            {
                --k;
                EXPECT_EQ(heard.entries[k].pos, painter.TexelToWorld(centre + col, 100 + r));
                EXPECT_EQ(heard.entries[k].agent, FakeAgent(3));
            }
        }
    }
}

// The share is clamped to 0 to 1 first and then cut, not rounded: 0.5 × 255 = 127.5 gives 127 and
// 0.999 × 255 = 254.7 gives 254. Without the clamp, 1.7 would not fit a byte.
TEST(RectBrushAmount, TruncatesTheClampedShare)
{
    struct Case
    {
        float amount;
        int byte;
    };
    const Case cases[] = {{0.2f, 51}, {1.7f, 255}, {1.0f, 255}, {0.5f, 127}, {-0.3f, 0}, {0.999f, 254}};
    RectBrush brush;
    for (const Case& c : cases)
    {
        brush.amount = c.amount;
        EXPECT_EQ(brush.AmountByte(), c.byte) << c.amount;
    }
}

TEST_F(GroundPainterTest, GrassFreeBrushClaimsBlocksOrFreesItsFootprint)
{
    GroundPainter& painter = MakePainter();
    auto object = Detached("Claim");
    auto* brush = object->AddComponent<GrassFreeRectBrush>();
    brush->size = {3, 3};
    const Vector2 centre = TexelUv(painter, 50, 50);
    struct Case
    {
        bool grassFree, forcePaint;
        int state;
    };
    // The cases build on each other over the same texels: a claim takes the empty footprint, a
    // forced claim overrides that with blocked, and a forced release empties it again. Their order
    // matters, since an unforced claim leaves a blocked texel as it is.
    const Case cases[] = {{true, false, GroundPainter::PaintedPixel},
                          {true, true, GroundPainter::BlockedPixel},
                          {false, true, GroundPainter::EmptyPixel}};
    for (const Case& c : cases)
    {
        brush->grassFree = c.grassFree;
        brush->forcePaint = c.forcePaint;
        brush->Paint(painter, nullptr, centre);
        Passes(painter, 1);
        EXPECT_EQ(painter.PendingCount(), 0u);
        for (int y = 49; y <= 51; ++y)
            for (int x = 49; x <= 51; ++x)
            {
                EXPECT_EQ(painter.GetMaskValue(Index(painter, x, y)), c.state) << c.grassFree << c.forcePaint;
                EXPECT_EQ(painter.GetColor(Index(painter, x, y)), 0);
            }
        // Column 52 is the first one right of the 3 by 3 footprint, which covers 49 to 51.
        EXPECT_EQ(painter.GetMaskValue(Index(painter, 52, 50)), GroundPainter::EmptyPixel);
    }
    EXPECT_TRUE(heard.entries.empty());
}

namespace
{
/// The pass worked one request at a time, newest first, on its own copy of the mask: what the
/// painter must write, announce and keep pending, whatever shortcuts it takes.
struct ReferencePainter
{
    struct Request
    {
        // Column and row are the truncated coordinates before any wrap, and pixel is the index
        // they sum to. With a wrapped u they disagree: at resolution 24, column 24 of row 7 is
        // pixel 192, the start of row 8.
        int pixel, column, row;
        PaintData data;
    };
    int resolution;
    // 0 is empty, 1 painted and -1 blocked, the same numbers that GetMaskValue returns.
    std::vector<std::int8_t> states;
    std::vector<std::uint8_t> colors;
    std::vector<Request> pending; // oldest first
    std::vector<Announcements::Entry> heard;
    Platform::TexelRect rect;

    explicit ReferencePainter(int aResolution)
        : resolution(aResolution), states(static_cast<std::size_t>(aResolution * aResolution), 0),
          colors(states.size(), 0)
    {
    }

    void Add(const GroundPainter& aPainter, const PaintData& aData)
    {
        // Indexing is borrowed from the painter and so is not checked here; the addressing test
        // covers it. Coordinates are cast only after it accepts them, as casting a huge or
        // undefined value to int has no defined result.
        const int pixel = aPainter.GetPixel(aData.uv);
        if (pixel >= 0)
            pending.push_back({pixel, static_cast<int>(aData.uv.x * static_cast<float>(resolution)),
                               static_cast<int>(aData.uv.y * static_cast<float>(resolution)), aData});
    }

    void Pass(const GroundPainter& aPainter, int aStep)
    {
        std::vector<Request> kept;
        int lowest = static_cast<int>(states.size()), highest = -1;
        bool wrapped = false;
        int left = resolution, right = -1;
        for (auto it = pending.rbegin(); it != pending.rend(); ++it)
        {
            auto& state = states[static_cast<std::size_t>(it->pixel)];
            // Forced requests are handled first because they override whatever state the texel
            // has. An unforced claim only takes an empty texel, and water is dropped on one that
            // is painted or blocked.
            if (it->data.forcePaint)
            {
                state = static_cast<std::int8_t>(it->data.onlyGrassFree ? -1 : 0);
                continue;
            }
            if (it->data.onlyGrassFree)
            {
                state = state == 0 ? 1 : state;
                continue;
            }
            if (state != 0)
                continue;
            auto& color = colors[static_cast<std::size_t>(it->pixel)];
            // The sum is computed as an int, so 255 + 255 is capped at 255 before it is stored and
            // cannot wrap around the byte.
            color = static_cast<std::uint8_t>(std::min(255, color + (it->data.amount == 255 ? 255 : aStep)));
            lowest = std::min(lowest, it->pixel);
            highest = std::max(highest, it->pixel);
            wrapped = wrapped || it->column < 0 || it->column >= resolution;
            left = std::min(left, it->column);
            right = std::max(right, it->column);
            // The request is kept even if it fills the texel below; the next pass then finds the
            // state set and drops it.
            kept.push_back(*it);
            if (color == 255)
            {
                heard.push_back({it->data.agent, aPainter.TexelToWorld(it->column, it->row)});
                state = 1;
            }
        }
        // The loop collected the requests newest first, so they are reversed to restore the
        // oldest-first order that Add relies on.
        pending.assign(kept.rbegin(), kept.rend());
        rect = {};
        if (highest >= 0)
        {
            if (wrapped)
                left = 0, right = resolution - 1;
            // Rows come from the pixel index, so a wrapped request counts where it lands: at
            // resolution 24, pixels 50 and 100 lie in rows 2 and 4 and give a height of 3.
            rect = {left, lowest / resolution, right - left + 1,
                    highest / resolution - lowest / resolution + 1};
        }
    }
};
} // namespace

// Random batches over a small mask: lingering brushes (many requests per texel, some filling,
// some not), full amounts, claims and forced requests, texels on every edge and u wrapping into
// the next or previous row, steps of several frame times, and enough finished texels that the
// painter's bookkeeping of texels is made anew along the way.
TEST_F(GroundPainterTest, PassesMatchAOneRequestAtATimeReference)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        constexpr int resolution = 24;
        GroundPainter& painter = MakePainter(resolution);
        heard.entries.clear();
        ReferencePainter reference(resolution);
        std::mt19937 random(seed);
        auto below = [&random](int aCount)
        { return static_cast<int>(random() % static_cast<unsigned>(aCount)); };
        const float step = painter.UvPixelStep();
        for (int round = 0; round < 60; ++round)
        {
            // A few brushes near each other, so that their blocks overlap.
            const int brushes = 1 + below(4);
            const int cx = below(resolution), cy = below(resolution);
            for (int b = 0; b < brushes; ++b)
            {
                const int size = 1 + below(4);
                const int x = cx + below(5) - 2, y = cy + below(5) - 2;
                PaintData data;
                // Of 20 kinds, 0 is water that fills at once, 1 a claim, 2 a block and 3 a reset.
                // The other 16 are water with an amount up to 254, which grows by the step.
                const int kind = below(20);
                data.amount = kind == 0 ? 255 : static_cast<std::uint8_t>(below(255));
                data.onlyGrassFree = kind == 1 || kind == 2;
                data.forcePaint = kind == 2 || kind == 3;
                data.agent = FakeAgent(static_cast<std::uintptr_t>(1 + below(1000)));
                for (int r = 0; r < size; ++r)
                    for (int c = 0; c < size; ++c)
                    {
                        // Columns past either edge wrap into the neighbouring row (or leave the mask).
                        data.uv = {(static_cast<float>(x + c) + 0.5f) * step,
                                   (static_cast<float>(y + r) + 0.5f) * step};
                        painter.Add(data);
                        reference.Add(painter, data);
                    }
            }
            const int passes = 1 + below(6);
            for (int p = 0; p < passes; ++p)
            {
                const float seconds = below(3) == 0 ? 1.0f / 15.0f : 1.0f / 60.0f;
                Frame(seconds);
                // Clearing before each pass makes the rectangle describe this pass alone, as the
                // reference's does.
                painter.Mask()->ClearDirty();
                painter.Draw();
                reference.Pass(painter, GroundPainter::StepFor(painter.paintSpeed, seconds));
                ASSERT_EQ(painter.PendingCount(), reference.pending.size()) << "round " << round;
                const Platform::TexelRect rect = painter.Mask()->DirtyRect();
                EXPECT_EQ(rect.x, reference.rect.x) << "round " << round;
                EXPECT_EQ(rect.y, reference.rect.y) << "round " << round;
                EXPECT_EQ(rect.width, reference.rect.width) << "round " << round;
                EXPECT_EQ(rect.height, reference.rect.height) << "round " << round;
            }
            for (int i = 0; i < resolution * resolution; ++i)
            {
                ASSERT_EQ(painter.GetMaskValue(i), reference.states[static_cast<std::size_t>(i)])
                    << "round " << round << " texel " << i;
                ASSERT_EQ(painter.GetColor(i), reference.colors[static_cast<std::size_t>(i)])
                    << "round " << round << " texel " << i;
                const std::uint8_t* texel = painter.Mask()->Pixels() + static_cast<std::size_t>(i) * 4;
                ASSERT_TRUE(texel[1] == texel[0] && texel[2] == texel[0]) << "grey at texel " << i;
            }
            // Both lists run on from the first round, so the whole sequence is compared, its order
            // included.
            ASSERT_EQ(heard.entries.size(), reference.heard.size()) << "round " << round;
            for (std::size_t i = 0; i < heard.entries.size(); ++i)
            {
                ASSERT_EQ(heard.entries[i].agent, reference.heard[i].agent) << "announcement " << i;
                ASSERT_EQ(heard.entries[i].pos, reference.heard[i].pos) << "announcement " << i;
            }
        }
        // Guards against batches so mild that both sides agree merely because little was painted.
        EXPECT_GT(reference.heard.size(), 100u) << "the batches should finish many texels";
    }
}
