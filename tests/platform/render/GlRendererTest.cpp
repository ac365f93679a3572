/*
 * Draws worlds and UI lists through real OpenGL contexts, reads the frame back and judges it by
 * pixel colours, by the renderer's counters and by the errors logged. Most tests use a fixture
 * that owns one backend per test and renders and reads in one step; the others create their own
 * backend or a null renderer to control its kind and lifetime. Counters describe the latest frame,
 * so they are read before the next render. Images have their top row first while cameras count
 * from the bottom, so camera points are flipped before sampling.
 */
#include "common/LogCapture.h"
#include "platform/log/EngineLog.h"
#include "platform/render/Camera.h"
#include "platform/render/DemoScene.h"
#include "platform/render/DemoSceneBuilder.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlGlBackend.h"
#include "platform/render/Texture.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// These tests draw for real: SDL's offscreen driver gives an OpenGL context through EGL on
// Mesa's software rasteriser, so they run without a display (the test environment sets
// SDL_VIDEODRIVER=offscreen).

using namespace Platform;

namespace
{
// Channels run from 0 to 1. The luma weights add up to 1, so white has a luma of 1.
struct Rgb
{
    float r, g, b;
    float Luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

// The position must lie inside the image. Texels take four bytes, row after row: (2, 1) in an
// image 4 wide starts at byte (1 * 4 + 2) * 4 = 24. Alpha is left out.
Rgb PixelAt(const Texture& aImage, int aX, int aY)
{
    const std::uint8_t* p =
        aImage.Pixels() + (static_cast<std::size_t>(aY) * static_cast<std::size_t>(aImage.Width()) + aX) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

// Mean colour of a small square around a screen point (pixels, bottom-left origin, as cameras
// give them).
Rgb Sample(const Texture& aImage, const Vector3& aScreen, int aRadius = 3)
{
    const int cx = static_cast<int>(aScreen.x);
    // Turns the bottom-left origin into a row index: screen y 0 becomes the last row, Height - 1.
    const int cy = aImage.Height() - 1 - static_cast<int>(aScreen.y);
    Rgb sum{0, 0, 0};
    int count = 0;
    // Radius 3 covers 7 x 7 pixels. Those beyond the image are skipped and not counted, so a
    // square at the border still gives a true mean, and one wholly outside gives black instead of
    // a division by zero.
    for (int y = cy - aRadius; y <= cy + aRadius; ++y)
        for (int x = cx - aRadius; x <= cx + aRadius; ++x)
            if (x >= 0 && y >= 0 && x < aImage.Width() && y < aImage.Height())
            {
                const Rgb p = PixelAt(aImage, x, y);
                sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b};
                ++count;
            }
    return count > 0 ? Rgb{sum.r / count, sum.g / count, sum.b / count} : sum;
}

std::unique_ptr<SdlGlBackend> Offscreen(bool aGles = false)
{
    WindowSettings settings;
    settings.offscreen = true;
    settings.gles = aGles;
    std::string error;
    auto backend = SdlGlBackend::Create(settings, error);
    // A fatal assertion cannot be used in a function that returns a value, so null goes back to
    // the caller, which has to assert before using the backend.
    EXPECT_NE(backend, nullptr) << error;
    return backend;
}

// The backend is a fixture member, so it outlives the worlds, meshes and textures a test body
// declares, and their GPU copies can be released while the renderer still exists.
class GlRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        backend = Offscreen();
        // A fatal failure in SetUp keeps the test body from running with a null backend.
        ASSERT_NE(backend, nullptr);
    }

    Renderer& GetRenderer() { return backend->GetRenderer(); }

    Texture RenderAndRead(const World& aWorld, const UiDrawList* aUi = nullptr)
    {
        GetRenderer().Render(aWorld, aUi);
        Texture image;
        // A failed read marks the test as failed but still returns the image, so the colour checks
        // that follow may fail as well.
        EXPECT_TRUE(GetRenderer().ReadPixels(image));
        return image;
    }

    std::unique_ptr<SdlGlBackend> backend;
};

// What the demo screenshot must show: sand where the mask is dry, grass where it is wet, lit
// faces brighter than faces turned from the sun, and a picture with real variety in it.
void CheckDemoImage(const Texture& aImage, const DemoScene& aDemo)
{
    const Camera& camera = aDemo.MainCamera();
    // The demo supplies world points and its own camera projects them, so no pixel positions are
    // fixed here. This holds only while the camera's screen size equals the image size.
    const Rgb dry = Sample(aImage, camera.WorldToScreenPoint(aDemo.DryGroundPoint()));
    const Rgb wet = Sample(aImage, camera.WorldToScreenPoint(aDemo.WetGroundPoint()));
    const Rgb lit = Sample(aImage, camera.WorldToScreenPoint(aDemo.LitFacePoint()));
    const Rgb shaded = Sample(aImage, camera.WorldToScreenPoint(aDemo.ShadedFacePoint()));

    // Sand: warm and light, red over green over blue.
    EXPECT_GT(dry.r, 0.6f) << dry.r << " " << dry.g << " " << dry.b;
    EXPECT_GT(dry.r, dry.g);
    EXPECT_GT(dry.g, dry.b + 0.1f);
    // Grass: clearly green.
    EXPECT_GT(wet.g, wet.r + 0.2f) << wet.r << " " << wet.g << " " << wet.b;
    EXPECT_GT(wet.g, wet.b + 0.2f);
    // The crate's sunny face against the face turned away.
    EXPECT_GT(lit.Luma(), shaded.Luma() + 0.1f) << lit.Luma() << " vs " << shaded.Luma();

    // Not one flat colour: spread of brightness and many distinct colours.
    double sum = 0, squares = 0;
    // Keys keep the top five bits of each channel, so shades within the same step of 8 count as
    // one colour and slight noise cannot reach the required number.
    std::set<std::uint32_t> colours;
    const int texels = aImage.TexelCount();
    for (int i = 0; i < texels; ++i)
    {
        const std::uint8_t* p = aImage.Pixels() + static_cast<std::size_t>(i) * 4;
        // On a scale of 0 to 255 here, unlike Rgb::Luma, so the limit of 15 below is in byte
        // steps.
        const double luma = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        sum += luma;
        squares += luma * luma;
        colours.insert((static_cast<std::uint32_t>(p[0] >> 3) << 10) |
                       (static_cast<std::uint32_t>(p[1] >> 3) << 5) | static_cast<std::uint32_t>(p[2] >> 3));
    }
    const double mean = sum / texels;
    // Standard deviation as the root of the mean square minus the squared mean; a flat picture
    // gives 0.
    EXPECT_GT(std::sqrt(squares / texels - mean * mean), 15.0);
    EXPECT_GT(colours.size(), 500u);
}
} // namespace

TEST_F(GlRendererTest, DemoSceneShowsDryAndWetGroundAndLitFaces)
{
    World world;
    world.CreateScene("Demo");
    auto demo = DemoScene::Build(world);
    // Created after the demo is built, so only errors from drawing and reading count.
    LogCapture log(LogCapture::Keep::Errors);
    const Texture image = RenderAndRead(world);
    ASSERT_EQ(image.Width(), GetRenderer().Width());
    ASSERT_EQ(image.Height(), GetRenderer().Height());
    CheckDemoImage(image, *demo);
    EXPECT_TRUE(log.empty()) << log.front();

    // Kept for a look by a person (docs/demo.png is taken from it).
    const std::string path = std::string(VERDALUNE_BINARY_DIR) + "/demo.png";
    // No frame is rendered between the read above and this screenshot, which is why the two can be
    // compared byte for byte.
    ASSERT_TRUE(GetRenderer().Screenshot(path));
    auto saved = Texture::LoadPng(path);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Width(), image.Width());
    // PNG is lossless, so all four channels must match, and a flipped row order would show up too.
    EXPECT_EQ(std::vector<std::uint8_t>(saved->Pixels(), saved->Pixels() + saved->TexelCount() * 4),
              std::vector<std::uint8_t>(image.Pixels(), image.Pixels() + image.TexelCount() * 4));
}

TEST_F(GlRendererTest, DemoLoadsAsASceneAssetAndDrawsTheSame)
{
    World world;
    Scene* scene = SceneManager::LoadScene("Demo", world);
    ASSERT_NE(scene, nullptr);
    // Checked fatally because Root(0) needs a root to exist.
    ASSERT_EQ(scene->RootCount(), 1u);
    auto* builder = scene->Root(0).GetComponent<DemoSceneBuilder>();
    ASSERT_NE(builder, nullptr);
    ASSERT_NE(builder->Demo(), nullptr);
    CheckDemoImage(RenderAndRead(world), *builder->Demo());
}

TEST_F(GlRendererTest, DemoSceneStaysWithinAFewDraws)
{
    World world;
    world.CreateScene("Demo");
    auto demo = DemoScene::Build(world);
    GetRenderer().Render(world, nullptr);
    const RenderStats& stats = GetRenderer().Stats();
    EXPECT_GT(stats.meshesDrawn, 200u) << "the grass in view alone is hundreds of renderers";
    // More than 200 meshes in at most 16 draws means over 12 meshes per draw on average, which
    // only batching can reach.
    EXPECT_LE(stats.drawCalls, 16u);
    EXPECT_GT(stats.particles, 0u);
}

TEST_F(GlRendererTest, OnlyThePaintedRectangleIsUploadedAndShows)
{
    // World, texture and plane are made anew in each pass, so the second pass starts with a full
    // upload again.
    for (const bool mipmaps : {false, true})
    {
        SCOPED_TRACE(mipmaps ? "with a mip chain" : "without mipmaps");
        // A textured plane seen straight from above, filling the view.
        World world;
        world.CreateScene("Upload");
        SceneObject* cameraObject = world.CreateObject("Camera");
        cameraObject->GetTransform().SetPosition({0, 10, 0});
        // A pitch of 90 degrees turns the view straight down onto the plane.
        cameraObject->GetTransform().SetEulerAngles({90, 0, 0});
        auto* camera = cameraObject->AddComponent<Camera>();
        auto plane = MeshBuilder().AddPlane(8, 8).Build();
        Material unlit;
        // Without lighting the texture's colours reach the screen unchanged, and nearest filtering
        // below keeps the painted block's edges sharp.
        unlit.shader = MaterialShader::Unlit;
        Texture texture(64, 64);
        texture.linearFilter = false;
        texture.generateMipmaps = mipmaps;
        LogCapture log(LogCapture::Keep::Errors);
        texture.Fill(255, 0, 0);
        auto* renderer = world.CreateObject("Plane")->AddComponent<MeshRenderer>();
        renderer->mesh = plane.get();
        renderer->material = &unlit;
        MaterialPropertyBlock block;
        block.SetTexture(ShaderProperty::MainTex(), &texture);
        renderer->SetPropertyBlock(block);

        RenderAndRead(world);
        // The same 4096 is expected with a mip chain, so the generated smaller levels are not part
        // of the count.
        EXPECT_EQ(GetRenderer().Stats().texelsUploaded, 64u * 64u) << "the first use uploads it whole";

        // Paint a 16 x 16 block, as the ground painter does, straight into the texels.
        for (int y = 20; y < 36; ++y)
            for (int x = 8; x < 24; ++x)
            {
                std::uint8_t* texel = texture.Pixels() + (y * 64 + x) * 4;
                // Red 255 becomes 0 and blue becomes 255; green is already 0 and alpha stays as it
                // was.
                texel[0] = 0;
                texel[2] = 255;
            }
        // Given as x, y, width, height, matching the loops above: columns 8 to 23 and rows 20 to
        // 35. It has to be marked before the next render, which uploads this rectangle and then
        // empties it.
        texture.MarkDirty({8, 20, 16, 16});
        const Texture image = RenderAndRead(world);
        EXPECT_EQ(GetRenderer().Stats().texelsUploaded, 16u * 16u);
        EXPECT_TRUE(texture.DirtyRect().IsEmpty());

        // Texel (x, y) sits at u = x / 64, v = y / 64, i.e. at world (4 - 8u, 0, 4 - 8v).
        auto worldOf = [](float aX, float aY) { return Vector3(4 - 8 * aX / 64, 0, 4 - 8 * aY / 64); };
        // Texel (16, 28) is the middle of the block, at world (2, 0, 0.5). The other two samples
        // lie beside it in the same row and further down in the same column, so a block uploaded
        // to the wrong place would be noticed.
        const Rgb inside = Sample(image, camera->WorldToScreenPoint(worldOf(16, 28)), 2);
        const Rgb outside = Sample(image, camera->WorldToScreenPoint(worldOf(40, 28)), 2);
        const Rgb below = Sample(image, camera->WorldToScreenPoint(worldOf(16, 50)), 2);
        EXPECT_GT(inside.b, 0.9f);
        EXPECT_LT(inside.r, 0.1f);
        EXPECT_GT(outside.r, 0.9f);
        EXPECT_GT(below.r, 0.9f);

        RenderAndRead(world);
        EXPECT_EQ(GetRenderer().Stats().texelsUploaded, 0u) << "nothing changed, nothing sent";
        EXPECT_TRUE(log.empty()) << log.front();
    }
}

TEST_F(GlRendererTest, UiQuadsBatchByTextureAndClipAndObeyTheirClip)
{
    World world;
    UiDrawList ui;
    // Corners go clockwise from the top left, in pixels with a top-left origin, so the pixels
    // below are read without the flip that camera points need. A clip is x, y, width, height, and
    // all zeros mean no clipping.
    auto quad = [](float aX, float aY, float aSize, const Color& aColor, const Vector4& aClip)
    {
        UiQuad q;
        q.position[0] = {aX, aY};
        q.position[1] = {aX + aSize, aY};
        q.position[2] = {aX + aSize, aY + aSize};
        q.position[3] = {aX, aY + aSize};
        q.uv[0] = {0, 0};
        q.uv[1] = {1, 0};
        q.uv[2] = {1, 1};
        q.uv[3] = {0, 1};
        q.color = aColor;
        q.clip = aClip;
        return q;
    };
    // Each quad is shifted by 5 and the last starts at x = 55, so pixel 60 lies under all ten.
    for (int i = 0; i < 10; ++i)
        ui.quads.push_back(quad(10 + static_cast<float>(i) * 5, 10, 100, {1, 0, 0, 1}, {0, 0, 0, 0}));
    // The quad spans x 200 to 300 but its clip ends at 250: pixel 225 is kept and 275 is cut away.
    ui.quads.push_back(quad(200, 10, 100, {0, 1, 0, 1}, {200, 10, 50, 100}));
    Texture checker(2, 1);
    checker.linearFilter = false;
    checker.SetPixel(0, 0, 255, 255, 255);
    checker.SetPixel(1, 0, 0, 0, 255);
    ui.quads.push_back(quad(10, 300, 100, Color::White(), {0, 0, 0, 0}));
    ui.quads.back().texture = &checker;

    const Texture image = RenderAndRead(world, &ui);
    // One draw for the ten red quads, one for the quad with its own clip, and one for the last
    // quad, where the clip changes back. The world is empty, so the UI alone accounts for the
    // count.
    EXPECT_EQ(GetRenderer().Stats().drawCalls, 3u);
    EXPECT_EQ(GetRenderer().Stats().uiQuads, 12u);
    const Rgb red = PixelAt(image, 60, 60);
    const Rgb kept = PixelAt(image, 225, 60);
    const Rgb clipped = PixelAt(image, 275, 60);
    EXPECT_GT(red.r, 0.95f);
    EXPECT_LT(red.g, 0.05f);
    EXPECT_GT(kept.g, 0.95f);
    EXPECT_LT(clipped.g, 0.5f) << "outside its clip the quad is not drawn";
    // The texture's left texel on the left half, its right texel on the right half.
    EXPECT_GT(PixelAt(image, 30, 350).r, 0.95f);
    // White also has full blue, so it is the missing red that tells the right texel from the left
    // one.
    EXPECT_LT(PixelAt(image, 90, 350).r, 0.05f);
    EXPECT_GT(PixelAt(image, 90, 350).b, 0.95f);
}

TEST_F(GlRendererTest, UiQuadsOfTwoTexturesAndFlatColoursShareADrawAndEachShowsItsOwn)
{
    World world;
    auto solid = [](std::uint8_t aR, std::uint8_t aG, std::uint8_t aB)
    {
        auto texture = std::make_unique<Texture>(1, 1);
        texture->linearFilter = false;
        texture->SetPixel(0, 0, aR, aG, aB);
        return texture;
    };
    const auto red = solid(255, 0, 0);
    const auto green = solid(0, 255, 0);
    const auto blue = solid(0, 0, 255);
    auto quad = [](float aX, float aY, const Texture* aTexture, const Color& aColor)
    {
        UiQuad q;
        q.position[0] = {aX, aY};
        q.position[1] = {aX + 40, aY};
        q.position[2] = {aX + 40, aY + 40};
        q.position[3] = {aX, aY + 40};
        q.uv[0] = {0, 0};
        q.uv[1] = {1, 0};
        q.uv[2] = {1, 1};
        q.uv[3] = {0, 1};
        q.texture = aTexture;
        q.color = aColor;
        return q;
    };
    // A draw can hold two textures, and flat quads take up neither place. In the second case blue
    // is the third texture and opens a new draw; the red after it fits there as the second
    // texture, so the total stays at 2.
    struct Case
    {
        const char* name;
        std::vector<const Texture*> textures; // null: a flat colour (yellow)
        std::size_t draws;
    };
    const Case cases[] = {
        {"two textures interleaved with flat quads",
         {red.get(), nullptr, green.get(), red.get(), nullptr, green.get()},
         1},
        {"a third texture starts a second draw", {red.get(), green.get(), blue.get(), red.get()}, 2},
    };
    for (const Case& c : cases)
    {
        UiDrawList ui;
        // Quads are 40 wide and 50 apart, so quad i has its centre at x = 30 + 50 * i, where it is
        // sampled below.
        for (std::size_t i = 0; i < c.textures.size(); ++i)
            ui.quads.push_back(quad(10 + 50 * static_cast<float>(i), 10, c.textures[i],
                                    c.textures[i] != nullptr ? Color::White() : Color(1, 1, 0, 1)));
        const Texture image = RenderAndRead(world, &ui);
        EXPECT_EQ(GetRenderer().Stats().drawCalls, c.draws) << c.name;
        EXPECT_EQ(GetRenderer().Stats().uiDrawCalls, c.draws) << c.name;
        for (std::size_t i = 0; i < c.textures.size(); ++i)
        {
            const Rgb seen = PixelAt(image, 30 + 50 * static_cast<int>(i), 30);
            // Compares texture addresses; a null entry matches none of them and falls through to
            // yellow.
            const Rgb wanted = c.textures[i] == red.get()     ? Rgb{1, 0, 0}
                               : c.textures[i] == green.get() ? Rgb{0, 1, 0}
                               : c.textures[i] == blue.get()  ? Rgb{0, 0, 1}
                                                              : Rgb{1, 1, 0};
            EXPECT_NEAR(seen.r, wanted.r, 0.05f) << c.name << ", quad " << i;
            EXPECT_NEAR(seen.g, wanted.g, 0.05f) << c.name << ", quad " << i;
            EXPECT_NEAR(seen.b, wanted.b, 0.05f) << c.name << ", quad " << i;
        }
    }
}

TEST_F(GlRendererTest, EachParticleSystemIsOneDraw)
{
    World world;
    SceneObject* cameraObject = world.CreateObject("Camera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>();
    Material additive;
    additive.shader = MaterialShader::Particle;
    additive.blendMode = BlendMode::Additive;
    std::size_t expected = 0;
    for (int i = 0; i < 3; ++i)
    {
        SceneObject* object = world.CreateObject("Effect");
        object->GetTransform().SetPosition({static_cast<float>(i) - 1, 0, 0});
        auto* system = object->AddComponent<ParticleSystem>();
        // The first and last systems have no material at all and must still be drawn. They share
        // that state, yet each counts as its own draw.
        system->material = i == 1 ? &additive : nullptr;
        // 100, 101 and 102 particles make 303; unequal counts would expose one system being
        // counted in place of another.
        system->Emit(100 + i);
        expected += 100 + static_cast<std::size_t>(i);
    }
    const Texture image = RenderAndRead(world);
    EXPECT_EQ(GetRenderer().Stats().drawCalls, 3u);
    EXPECT_EQ(GetRenderer().Stats().particles, expected);
    // The middle system sits on the camera's axis, so its particles cover the centre of the
    // picture.
    const Rgb centre = PixelAt(image, image.Width() / 2, image.Height() / 2);
    EXPECT_GT(centre.Luma(), 0.5f) << "white particles over the dark background";
}

TEST_F(GlRendererTest, TheGpuCopiesOfDeadTexturesAndMeshesAreReleasedNextFrame)
{
    World world;
    world.CreateObject("Camera")->AddComponent<Camera>();
    auto* renderer = world.CreateObject("Box")->AddComponent<MeshRenderer>();
    renderer->GetTransform().SetPosition({0, 0, 5});
    // Kept as a plain number so that the queue can still be asked about after the texture is gone.
    unsigned owner = 0;
    {
        auto box = MeshBuilder().AddBox(Vector3(1)).Build();
        Texture texture(4, 4);
        renderer->mesh = box.get();
        MaterialPropertyBlock block;
        block.SetTexture(ShaderProperty::MainTex(), &texture);
        renderer->SetPropertyBlock(block);
        GetRenderer().Render(world, nullptr);
        EXPECT_NE(texture.gpuHandle, 0u);
        // Both were uploaded by the same renderer, so both releases will wait in the same owner's
        // queue.
        EXPECT_EQ(box->gpuOwner, texture.gpuOwner);
        owner = texture.gpuOwner;
        // The component holds plain pointers, so mesh and texture are detached before the block
        // ends; the next render would otherwise follow them to destroyed objects.
        renderer->mesh = nullptr;
        renderer->SetPropertyBlock({});
    }
    // One release for the mesh and one for the texture. They only wait here, and the next render
    // carries them out.
    EXPECT_EQ(GpuResources::PendingCount(owner), 2u);
    LogCapture log(LogCapture::Keep::Errors);
    GetRenderer().Render(world, nullptr);
    EXPECT_EQ(GpuResources::PendingCount(owner), 0u);
    EXPECT_TRUE(log.empty()) << log.front();
}

// The renderer's own textures and meshes, and those that outlive it, die after it is gone: their
// releases would wait forever for a renderer that can no longer take them.
TEST(GlRenderer, AGoneRendererLeavesNoReleasesBehind)
{
    // Declared outside the block so that it outlives the backend that uploads it.
    Texture survivor(4, 4);
    unsigned owner = 0;
    {
        // Declared first in the block and therefore destroyed last, after the box has handed in
        // its release.
        auto backend = Offscreen();
        ASSERT_NE(backend, nullptr);
        World world;
        world.CreateObject("Camera")->AddComponent<Camera>();
        auto* renderer = world.CreateObject("Box")->AddComponent<MeshRenderer>();
        renderer->GetTransform().SetPosition({0, 0, 5});
        auto box = MeshBuilder().AddBox(Vector3(1)).Build();
        renderer->mesh = box.get();
        MaterialPropertyBlock block;
        block.SetTexture(ShaderProperty::MainTex(), &survivor);
        renderer->SetPropertyBlock(block);
        backend->GetRenderer().Render(world, nullptr);
        owner = survivor.gpuOwner;
        // A non-zero owner proves the texture really was uploaded; otherwise the counts below
        // would be 0 for the wrong reason.
        ASSERT_NE(owner, 0u);
        renderer->mesh = nullptr;
        renderer->SetPropertyBlock({});
    }
    EXPECT_EQ(GpuResources::PendingCount(owner), 0u);
    // Assigning over the texture gives up its old GPU copy, and the count must stay at 0 because
    // no later frame of that owner could empty the queue.
    survivor = Texture(2, 2); // drops the GPU copy of a renderer that is gone
    EXPECT_EQ(GpuResources::PendingCount(owner), 0u);
}

TEST(GlRenderer, ShadersBuildAndDrawOnOpenGlEs)
{
    auto backend = Offscreen(true);
    ASSERT_NE(backend, nullptr);
    // Makes sure the context really is OpenGL ES, since a desktop context would let the test pass
    // without trying the ES shaders.
    EXPECT_NE(backend->GlVersion().find("OpenGL ES"), std::string::npos) << backend->GlVersion();
    World world;
    world.CreateScene("Demo");
    auto demo = DemoScene::Build(world);
    LogCapture log(LogCapture::Keep::Errors);
    backend->GetRenderer().Render(world, nullptr);
    Texture image;
    ASSERT_TRUE(backend->GetRenderer().ReadPixels(image));
    EXPECT_TRUE(log.empty()) << log.front();
    // The same limits as on desktop OpenGL, so both shader variants must give the same kind of
    // picture.
    CheckDemoImage(image, *demo);
}

TEST(GlRenderer, ScreenshotsToUnwritablePlacesFailWithTheirPath)
{
    auto backend = Offscreen();
    ASSERT_NE(backend, nullptr);
    World world;
    backend->GetRenderer().Render(world, nullptr);
    LogCapture log(LogCapture::Keep::Errors);
    EXPECT_FALSE(backend->GetRenderer().Screenshot("/nonexistent/dir/shot.png"));
    // Fatal, because back() on an empty log is not allowed.
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("/nonexistent/dir/shot.png"), std::string::npos);
}

TEST(NullRenderer, DrawsNothingAndHasNoPixels)
{
    auto renderer = Renderer::CreateNull(320, 640);
    EXPECT_FALSE(renderer->HasPixels());
    // Creating the renderer also sets the cameras' shared screen size, even though nothing is ever
    // drawn.
    EXPECT_EQ(Camera::ScreenWidth(), 320);
    World world;
    world.CreateObject("Camera")->AddComponent<Camera>();
    renderer->Render(world, nullptr);
    EXPECT_EQ(renderer->Stats().drawCalls, 0u);
    Texture image;
    EXPECT_FALSE(renderer->ReadPixels(image));
    // Starts after the failed read, so the single entry expected below comes from the screenshot
    // alone.
    LogCapture log(LogCapture::Keep::Errors);
    EXPECT_FALSE(renderer->Screenshot("shot.png"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("null renderer"), std::string::npos);
    // Sizes are held at 1 or more, so 0 becomes 1.
    renderer->SetSize(0, 0);
    EXPECT_EQ(renderer->Width(), 1);
}

TEST(SdlGlBackend, WithoutADisplayAWindowIsRefusedWithHelp)
{
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr)
        GTEST_SKIP() << "this machine has a display: a window would open";
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Copied before the variable is removed, because the pointer from getenv may not stay valid
    // after the environment changes.
    const std::string saved = driver != nullptr ? driver : "";
    // With the offscreen driver still selected, SDL could open a window without any display and
    // nothing would be refused.
    unsetenv("SDL_VIDEODRIVER");
    WindowSettings settings;
    std::string error;
    auto backend = SdlGlBackend::Create(settings, error);
    // Put back for later tests in the same process, which need the offscreen driver. A variable
    // that was unset or empty stays unset.
    if (!saved.empty())
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    EXPECT_EQ(backend, nullptr);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}
