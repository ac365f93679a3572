/*
 * Draws a world's cameras and a UI list through OpenGL, keeping GL copies of meshes and textures
 * in step with their CPU data. Create builds the shader programs and shared buffers; after that,
 * each Render first frees released GL objects, then runs the world's cameras in depth order, then
 * the UI on top. A camera pass builds the render queue, uploads its instances once, and draws
 * opaque meshes, blob shadows and transparent items in that order. Meshes and textures are
 * uploaded lazily, at the moment a draw needs them. State holds the GL names, caches and scratch
 * vectors these steps share, and the GL calls need the renderer's context to be current.
 */
#include "platform/render/GlRenderer.h"

#include "platform/log/EngineLog.h"
#include "platform/render/Camera.h"
#include "platform/render/GlApi.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Texture.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

// Index:
//   [SECTION] Programs       uniforms, compilation
//   [SECTION] State          GL objects of one renderer
//   [SECTION] Resources      meshes and textures on the GPU
//   [SECTION] Scene pass     opaque, shadows, transparent
//   [SECTION] UI pass
//   [SECTION] Renderer       frame, screenshots

namespace Platform
{
namespace
{
// [SECTION] Programs

enum Uniform
{
    // These values index both kUniformNames and Program::uniforms, so a new entry goes before
    // kUniformCount and its name goes at the same position in the table below.
    kViewProj,
    kCameraPos,
    kLightDir,
    kLightColor,
    kSkyColor,
    kGroundColor,
    kFogColor,
    kFogRange,
    kTime,
    kWind,
    kMainTex,
    kMaskTex,
    kEmission,
    kDryColor,
    kDryDarkColor,
    kWetColor,
    kWetDarkColor,
    kTiling,
    kTint,
    kScreenSize,
    kUniformCount
};

// The order must match the Uniform enum entry for entry: BuildProgram looks up name i and stores
// the location in slot i. A swapped pair would send values to the wrong uniform without an error
// from the compiler.
const char* const kUniformNames[kUniformCount] = {
    "u_ViewProj",    "u_CameraPos",    "u_LightDir", "u_LightColor", "u_SkyColor",
    "u_GroundColor", "u_FogColor",     "u_FogRange", "u_Time",       "u_Wind",
    "u_MainTex",     "u_MaskTex",      "u_Emission", "u_DryColor",   "u_DryDarkColor",
    "u_WetColor",    "u_WetDarkColor", "u_Tiling",   "u_Tint",       "u_ScreenSize"};

struct Program
{
    GLuint id = 0;
    // Locations by Uniform value, filled after linking. A uniform that the linked program does not
    // use has location -1, which is why the setters test for >= 0 before they write.
    std::array<GLint, kUniformCount> uniforms{};
    // Compared with State::pass in UseProgram. Passes count from 1, so the initial 0 means that no
    // pass has set this program's frame uniforms yet.
    unsigned framePass = 0; // the camera pass whose frame uniforms are set
};

// Returns the name of a compiled shader, which the caller then owns, or 0 after logging the
// driver's message. GL gives out no shader with the name 0, so it can stand for failure.
GLuint CompileShader(GLenum aStage, const std::string& aSource, const char* aName)
{
    GLuint shader = glCreateShader(aStage);
    const char* text = aSource.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports includes the terminating zero and may be 0 when there is no log, so at
    // least one byte is kept. The message is joined through c_str(), which ends it at that
    // terminator instead of carrying the zero into the log line.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    EngineLog::Error(std::string("Renderer: the ") + aName +
                     (aStage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                     " shader does not compile: " + log.c_str());
    glDeleteShader(shader);
    return 0;
}

// Compiles both stages, links them and looks up the uniform locations. aOut is written only once
// linking has succeeded; on failure its id stays as it was, and the GL objects made here are
// deleted.
bool BuildProgram(ShaderProgram aKind, ShaderDialect aDialect, Program& aOut)
{
    const ShaderSources sources = ShaderLibrary::Sources(aKind, aDialect);
    const char* name = ShaderLibrary::Name(aKind);
    // Both stages are compiled before either result is checked, so one run logs the errors of
    // both.
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, sources.vertex, name);
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, sources.fragment, name);
    if (vertex == 0 || fragment == 0)
    {
        // One of the two may be 0 here; glDeleteShader ignores that name, so no separate test is
        // needed.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion. They live on until the program itself is
    // deleted, so nobody has to remember their names.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        EngineLog::Error(std::string("Renderer: the ") + name + " program does not link: " + log.c_str());
        glDeleteProgram(program);
        return false;
    }
    aOut.id = program;
    for (int i = 0; i < kUniformCount; ++i)
        aOut.uniforms[static_cast<std::size_t>(i)] = glGetUniformLocation(program, kUniformNames[i]);
    // glUniform writes to the program in use, so it has to be current here. Sampler units are
    // stored in the program and need setting just once: the main texture reads unit 0, the mask
    // unit 1, matching the units that SetMaterialUniforms binds.
    glUseProgram(program);
    if (aOut.uniforms[kMainTex] >= 0)
        glUniform1i(aOut.uniforms[kMainTex], 0);
    if (aOut.uniforms[kMaskTex] >= 0)
        glUniform1i(aOut.uniforms[kMaskTex], 1);
    return true;
}

void SetVec3(const Program& aProgram, Uniform aUniform, const Vector3& aValue)
{
    if (aProgram.uniforms[aUniform] >= 0)
        glUniform3f(aProgram.uniforms[aUniform], aValue.x, aValue.y, aValue.z);
}

// Drops the alpha: the uniforms set through here are three-component vectors.
void SetColor3(const Program& aProgram, Uniform aUniform, const Color& aValue)
{
    SetVec3(aProgram, aUniform, {aValue.r, aValue.g, aValue.b});
}

void SetFloat(const Program& aProgram, Uniform aUniform, float aValue)
{
    if (aProgram.uniforms[aUniform] >= 0)
        glUniform1f(aProgram.uniforms[aUniform], aValue);
}

ShaderProgram ProgramFor(MaterialShader aShader)
{
    switch (aShader)
    {
    case MaterialShader::Lit:
        return ShaderProgram::Lit;
    case MaterialShader::Unlit:
        return ShaderProgram::Unlit;
    case MaterialShader::Ground:
        return ShaderProgram::Ground;
    case MaterialShader::Grass:
        return ShaderProgram::Grass;
    // A particle material on a mesh has nothing to light: draw it flat.
    case MaterialShader::Particle:
        return ShaderProgram::Unlit;
    }
    // Reached only by a value outside the enumerators above, for example one cast from a number;
    // such a material is drawn as Lit.
    return ShaderProgram::Lit;
}

// Interleaved vertex of a mesh: 36 bytes.
struct MeshVertex
{
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
};

// Particle and UI vertex: position, texture coordinate, colour.
struct QuadVertex
{
    float position[3];
    float uv[2];
    std::uint8_t color[4];
};

// Clamps to 0..1 first, so out-of-range colours saturate instead of wrapping in the cast. Halves
// round away from zero: 0.5 gives 127.5 and so 128, while 1.7 gives 255.
std::uint8_t ToByte(float aValue)
{
    return static_cast<std::uint8_t>(std::lround(Math::Clamp01(aValue) * 255.0f));
}

void PackColor(const Color& aColor, std::uint8_t* aOut)
{
    aOut[0] = ToByte(aColor.r);
    aOut[1] = ToByte(aColor.g);
    aOut[2] = ToByte(aColor.b);
    aOut[3] = ToByte(aColor.a);
}

const void* Offset(std::size_t aBytes)
{
    return reinterpret_cast<const void*>(aBytes); // NOLINT(performance-no-int-to-ptr): GL takes offsets so
}

// The GL side of one mesh. A vao of 0 marks an entry that the map has just created and that has no
// GL objects yet; version is the Mesh version last uploaded.
struct GpuMesh
{
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    std::uint64_t version = 0;
    GLsizei indexCount = 0;
};

// Buffer objects grow to the largest size asked for and are refilled each frame.
struct StreamBuffer
{
    GLuint id = 0;
    std::size_t capacity = 0;

    void Upload(GLenum aTarget, const void* aData, std::size_t aBytes)
    {
        glBindBuffer(aTarget, id);
        // A request that fits keeps the capacity; a larger one at least doubles it, so slow growth
        // does not enlarge the store each frame. From 1000 bytes, asking for 1200 gives 2000,
        // asking for 5000 gives 5000, and asking for 500 stays at 1000.
        capacity = std::max(aBytes, aBytes > capacity ? capacity * 2 : capacity);
        // A fresh store each time (orphaning): the driver need not wait for last frame's draws.
        glBufferData(aTarget, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        // Only the bytes in use are copied; the rest of the fresh store is undefined, so draws
        // must stay within what was uploaded last. The buffer name does not change, which keeps
        // attribute pointers recorded in a vertex array valid.
        glBufferSubData(aTarget, 0, static_cast<GLsizeiptr>(aBytes), aData);
    }
};

// Makes a white square whose alpha falls smoothly from the centre to zero at the inscribed circle.
// Only alpha varies, so filtering at the rim cannot mix in a darker colour.
Texture MakeDisc(int aSize)
{
    Texture disc(aSize, aSize);
    for (int y = 0; y < aSize; ++y)
        for (int x = 0; x < aSize; ++x)
        {
            // Samples at texel centres and maps them to -1..1. With a size of 64, x = 0 gives
            // about -0.984 and x = 32 about 0.016, so the disc is symmetric about the middle of
            // the image.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(aSize) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(aSize) * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float t = Math::Clamp01(1.0f - d);
            // Smoothstep of the distance from the rim: halfway out t is 0.5, the curve gives 0.5
            // and the alpha is 128. In the corners d exceeds 1, t is clamped to 0 and the texel is
            // fully transparent.
            disc.SetPixel(x, y, 255, 255, 255, ToByte(t * t * (3.0f - 2.0f * t)));
        }
    disc.linearFilter = true;
    return disc;
}
} // namespace

// [SECTION] State

struct GlRenderer::State
{
    // Written into the textures and meshes that this renderer uploads, and passed to GpuResources
    // to collect their releases. EnsureTexture trusts a texture's handle only when this id
    // matches.
    unsigned owner = GpuResources::NewOwnerId();
    ShaderDialect dialect = ShaderDialect::Desktop;
    int width = 1;
    int height = 1;
    std::array<Program, static_cast<std::size_t>(ShaderProgram::Count)> programs{};
    // Keyed by Mesh::UniqueId(), not by address. References into the map stay valid when other
    // meshes are added; only DrainReleases erases entries, before the frame draws anything.
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::vector<GLuint> textures; // every texture name this renderer made
    StreamBuffer instances;
    GLuint quadVao = 0; // particles and UI: positions, uvs and colours from quadVertices
    StreamBuffer quadVertices;
    GLuint quadIndices = 0;
    // How many quads the index buffer covers, not how many indices or bytes; each quad takes six
    // indices.
    std::size_t quadIndexCapacity = 0; // quads
    Texture white{1, 1};
    Texture black{1, 1};
    Texture disc = MakeDisc(64);
    // Filled once by Create and uploaded like other meshes, by EnsureMesh, when the first shadows
    // are drawn.
    Mesh shadowQuad;
    RenderQueue queue;
    std::vector<const Camera*> cameras; // this frame's, in depth order
    // Shared by particles and UI: both fill it with four vertices per quad and hand it to
    // DrawQuads straight away. Like the other scratch vectors it keeps its capacity between uses.
    std::vector<QuadVertex> quadScratch;
    std::vector<std::pair<float, std::size_t>> sortScratch;
    std::vector<MeshVertex> meshScratch;
    std::vector<GpuResources::Release> releases;
    // Goes up by one per camera, not per frame, because the matrices, fog and light held in the
    // frame uniforms can differ between two cameras of the same frame.
    unsigned pass = 0;
    bool reportedGlError = false;

    Program& Get(ShaderProgram aProgram) { return programs[static_cast<std::size_t>(aProgram)]; }

    // [SECTION] Resources

    GLuint EnsureTexture(const Texture* aTexture, RenderStats& aStats)
    {
        if (aTexture == nullptr || aTexture->Width() <= 0)
            aTexture = &white;
        // The handle is a name in one renderer's context. If the texture was last uploaded by a
        // different owner, its handle means nothing here and a new GL texture is made.
        const bool fresh = aTexture->gpuOwner != owner || aTexture->gpuHandle == 0;
        if (fresh)
        {
            GLuint name = 0;
            glGenTextures(1, &name);
            textures.push_back(name);
            aTexture->gpuHandle = name;
            aTexture->gpuOwner = owner;
            glBindTexture(GL_TEXTURE_2D, name);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, aTexture->Width(), aTexture->Height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, aTexture->Pixels());
            // Wrap, filter and mipmap settings are applied only when the GL texture is made.
            // Changing those flags afterwards does not alter the parameters of a texture that is
            // already uploaded.
            const GLint wrap = aTexture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            const GLint magnify = aTexture->linearFilter ? GL_LINEAR : GL_NEAREST;
            // A mipmap filter is chosen only when mipmaps are generated. With such a filter but
            // just level 0 present, GL would treat the texture as incomplete and not sample it
            // properly.
            const GLint minify =
                aTexture->generateMipmaps
                    ? (aTexture->linearFilter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                    : magnify;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
            if (aTexture->generateMipmaps)
                glGenerateMipmap(GL_TEXTURE_2D);
            aStats.texelsUploaded += static_cast<std::size_t>(aTexture->TexelCount());
            aTexture->ClearDirty();
            return name;
        }
        const TexelRect dirty = aTexture->DirtyRect();
        if (!dirty.IsEmpty())
        {
            // Only the changed rectangle travels: the row length lets GL step through the full
            // image's rows while reading just the rectangle's part of each.
            glBindTexture(GL_TEXTURE_2D, aTexture->gpuHandle);
            // For an image 100 texels wide with a dirty rectangle at x 10, y 5, 20 wide and 2
            // high, GL starts at texel 5 * 100 + 10 = 510 and reads 510 to 529, then 610 to 629.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, aTexture->Width());
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, dirty.x);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, dirty.y);
            glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.x, dirty.y, dirty.width, dirty.height, GL_RGBA,
                            GL_UNSIGNED_BYTE, aTexture->Pixels());
            // Unpack settings belong to the context, not to the texture. The full upload above
            // relies on these three being zero, so leaving them set would skew the next new
            // texture.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
            // Only level 0 was changed; the smaller levels are rebuilt from it, or distant
            // surfaces would go on showing the old image.
            if (aTexture->generateMipmaps)
                glGenerateMipmap(GL_TEXTURE_2D);
            aStats.texelsUploaded +=
                static_cast<std::size_t>(dirty.width) * static_cast<std::size_t>(dirty.height);
            aTexture->ClearDirty();
        }
        return aTexture->gpuHandle;
    }

    void BindTexture(int aUnit, const Texture* aTexture, RenderStats& aStats)
    {
        // The unit first: a texture that is made or updated here is bound for its upload, which
        // must not take another unit's place.
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + aUnit));
        const GLuint name = EnsureTexture(aTexture, aStats);
        glBindTexture(GL_TEXTURE_2D, name);
    }

    // Returns the mesh's GL objects, uploading the data first if the mesh is new or its version
    // has changed. A change to the vectors is noticed only through Version(). Uploading leaves
    // this mesh's vertex array bound, but the early return binds nothing, so callers bind gpu.vao
    // themselves.
    GpuMesh& EnsureMesh(const Mesh& aMesh)
    {
        GpuMesh& gpu = meshes[aMesh.UniqueId()];
        if (gpu.vao != 0 && gpu.version == aMesh.Version())
            return gpu;
        if (gpu.vao == 0)
        {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vbo);
            glGenBuffers(1, &gpu.ibo);
            glBindVertexArray(gpu.vao);
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  Offset(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  Offset(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  Offset(offsetof(MeshVertex, uv)));
            glEnableVertexAttribArray(3);
            // GL_TRUE normalises the bytes, so 0..255 reaches the shader as 0..1.
            glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                                  Offset(offsetof(MeshVertex, color)));
            // Attributes 4 to 9 hold per-instance data: a divisor of 1 advances them once per
            // instance instead of once per vertex. Their pointers are left to BindInstances, which
            // must run before this vertex array is drawn.
            for (GLuint attribute = 4; attribute <= 9; ++attribute)
            {
                glEnableVertexAttribArray(attribute);
                glVertexAttribDivisor(attribute, 1);
            }
            // The element buffer binding is part of the vertex array, unlike the GL_ARRAY_BUFFER
            // binding. Made while gpu.vao is bound, it comes back with each later bind of that
            // vertex array.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        }
        meshScratch.resize(aMesh.positions.size());
        for (std::size_t i = 0; i < aMesh.positions.size(); ++i)
        {
            MeshVertex& v = meshScratch[i];
            const Vector3& p = aMesh.positions[i];
            // Normals, uvs and colours are each optional as a whole: an empty vector gives up,
            // zero and white. A vector that is not empty must have an entry for each position, as
            // it is indexed alongside them.
            const Vector3 n = aMesh.normals.empty() ? Vector3(0, 1, 0) : aMesh.normals[i];
            const Vector2 uv = aMesh.uvs.empty() ? Vector2(0) : aMesh.uvs[i];
            v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {}};
            PackColor(aMesh.colors.empty() ? Color::White() : aMesh.colors[i], v.color);
        }
        // Has to come before the index upload: GL_ELEMENT_ARRAY_BUFFER refers to the bound vertex
        // array's buffer, so with another one bound the indices would overwrite that mesh's.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshScratch.size() * sizeof(MeshVertex)),
                     meshScratch.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(aMesh.indices.size() * sizeof(std::uint32_t)),
                     aMesh.indices.data(), GL_STATIC_DRAW);
        gpu.version = aMesh.Version();
        gpu.indexCount = static_cast<GLsizei>(aMesh.indices.size());
        aMesh.gpuOwner = owner;
        return gpu;
    }

    void DeleteMesh(GpuMesh& aMesh)
    {
        glDeleteVertexArrays(1, &aMesh.vao);
        glDeleteBuffers(1, &aMesh.vbo);
        glDeleteBuffers(1, &aMesh.ibo);
    }

    // Deletes the GL objects whose owners have let go of them. A release carries a GL name for a
    // texture but a mesh's unique id for a mesh, hence the two lookups. Render calls this before
    // drawing, so no draw of the frame is left holding a deleted name.
    void DrainReleases()
    {
        releases.clear();
        GpuResources::Drain(owner, releases);
        for (const GpuResources::Release& release : releases)
        {
            if (release.kind == GpuResources::Kind::Texture)
            {
                const auto name = static_cast<GLuint>(release.id);
                glDeleteTextures(1, &name);
                // The destructor deletes what is still in this list. A name left here could by
                // then have been handed out again by GL, and a live texture would be deleted in
                // its place.
                textures.erase(std::remove(textures.begin(), textures.end(), name), textures.end());
            }
            else
            {
                auto found = meshes.find(release.id);
                // A mesh without an entry in the map has nothing to free, so its release is passed
                // over.
                if (found != meshes.end())
                {
                    DeleteMesh(found->second);
                    meshes.erase(found);
                }
            }
        }
    }

    // Makes sure the shared index buffer covers aQuads quads. The pattern does not depend on the
    // vertices, so it is rebuilt only when more quads are needed than before, at least doubling
    // each time. Binds quadVao when it grows.
    void EnsureQuadIndices(std::size_t aQuads)
    {
        if (aQuads <= quadIndexCapacity)
            return;
        const std::size_t quads = std::max(aQuads, quadIndexCapacity * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(quads * 6);
        for (std::size_t q = 0; q < quads; ++q)
        {
            const auto base = static_cast<std::uint32_t>(q * 4);
            // Two triangles around the quad's first corner. Quad 0 gives 0, 1, 2, 0, 2, 3 and quad
            // 1 gives 4, 5, 6, 4, 6, 7, so vertices must come four to a quad, in order around its
            // edge.
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        quadIndexCapacity = quads;
    }

    // [SECTION] Scene pass

    enum class Blend
    {
        None,
        Alpha,
        Additive
    };

    void SetBlend(Blend aBlend)
    {
        if (aBlend == Blend::None)
        {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the target's coverage builds up properly: drawing
        // alpha 0.5 over an opaque target gives 0.5 + 1 * 0.5 = 1, where reusing the colour
        // factors would give 0.75. The additive mode below leaves the target's alpha untouched.
        if (aBlend == Blend::Alpha)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    }

    void SetCull(bool aCull)
    {
        if (aCull)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }

    // Makes the program current and, on its first use in a camera pass, sets the uniforms that are
    // the same for the whole pass. Uniform values stay with their program, so later draws of the
    // pass skip that work. The light comes from the queue, so queue.Build must already have run
    // for this camera.
    Program& UseProgram(ShaderProgram aKind, const Camera& aCamera, const Matrix4& aViewProjection)
    {
        Program& program = Get(aKind);
        glUseProgram(program.id);
        if (program.framePass != pass)
        {
            program.framePass = pass;
            const FrameLight& light = queue.Light();
            if (program.uniforms[kViewProj] >= 0)
                glUniformMatrix4fv(program.uniforms[kViewProj], 1, GL_FALSE, &aViewProjection[0][0]);
            SetVec3(program, kCameraPos, aCamera.ViewPosition());
            SetVec3(program, kLightDir, light.direction);
            SetColor3(program, kLightColor, light.color);
            SetColor3(program, kSkyColor, light.sky);
            SetColor3(program, kGroundColor, light.ground);
            // Fog takes the camera's background colour, the same one a SolidColor camera clears
            // to.
            SetColor3(program, kFogColor, aCamera.backgroundColor);
            if (program.uniforms[kFogRange] >= 0)
                glUniform2f(program.uniforms[kFogRange], aCamera.fogStart, aCamera.fogEnd);
            SetFloat(program, kTime, static_cast<float>(Time::TimeSinceStart()));
        }
        return program;
    }

    // A property from the renderer's overrides, else the material, else the shader's default.
    template <class T, class Find>
    static T Resolve(const DrawItem& aItem, Find aFind, const T& aDefault)
    {
        if (aItem.renderer != nullptr)
            if (const auto* value = aFind(aItem.renderer->PropertyBlock()))
                return *value;
        if (const auto* value = aFind(aItem.material->properties))
            return *value;
        return aDefault;
    }

    Color ResolveColor(const DrawItem& aItem, int aId, const Color& aDefault)
    {
        return Resolve<Color>(
            aItem, [aId](const MaterialPropertyBlock& aBlock) { return aBlock.FindColor(aId); }, aDefault);
    }

    float ResolveFloat(const DrawItem& aItem, int aId, float aDefault)
    {
        return Resolve<float>(
            aItem, [aId](const MaterialPropertyBlock& aBlock) { return aBlock.FindFloat(aId); }, aDefault);
    }

    // Does not go through Resolve because a texture is looked up and returned as a pointer;
    // Resolve would dereference it and return a copy of the whole Texture.
    const Texture* ResolveTexture(const DrawItem& aItem, int aId, const Texture* aDefault)
    {
        if (aItem.renderer != nullptr)
            if (const Texture* value = aItem.renderer->PropertyBlock().FindTexture(aId))
                return value;
        if (const Texture* value = aItem.material->properties.FindTexture(aId))
            return value;
        return aDefault;
    }

    // Sets what can differ from one item to the next and so is written for each draw. aProgram
    // must be the one in use, and aKind must be its kind, since it decides which of the optional
    // properties are looked up.
    void SetMaterialUniforms(const Program& aProgram, ShaderProgram aKind, const DrawItem& aItem,
                             RenderStats& aStats)
    {
        BindTexture(0, ResolveTexture(aItem, ShaderProperty::MainTex(), &white), aStats);
        SetColor3(aProgram, kEmission, ResolveColor(aItem, ShaderProperty::Emission(), Color::Black()));
        if (aKind == ShaderProgram::Grass)
            SetFloat(aProgram, kWind, ResolveFloat(aItem, ShaderProperty::Wind(), 0.06f));
        if (aKind == ShaderProgram::Ground)
        {
            BindTexture(1, ResolveTexture(aItem, ShaderProperty::MaskTex(), &black), aStats);
            SetColor3(aProgram, kDryColor,
                      ResolveColor(aItem, ShaderProperty::DryColor(), {0.93f, 0.80f, 0.58f, 1}));
            SetColor3(aProgram, kDryDarkColor,
                      ResolveColor(aItem, ShaderProperty::DryDarkColor(), {0.72f, 0.54f, 0.36f, 1}));
            SetColor3(aProgram, kWetColor,
                      ResolveColor(aItem, ShaderProperty::WetColor(), {0.45f, 0.80f, 0.30f, 1}));
            SetColor3(aProgram, kWetDarkColor,
                      ResolveColor(aItem, ShaderProperty::WetDarkColor(), {0.22f, 0.56f, 0.20f, 1}));
            SetFloat(aProgram, kTiling, ResolveFloat(aItem, ShaderProperty::Tiling(), 0.6f));
        }
    }

    // Points attributes 4 to 9 of the bound vertex array at the item's first instance. GLES 3.0
    // has no draw call with a base instance, so the start is put into the offsets: first instance
    // 10 begins 10 * sizeof(RenderInstance) bytes in. Call it after binding the mesh's vertex
    // array, which records these pointers.
    void BindInstances(std::uint32_t aFirst)
    {
        glBindBuffer(GL_ARRAY_BUFFER, instances.id);
        const std::size_t base = static_cast<std::size_t>(aFirst) * sizeof(RenderInstance);
        // A matrix attribute takes one slot per column: the model matrix fills 4 to 7, leaving 8
        // for the colour and 9 for the vertex offset.
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(RenderInstance),
                                  Offset(base + offsetof(RenderInstance, model) + column * sizeof(Vector4)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(RenderInstance),
                              Offset(base + offsetof(RenderInstance, color)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(RenderInstance),
                              Offset(base + offsetof(RenderInstance, vertexOffset)));
    }

    // Draws the instances of one item in a single call. The item needs a material and a mesh.
    // Blending and depth writes are left to RenderCamera, so that the opaque and transparent
    // passes can share this method.
    void DrawMesh(const DrawItem& aItem, const Camera& aCamera, const Matrix4& aViewProjection,
                  RenderStats& aStats)
    {
        const ShaderProgram kind = ProgramFor(aItem.material->shader);
        const Program& program = UseProgram(kind, aCamera, aViewProjection);
        SetMaterialUniforms(program, kind, aItem, aStats);
        SetCull(!aItem.material->doubleSided);
        GpuMesh& gpu = EnsureMesh(*aItem.mesh);
        glBindVertexArray(gpu.vao);
        BindInstances(aItem.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(aItem.instanceCount));
        ++aStats.drawCalls;
        aStats.meshesDrawn += aItem.instanceCount;
        // Counted over the instances: a mesh of 36 indices drawn 5 times adds 12 * 5 = 60.
        aStats.triangles += static_cast<std::size_t>(gpu.indexCount / 3) * aItem.instanceCount;
    }

    // Draws all blob shadows as instances of one flat quad. It runs after the opaque items, whose
    // depth the shadows are tested against, and leaves blending on and depth writes off.
    void DrawShadows(const DrawItem& aItem, const Camera& aCamera, const Matrix4& aViewProjection,
                     RenderStats& aStats)
    {
        UseProgram(ShaderProgram::BlobShadow, aCamera, aViewProjection);
        SetCull(false);
        SetBlend(Blend::Alpha);
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls the shadows slightly towards the viewer in depth, so that quads lying on a surface
        // do not flicker against it. It is switched off again after the draw, or later meshes
        // would be shifted too.
        glPolygonOffset(-1.0f, -4.0f);
        GpuMesh& gpu = EnsureMesh(shadowQuad);
        glBindVertexArray(gpu.vao);
        BindInstances(aItem.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(aItem.instanceCount));
        glDisable(GL_POLYGON_OFFSET_FILL);
        ++aStats.drawCalls;
    }

    // Builds camera-facing quads on the CPU and draws the system in one call. The material may be
    // null: the particles are then alpha blended, untinted and drawn with the soft disc. Depth
    // writes are expected to be off already.
    void DrawParticles(const DrawItem& aItem, const Camera& aCamera, const Matrix4& aViewProjection,
                       RenderStats& aStats)
    {
        const ParticleSystem& system = *aItem.particles;
        const Material* material = aItem.material;
        // The columns of the camera-to-world matrix are the camera's right and up axes and, in the
        // fourth, its position. Spanning quads with the first two turns them to face the view.
        const Matrix4 cameraToWorld = glm::inverse(aCamera.WorldToCameraMatrix());
        const Vector3 right(cameraToWorld[0]);
        const Vector3 up(cameraToWorld[1]);
        const Vector3 eye(cameraToWorld[3]);
        const auto& particles = system.Particles();
        const bool additive = material != nullptr && material->blendMode == BlendMode::Additive;

        // Alpha blending needs the far particles first; additive does not care.
        sortScratch.clear();
        for (std::size_t i = 0; i < particles.size(); ++i)
        {
            const Vector3 d = system.WorldPosition(particles[i]) - eye;
            // The key is the negated squared distance, so an ascending sort puts the farthest
            // first: distances 2 and 5 give -4 and -25, and -25 leads. Equal distances fall back
            // to the index, which keeps their order steady between frames.
            sortScratch.emplace_back(additive ? 0.0f : -glm::dot(d, d), i);
        }
        if (!additive)
            std::sort(sortScratch.begin(), sortScratch.end());

        quadScratch.clear();
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& entry : sortScratch)
        {
            const ParticleSystem::Particle& particle = particles[entry.second];
            const Vector3 centre = system.WorldPosition(particle);
            const float half = system.CurrentSize(particle) * 0.5f;
            std::uint8_t color[4];
            PackColor(system.CurrentColor(particle), color);
            for (const auto& corner : corners)
            {
                // Corners run from -1 to 1, so the offset is half the size to each side of the
                // centre; the texture coordinates map the same corners to 0 to 1.
                const Vector3 p = centre + right * (corner[0] * half) + up * (corner[1] * half);
                QuadVertex v{{p.x, p.y, p.z}, {corner[0] * 0.5f + 0.5f, corner[1] * 0.5f + 0.5f}, {}};
                std::memcpy(v.color, color, 4);
                quadScratch.push_back(v);
            }
        }
        if (quadScratch.empty())
            return;

        const Program& program = UseProgram(ShaderProgram::Particle, aCamera, aViewProjection);
        const Color tint = material != nullptr
                               ? material->properties.GetColor(ShaderProperty::Color(), Color::White())
                               : Color::White();
        if (program.uniforms[kTint] >= 0)
            glUniform4f(program.uniforms[kTint], tint.r, tint.g, tint.b, tint.a);
        const Texture* texture =
            material != nullptr ? material->properties.FindTexture(ShaderProperty::MainTex()) : nullptr;
        BindTexture(0, texture != nullptr ? texture : &disc, aStats);
        SetBlend(additive ? Blend::Additive : Blend::Alpha);
        SetCull(false);
        DrawQuads(quadScratch.size() / 4);
        ++aStats.drawCalls;
        aStats.particles += particles.size();
    }

    // Draws the contents of quadScratch, which must hold exactly aQuads * 4 vertices. The caller
    // has already set the program, textures and blending.
    void DrawQuads(std::size_t aQuads)
    {
        glBindVertexArray(quadVao);
        EnsureQuadIndices(aQuads);
        quadVertices.Upload(GL_ARRAY_BUFFER, quadScratch.data(), quadScratch.size() * sizeof(QuadVertex));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(aQuads * 6), GL_UNSIGNED_INT, nullptr);
    }

    // Runs one camera's whole pass. The order matters: opaque items fill the depth buffer, shadows
    // are blended onto them, and transparent items come last, tested against that depth but not
    // writing their own.
    void RenderCamera(const Camera& aCamera, const World& aWorld, RenderStats& aStats)
    {
        // Has to change before the first UseProgram of this camera, or programs would keep the
        // previous camera's matrix and fog.
        ++pass;
        queue.Build(aCamera, aWorld);
        aStats.culled += queue.CulledCount();
        const Matrix4 viewProjection = aCamera.ViewProjectionMatrix();

        GLbitfield clear = 0;
        if (aCamera.clearFlags == CameraClearFlags::SolidColor)
        {
            const Color& c = aCamera.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1.0f);
            clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        }
        else if (aCamera.clearFlags == CameraClearFlags::DepthOnly)
            clear = GL_DEPTH_BUFFER_BIT;
        if (clear != 0)
        {
            // glClear obeys the depth mask: with writes off, the depth buffer would keep its old
            // contents. Flags other than the two above clear nothing, so the camera draws over
            // what is there.
            glDepthMask(GL_TRUE);
            glClear(clear);
        }

        const auto& all = queue.Instances();
        // The instances of the whole pass go up in one upload, and items refer to them by
        // firstInstance. Uploading again between draws would replace the data that later items
        // point to.
        if (!all.empty())
            instances.Upload(GL_ARRAY_BUFFER, all.data(), all.size() * sizeof(RenderInstance));

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        SetBlend(Blend::None);
        for (const DrawItem& item : queue.Opaque())
            DrawMesh(item, aCamera, viewProjection, aStats);

        if (const DrawItem* shadows = queue.BlobShadows())
            DrawShadows(*shadows, aCamera, viewProjection, aStats);

        // Without depth writes, a transparent surface does not hide another one drawn after it.
        glDepthMask(GL_FALSE);
        for (const DrawItem& item : queue.Transparent())
        {
            if (item.kind == DrawKind::Particles)
                DrawParticles(item, aCamera, viewProjection, aStats);
            else
            {
                SetBlend(item.material->blendMode == BlendMode::Additive ? Blend::Additive : Blend::Alpha);
                DrawMesh(item, aCamera, viewProjection, aStats);
            }
        }
        glDepthMask(GL_TRUE);
    }

    // [SECTION] UI pass

    void RenderUi(const UiDrawList& aUi, RenderStats& aStats)
    {
        if (aUi.quads.empty())
            return;
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        SetCull(false);
        SetBlend(Blend::Alpha);
        Program& program = Get(ShaderProgram::Ui);
        glUseProgram(program.id);
        if (program.uniforms[kScreenSize] >= 0)
            glUniform2f(program.uniforms[kScreenSize], static_cast<float>(width), static_cast<float>(height));
        if (program.uniforms[kTint] >= 0)
            glUniform4f(program.uniforms[kTint], 1, 1, 1, 1);

        // Consecutive quads with the same clip share one draw while they use at most two textures
        // (flat-colour quads use none), which covers the atlas and the font of a whole screen.
        std::size_t start = 0;
        const auto& quads = aUi.quads;
        while (start < quads.size())
        {
            const Vector4& clip = quads[start].clip;
            std::array<const Texture*, 2> slots{nullptr, nullptr};
            std::size_t used = 0;
            quadScratch.clear();
            std::size_t end = start;
            for (; end < quads.size() && quads[end].clip == clip; ++end)
            {
                const UiQuad& quad = quads[end];
                // The slot travels in the z of the vertex position, as the UI needs no depth: 0 or
                // 1 picks a texture, 2 means a flat colour. One draw can therefore mix all three.
                float slot = 2; // no texture
                if (quad.texture != nullptr)
                {
                    std::size_t index = 0;
                    while (index < used && slots[index] != quad.texture)
                        ++index;
                    if (index == used)
                    {
                        // A third texture ends the batch before any vertex of this quad is added,
                        // so end - start still matches quadScratch. The quad opens the next batch,
                        // where both slots are free again.
                        if (used == slots.size())
                            break;
                        slots[used++] = quad.texture;
                    }
                    slot = static_cast<float>(index);
                }
                std::uint8_t color[4];
                PackColor(quad.color, color);
                for (int k = 0; k < 4; ++k)
                {
                    QuadVertex v{
                        {quad.position[k].x, quad.position[k].y, slot}, {quad.uv[k].x, quad.uv[k].y}, {}};
                    std::memcpy(v.color, color, 4);
                    quadScratch.push_back(v);
                }
            }
            // A clip is x, y, width and height, and one without a positive width means no
            // clipping. In a window 600 high, a clip at y 20 and 50 high starts at GL row 600 - 20
            // - 50 = 530.
            if (clip.z > 0)
            {
                // The clip is top-left based; GL's scissor counts rows from the bottom.
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(std::floor(clip.x)),
                          static_cast<GLint>(std::floor(static_cast<float>(height) - clip.y - clip.w)),
                          static_cast<GLsizei>(std::ceil(clip.z)),
                          static_cast<GLsizei>(std::ceil(std::max(clip.w, 0.0f))));
            }
            else
                glDisable(GL_SCISSOR_TEST);
            // An unused slot is null and binds the white texture, so both units hold a valid
            // texture even for flat quads.
            BindTexture(0, slots[0], aStats);
            BindTexture(1, slots[1], aStats);
            DrawQuads(end - start);
            ++aStats.drawCalls;
            ++aStats.uiDrawCalls;
            aStats.uiQuads += end - start;
            start = end;
        }
        // glClear is limited by the scissor, so leaving it on would confine the next frame's clear
        // to the last clip.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
    }
};

// [SECTION] Renderer

std::unique_ptr<GlRenderer> GlRenderer::Create(int aWidth, int aHeight, ShaderDialect aDialect)
{
    auto state = std::make_unique<State>();
    state->dialect = aDialect;
    for (std::size_t i = 0; i < state->programs.size(); ++i)
        if (!BuildProgram(static_cast<ShaderProgram>(i), aDialect, state->programs[i]))
        {
            for (Program& program : state->programs)
                glDeleteProgram(program.id);
            return nullptr;
        }
    state->white.Fill(255, 255, 255, 255);
    state->black.Fill(0, 0, 0, 255);
    MeshBuilder().AddPlane(1, 1).BuildInto(state->shadowQuad);

    glGenBuffers(1, &state->instances.id);
    glGenVertexArrays(1, &state->quadVao);
    glGenBuffers(1, &state->quadVertices.id);
    glGenBuffers(1, &state->quadIndices);
    glBindVertexArray(state->quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, state->quadVertices.id);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          Offset(offsetof(QuadVertex, position)));
    // Attribute numbers match MeshVertex, so shaders can use the same slots for both layouts.
    // Quads have no normal, and slot 1 stays disabled.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          Offset(offsetof(QuadVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, state->quadIndices);
    // Unbound so that a later element buffer binding cannot change quadVao by accident.
    glBindVertexArray(0);

    // Front faces wind clockwise in the left-handed world (see Mesh).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(std::move(state)));
    renderer->SetSize(aWidth, aHeight);
    return renderer;
}

GlRenderer::GlRenderer(std::unique_ptr<State> aState) : _state(std::move(aState)) {}

// The context must still be current. The names in textures include the built-in white, black and
// disc, as these are uploaded through EnsureTexture like the rest.
GlRenderer::~GlRenderer()
{
    State& s = *_state;
    for (auto& entry : s.meshes)
        s.DeleteMesh(entry.second);
    if (!s.textures.empty())
        glDeleteTextures(static_cast<GLsizei>(s.textures.size()), s.textures.data());
    for (Program& program : s.programs)
        glDeleteProgram(program.id);
    glDeleteBuffers(1, &s.instances.id);
    glDeleteBuffers(1, &s.quadVertices.id);
    glDeleteBuffers(1, &s.quadIndices);
    glDeleteVertexArrays(1, &s.quadVao);
    GpuResources::Forget(s.owner);
}

// Draws one frame into the bound framebuffer; presenting it is left to the caller. Without a UI
// list only the world is drawn.
void GlRenderer::Render(const World& aWorld, const UiDrawList* aUi)
{
    State& s = *_state;
    _stats = {};
    s.DrainReleases();
    glViewport(0, 0, s.width, s.height);
    // The screen size is static in Camera and so shared by all renderers. It is set again here
    // because another renderer may have changed it since.
    Camera::SetScreenSize(s.width, s.height);

    // Kept across frames, and sorted by insertion (stable, and a handful of cameras) rather than
    // std::stable_sort, which takes a buffer from the heap: a warm frame allocates nothing.
    std::vector<const Camera*>& cameras = s.cameras;
    cameras.clear();
    for (const Camera* camera : Camera::Enabled())
    {
        const Scene* scene = camera->Object().GetScene();
        if (scene == nullptr || &scene->GetWorld() != &aWorld)
            continue;
        // upper_bound finds the place after cameras of equal depth, so these keep the order of
        // Camera::Enabled(). Depths 0, 0 and -1 become -1, then the first 0, then the second.
        const auto after =
            std::upper_bound(cameras.begin(), cameras.end(), camera,
                             [](const Camera* aA, const Camera* aB) { return aA->depth < aB->depth; });
        cameras.insert(after, camera);
    }
    // With no camera to clear the target, it would show stale contents, so it is cleared to a dark
    // grey; a UI list is still drawn over that.
    if (cameras.empty())
    {
        glDepthMask(GL_TRUE);
        glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* camera : cameras)
        s.RenderCamera(*camera, aWorld, _stats);
    if (aUi != nullptr)
        s.RenderUi(*aUi, _stats);
    glBindVertexArray(0);

    const GLenum error = glGetError();
    // Logged once per renderer, since an error that recurs would otherwise fill the log at frame
    // rate. The code is printed in decimal: 1282 is GL_INVALID_OPERATION, listed in GL headers as
    // 0x0502.
    if (error != GL_NO_ERROR && !s.reportedGlError)
    {
        s.reportedGlError = true;
        EngineLog::Error("Renderer: OpenGL reported error " + std::to_string(error) + " during a frame");
    }
}

// Copies the current framebuffer into aImage, which is replaced only on success. It waits for the
// GPU to finish the frame, so it is too slow for regular use during play.
bool GlRenderer::ReadPixels(Texture& aImage)
{
    State& s = *_state;
    Texture image(s.width, s.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) *
                                   4);
    glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (glGetError() != GL_NO_ERROR)
        return false;
    // GL's rows start at the bottom; images start at the top.
    const std::size_t stride = static_cast<std::size_t>(s.width) * 4;
    // Row y of the image comes from GL row height - 1 - y: with 3 rows, image row 0 is GL row 2.
    for (int y = 0; y < s.height; ++y)
        std::memcpy(image.Pixels() + static_cast<std::size_t>(y) * stride,
                    rows.data() + static_cast<std::size_t>(s.height - 1 - y) * stride, stride);
    // Starts at 3 and steps by 4 to reach just the alpha bytes. Blending can leave partial alpha
    // in the target, which would make the saved picture see-through.
    for (std::size_t i = 3; i < rows.size(); i += 4)
        image.Pixels()[i] = 255;
    aImage = image;
    return true;
}

bool GlRenderer::Screenshot(const std::string& aPath)
{
    Texture image;
    if (!ReadPixels(image))
    {
        EngineLog::Error("Renderer: cannot write the screenshot '" + aPath +
                         "': reading the back buffer failed");
        return false;
    }
    return image.Save(aPath);
}

// Uploads a texture ahead of its first draw and returns the number of texels sent: 2048 for a new
// 64 by 32 image, 0 if it is already up to date. The counts go to a local RenderStats, so the
// frame's statistics are unaffected.
std::size_t GlRenderer::Upload(const Texture& aTexture)
{
    RenderStats stats;
    _state->EnsureTexture(&aTexture, stats);
    return stats.texelsUploaded;
}

// Blocks until the GPU has completed the commands issued so far.
void GlRenderer::Finish()
{
    glFinish();
}

// Takes effect at the next Render, which sets the viewport from these values. Sizes below 1 become
// 1, so a minimised window reporting 0 by 0 cannot give an empty viewport or a division by zero.
void GlRenderer::SetSize(int aWidth, int aHeight)
{
    _state->width = std::max(aWidth, 1);
    _state->height = std::max(aHeight, 1);
    Camera::SetScreenSize(_state->width, _state->height);
}

int GlRenderer::Width() const
{
    return _state->width;
}

int GlRenderer::Height() const
{
    return _state->height;
}
} // namespace Platform
