/*
 * Checks material property blocks and how render assets load from files. A block keeps named
 * colours, vectors, floats and textures in separate lists, and a value set by name is read back by
 * the id of that name, so the tests often write with strings and read with ShaderProperty ids. The
 * block tests then cover replacing, merging and the question that decides instancing. The asset
 * tests write small files under a ScopedAssetRoot first, then load them through Assets and follow
 * the references from one asset to the next.
 */
#include "platform/render/Material.h"
#include "common/ScopedAssetRoot.h"
#include "platform/assets/Assets.h"
#include "platform/log/EngineLog.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace Platform;

// The same name gives the same id on a second request and another name gives a different one. An
// id that belongs to no name, such as -3, turns into an empty string.
TEST(MaterialPropertyBlock, IdsAreStablePerName)
{
    const int id = MaterialPropertyBlock::PropertyToId("_SomeTestProperty");
    EXPECT_EQ(MaterialPropertyBlock::PropertyToId("_SomeTestProperty"), id);
    EXPECT_NE(MaterialPropertyBlock::PropertyToId("_AnotherTestProperty"), id);
    EXPECT_EQ(MaterialPropertyBlock::IdToName(id), "_SomeTestProperty");
    EXPECT_EQ(MaterialPropertyBlock::IdToName(-3), "");
    // The ShaderProperty shortcuts share one id space with PropertyToId, which is why a value set
    // under "_VertexOffset" can be read through VertexOffset().
    EXPECT_EQ(ShaderProperty::VertexOffset(), MaterialPropertyBlock::PropertyToId("_VertexOffset"));
}

TEST(MaterialPropertyBlock, SetFindReplaceAndRemove)
{
    MaterialPropertyBlock block;
    Texture texture(1, 1);
    EXPECT_TRUE(block.IsEmpty());
    block.SetColor("_Color", {1, 0, 0, 1});
    // Same name, second value: the list must stay at one entry and the later green must win. A
    // lookup that stopped at a stale first entry would still return red.
    block.SetColor("_Color", {0, 1, 0, 1});
    block.SetVector("_VertexOffset", {0, 2, 0, 0});
    block.SetFloat("_Wind", 0.5f);
    block.SetTexture("_MainTex", &texture);
    EXPECT_EQ(block.colors.size(), 1u) << "setting again replaces";
    EXPECT_EQ(block.GetColor(ShaderProperty::Color()), Color(0, 1, 0, 1));
    EXPECT_EQ(block.GetVector(ShaderProperty::VertexOffset()), Vector4(0, 2, 0, 0));
    EXPECT_EQ(block.GetFloat(ShaderProperty::Wind()), 0.5f);
    EXPECT_EQ(block.FindTexture(ShaderProperty::MainTex()), &texture);
    EXPECT_EQ(block.FindColor(ShaderProperty::WetColor()), nullptr);
    EXPECT_EQ(block.GetFloat(ShaderProperty::Tiling(), 3), 3) << "fallback when absent";
    // A null texture reads back exactly like one that was never set.
    block.SetTexture("_MainTex", nullptr);
    EXPECT_EQ(block.FindTexture(ShaderProperty::MainTex()), nullptr);
    block.Clear();
    EXPECT_TRUE(block.IsEmpty());
}

TEST(MaterialPropertyBlock, EntriesWrittenByNameAreFoundById)
{
    // Asset files fill the lists directly, with names only.
    MaterialPropertyBlock block;
    // The entry carries a name and a value but no id, unlike one made by SetColor, so the lookup
    // by id has to work out which name it stands for.
    block.colors.push_back({"_WetColor", {0, 1, 0, 1}});
    EXPECT_EQ(block.GetColor(ShaderProperty::WetColor()), Color(0, 1, 0, 1));
}

TEST(MaterialPropertyBlock, MergeLetsTheOtherBlockWin)
{
    MaterialPropertyBlock base;
    base.SetColor("_Color", {1, 1, 1, 1});
    base.SetFloat("_Tiling", 2);
    MaterialPropertyBlock over;
    over.SetColor("_Color", {1, 0, 0, 1});
    // "_Color" is in both blocks and takes the red of the argument. "_Tiling" is only in base and
    // keeps its 2, so Merge adds and replaces but removes nothing.
    base.Merge(over);
    EXPECT_EQ(base.GetColor(ShaderProperty::Color()), Color(1, 0, 0, 1));
    EXPECT_EQ(base.GetFloat(ShaderProperty::Tiling()), 2);
}

// HoldsOnlyInstanceValues tells whether a renderer's overrides fit in the per-instance data, which
// has room for a colour and a vertex offset. Other entries need a draw of their own.
TEST(MaterialPropertyBlock, OnlyColourAndVertexOffsetKeepARendererInstanced)
{
    Texture texture(1, 1);
    struct Case
    {
        const char* name;
        std::function<void(MaterialPropertyBlock&)> fill;
        bool instanced;
    };
    // The rejected cases show that the kind of value is not enough: "_WetColor" is a colour and
    // "_Wind" is set here as a vector, yet both end instancing because of their names.
    const Case cases[] = {
        {"empty", [](MaterialPropertyBlock&) {}, true},
        {"colour and offset",
         [](MaterialPropertyBlock& aBlock)
         {
             aBlock.SetColor("_Color", {1, 0, 0, 1});
             aBlock.SetVector("_VertexOffset", {0, 1, 0, 0});
         },
         true},
        {"another colour",
         [](MaterialPropertyBlock& aBlock) {
             aBlock.SetColor("_WetColor", {1, 0, 0, 1});
         },
         false},
        {"another vector",
         [](MaterialPropertyBlock& aBlock) {
             aBlock.SetVector("_Wind", {1, 0, 0, 0});
         },
         false},
        {"a float", [](MaterialPropertyBlock& aBlock) { aBlock.SetFloat("_Tiling", 1); }, false},
        {"a texture", [&](MaterialPropertyBlock& aBlock) { aBlock.SetTexture("_MaskTex", &texture); }, false},
    };
    for (const Case& c : cases)
    {
        // A new block for each case, since a value left over from an earlier one would turn a
        // later answer to false.
        MaterialPropertyBlock block;
        c.fill(block);
        EXPECT_EQ(block.HoldsOnlyInstanceValues(), c.instanced) << c.name;
    }
}

TEST(RenderAssets, MaterialsMeshesAndTexturesLoadFromFiles)
{
    ScopedAssetRoot folder;
    Texture leaf(2, 2);
    leaf.SetPixel(1, 1, 10, 200, 30);
    // The picture is not written through folder.Write, so the test makes its directory before
    // SavePng needs it.
    std::filesystem::create_directories(folder.Path() / "Textures");
    ASSERT_TRUE(leaf.SavePng((folder.Path() / "Textures/leaf.png").string()));
    // Enums are stored by name and the texture by its asset path without ".png". Loading the
    // material is what brings in the texture behind it.
    folder.Write("Materials/Leaf", R"({"asset": {"type": "Material", "fields": {
        "shader": "Grass", "blendMode": "Alpha", "doubleSided": true,
        "properties": {"colors": [{"name": "_Color", "value": [0.2, 0.8, 0.3, 1]}],
                       "floats": [{"name": "_Wind", "value": 0.1}],
                       "textures": [{"name": "_MainTex", "value": "Textures/leaf"}]}}}})");
    folder.Write("Models/Tree", R"({"asset": {"type": "ProceduralMesh", "fields": {"parts": [
        {"shape": "Cylinder", "size": [0.2, 1, 0.2], "color": [0.5, 0.3, 0.1, 1]},
        {"shape": "Cone", "position": [0, 1, 0], "size": [1, 1.2, 1], "flat": true}]}}})");

    const Material* material = Assets::Load<Material>("Materials/Leaf");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader, MaterialShader::Grass);
    EXPECT_EQ(material->blendMode, BlendMode::Alpha);
    EXPECT_TRUE(material->doubleSided);
    EXPECT_EQ(material->properties.GetColor(ShaderProperty::Color()), Color(0.2f, 0.8f, 0.3f, 1));
    EXPECT_FLOAT_EQ(material->properties.GetFloat(ShaderProperty::Wind()), 0.1f);
    const Texture* texture = material->properties.FindTexture(ShaderProperty::MainTex());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2);
    // Four bytes per pixel, row by row: pixel (1, 1) of a picture 2 wide is number 3, its bytes
    // start at 12, and byte 13 is the green value 200 set above.
    EXPECT_EQ(texture->Pixels()[(1 * 2 + 1) * 4 + 1], 200);
    EXPECT_EQ(texture->name, "Textures/leaf");

    const auto* tree = Assets::Load<ProceduralMesh>("Models/Tree");
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->parts.size(), 2u);
    // The parts are only data until EnsureBuilt turns them into vertices, so the bounds are read
    // after it. The cone is centred at y = 1 and 1.2 high, which puts its tip at 1 + 0.6 = 1.6.
    tree->EnsureBuilt();
    EXPECT_NEAR(tree->LocalBounds().max.y, 1.6f, 1e-4f);
}

TEST(RenderAssets, TemplatesCarryRenderComponentsAndTheirFields)
{
    ScopedAssetRoot folder;
    folder.Write("Materials/Sand", R"({"asset": {"type": "Material", "fields": {"shader": "Ground"}}})");
    folder.Write("Models/Rock",
                 R"({"asset": {"type": "ProceduralMesh", "fields": {"parts": [{"shape": "Sphere"}]}}})");
    // The template names its mesh and material by path, so both files are written before it is
    // loaded. A two-number array such as startSize fills a Vector2 holding the range.
    folder.Write("Props/Rock", R"({"objects": [{"name": "Rock", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Models/Rock", "material": "Materials/Sand", "blobShadow": true}},
        {"type": "ParticleSystem", "fields": {"looping": false, "rateOverTime": 3, "startSize": [0.1, 0.4],
            "bursts": [{"time": 0.5, "count": 7}], "shape": "Hemisphere",
            "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]}},
        {"type": "Camera", "fields": {"fieldOfView": 40, "clearFlags": "DepthOnly"}}]}]})");
    SceneObject* rock = Assets::LoadTemplate("Props/Rock");
    ASSERT_NE(rock, nullptr);
    auto* renderer = rock->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Pointers are compared, not contents: the template and a direct Load must share one cached
    // asset. Separate copies would look alike but could not be batched by mesh and material.
    EXPECT_EQ(renderer->mesh, Assets::Load<ProceduralMesh>("Models/Rock"));
    EXPECT_EQ(renderer->material, Assets::Load<Material>("Materials/Sand"));
    EXPECT_TRUE(renderer->blobShadow);
    auto* particles = rock->GetComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_FALSE(particles->looping);
    EXPECT_EQ(particles->startSize, Vector2(0.1f, 0.4f));
    ASSERT_EQ(particles->bursts.size(), 1u);
    EXPECT_EQ(particles->bursts[0].count, 7);
    EXPECT_EQ(particles->shape, ParticleShape::Hemisphere);
    EXPECT_EQ(particles->colorOverLifetime.size(), 2u);
    auto* camera = rock->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->fieldOfView, 40);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::DepthOnly);
}
