// The shipped files with one value made wrong, as a careless or hostile edit would: each gives one
// message naming the file, the position and the field, and the file is refused.
#include "common/ScopedAssetRoot.h"
#include "platform/assets/AssetReader.h"
#include "platform/assets/Assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

using Platform::AssetError;
using Platform::AssetReader;
using Platform::Assets;

namespace
{
// One row of the table: a text edit to one file and the error it must cause. The pointers refer to
// string literals, which live as long as the program.
struct Mutation
{
    // Ends up in the test's name, so GoogleTest needs it to be unique and made of letters, digits
    // and underscores.
    const char* name;
    const char* resource; // shipped file
    // The match is on plain text, so the first hit must be the field named below. A longer number
    // matches too: "fov": 52 would also be found in "fov": 525.
    const char* original; // text replaced (its first occurrence)
    const char* mutated;
    const char* field;   // expected AssetError::field
    const char* message; // a part of the expected message
};

class ShippedFileMutation : public testing::TestWithParam<Mutation>
{
protected:
    // As a member it is made before the test body and destroyed after it, anew for each row.
    const ScopedAssetRoot assets = ScopedAssetRoot::GameAssets();
};

TEST_P(ShippedFileMutation, IsRefusedWithTheFieldNamed)
{
    const Mutation& m = GetParam();
    const std::string label = std::string("assets/") + m.resource + ".json";
    // Binary mode keeps the line ends as they are. If the file can't be opened, text stays empty
    // and the test stops at one of the assertions below.
    std::ifstream in(std::string(VERDALUNE_SOURCE_DIR "/") + label, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<AssetError> errors;
    // The unchanged text is read first, so that the later refusal can be put down to the edit
    // alone.
    ASSERT_NE(AssetReader::Read(text, m.resource, label, errors), nullptr)
        << "the shipped file reads cleanly";

    const std::size_t at = text.find(m.original);
    ASSERT_NE(at, std::string::npos) << m.original;
    text.replace(at, std::string(m.original).size(), m.mutated);
    const int line =
        1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));

    EXPECT_EQ(AssetReader::Read(text, m.resource, label, errors), nullptr);
    // An assertion and not an expectation, because the checks below read errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, label);
    EXPECT_EQ(errors[0].line, line) << errors[0].ToString();
    EXPECT_EQ(errors[0].field, m.field) << errors[0].ToString();
    EXPECT_NE(errors[0].message.find(m.message), std::string::npos) << errors[0].ToString();
}

// Array positions in the expected paths count from 0, so components[12] is the thirteenth
// component. Adding, removing or reordering objects or components in a shipped file shifts these
// paths, and changing one of the original values stops its row from finding its text; the table
// must then be updated with the file.
INSTANTIATE_TEST_SUITE_P(
    Table, ShippedFileMutation,
    testing::Values(
        Mutation{"NegativeFieldOfView", "Scenes/Main", "\"fieldOfView\": 50", "\"fieldOfView\": -50",
                 "objects[1].components[0].fields.fieldOfView",
                 "from 1 to 179 for float field `fieldOfView`"},
        Mutation{"VirtualCameraFov", "Cameras/CameraRig", "\"fov\": 52", "\"fov\": 0",
                 "objects[0].children[1].components[0].fields.fov", "from 1 to 179"},
        Mutation{"EmptyTank", "Characters/Player", "\"maxCapacity\": 40", "\"maxCapacity\": 0",
                 "objects[0].components[12].fields.maxCapacity", "more than 0 for float field `maxCapacity`"},
        Mutation{"NegativeBrushSize", "Characters/Player", "\"x\": 9", "\"x\": -9",
                 "objects[0].components[14].fields.size.x", "from 1 to 1024 for struct field `size`"},
        Mutation{"ZeroUvToWorld", "Scenes/Level01", "\"uvToWorld\": 24", "\"uvToWorld\": 0",
                 "objects[0].children[1].components[3].fields.uvToWorld",
                 "more than 0 for float field `uvToWorld`"},
        Mutation{"HugeGroundTexture", "Scenes/Level01", "\"textureResolution\": 512",
                 "\"textureResolution\": 65536",
                 "objects[0].children[1].components[3].fields.textureResolution", "from 1 to 4096"},
        Mutation{"GroundSubdivisions", "Scenes/Level01", "\"subdivisions\": 8", "\"subdivisions\": 1000000",
                 "objects[0].children[1].components[4].fields.subdivisions", "from 1 to 1024"},
        Mutation{"NegativeMaxParticles", "Effects/eff_splash", "\"maxParticles\": 20", "\"maxParticles\": -1",
                 "objects[0].components[3].fields.maxParticles",
                 "from 0 to 100000 for int field `maxParticles`"},
        Mutation{"HugeMaxParticles", "Effects/eff_splash", "\"maxParticles\": 20",
                 "\"maxParticles\": 2000000000", "objects[0].components[3].fields.maxParticles",
                 "got the number 2000000000"},
        Mutation{"HugePool", "Pools/effects_pool", "\"initialSize\": 12", "\"initialSize\": 2000000000",
                 "asset.fields.items[0].initialSize", "from 0 to 10000 for int field `initialSize`"}),
    [](const testing::TestParamInfo<Mutation>& aInfo) { return std::string(aInfo.param.name); });
} // namespace
