/*
 * Builds the GLSL text of the renderer's programs out of string pieces. The mesh programs share
 * one vertex stage and one fragment preamble of inputs, lighting and fog, and differ in the main
 * body put after it; particles and the UI bring complete stages of their own. Sources picks the
 * pieces for a program, then puts the dialect's prefix in front of both stages. Nothing is
 * compiled here and no state is kept, so calls can come in any order. The pieces fit together
 * through the names of their uniforms and varyings alone, so a rename has to be made in both
 * stages.
 */
#include "platform/render/ShaderLibrary.h"

namespace Platform
{
namespace
{
// GLSL lets nothing but white space and comments stand before #version, so the prefix has to be
// the very first text of a finished source. The newline ends the directive.
const char* kDesktopPrefix = "#version 330 core\n";
// In GLSL ES a fragment shader has no default precision for floats, so without the precision line
// the fragment stages would not compile. Ints would default to mediump there; highp gives both
// stages the same range.
const char* kEsPrefix = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// Instanced meshes: per-vertex attributes 0-3, per-instance model matrix, colour and vertex
// offset 4-9 (RenderInstance).
const char* kMeshVertexInputs = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;
layout(location = 8) in vec4 a_InstanceColor;
layout(location = 9) in vec4 a_VertexOffset;

uniform mat4 u_ViewProj;
uniform float u_Time;
uniform float u_Wind;

out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Color;

mat4 InstanceModel() { return mat4(a_Model0, a_Model1, a_Model2, a_Model3); }

// Normals go through the inverse transpose; the cofactor matrix is that up to a scale, signed
// by the determinant so that mirrored instances keep outward normals.
vec3 WorldNormal(mat4 aModel, vec3 aNormal)
{
    mat3 m = mat3(aModel);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float det = dot(m[0], cofactor[0]);
    return normalize(cofactor * aNormal * (det < 0.0 ? -1.0 : 1.0));
}
)";

// The vertex offset is added in model space, so it turns and scales with the instance. The grass
// bend comes after the model matrix, in world space, so instances turned differently still lean
// the same way. Its height is the unscaled model y, so blades need their roots at y = 0. With
// u_Wind 0.2, a vertex at height 0.5 moves at most 0.2 * 0.25 = 0.05 along each axis. The normal
// ignores the bend.
const char* kMeshVertexMain = R"(
void main()
{
    mat4 model = InstanceModel();
    vec3 local = a_Position + a_VertexOffset.xyz;
    vec4 world = model * vec4(local, 1.0);
#ifdef GRASS
    // Tips sway with the wind, roots stay put: the bend grows with the square of the height.
    float height = max(a_Position.y, 0.0);
    float phase = u_Time * 1.7 + world.x * 0.45 + world.z * 0.31;
    world.xz += vec2(sin(phase), cos(phase * 0.8)) * u_Wind * height * height;
#endif
    v_WorldPos = world.xyz;
    v_Normal = WorldNormal(model, a_Normal);
    v_Uv = a_Uv;
    v_Color = a_Color * a_InstanceColor;
    gl_Position = u_ViewProj * world;
}
)";

// Reads v_WorldPos without declaring it, so this piece has to follow kMeshFragmentInputs.
// u_LightDir is the way the light travels, hence the minus, and must have unit length for the
// diffuse term to stay within 0 to 1. Ambient is all sky for a normal facing up, all ground for
// one facing down and an even mix for one facing sideways. With a fog range of 20 to 60, a point
// 30 away gets (30 - 20) / 40 = 0.25 of the fog colour. A range that ends at or before its start
// turns fog off and avoids a division by zero.
const char* kLighting = R"(
uniform vec3 u_CameraPos;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_SkyColor;
uniform vec3 u_GroundColor;
uniform vec3 u_FogColor;
uniform vec2 u_FogRange;

vec3 Shade(vec3 aAlbedo, vec3 aNormal)
{
    float diffuse = max(dot(aNormal, -u_LightDir), 0.0);
    vec3 ambient = mix(u_GroundColor, u_SkyColor, aNormal.y * 0.5 + 0.5);
    return aAlbedo * (ambient + u_LightColor * diffuse);
}

vec3 Fog(vec3 aColor)
{
    if (u_FogRange.y <= u_FogRange.x)
        return aColor;
    float d = distance(v_WorldPos, u_CameraPos);
    return mix(aColor, u_FogColor, clamp((d - u_FogRange.x) / (u_FogRange.y - u_FogRange.x), 0.0, 1.0));
}
)";

// The varyings repeat the names and types the mesh vertex stage writes; a mismatch shows up when
// the program is linked, not when a stage is compiled. Some bodies leave u_MainTex or u_Emission
// unread, and a driver may then report no location for them.
const char* kMeshFragmentInputs = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Color;
layout(location = 0) out vec4 o_Color;
uniform sampler2D u_MainTex;
uniform vec3 u_Emission;
)";

// Interpolation shortens normals, so they are normalised again, and back faces flip theirs so that
// a surface is lit on the side being seen. Emission joins after shading, which keeps it
// independent of the light, but before fog, so that glowing parts fade with distance too. Alpha is
// left out of both.
const char* kLitFragment = R"(
void main()
{
    vec3 n = normalize(v_Normal) * (gl_FrontFacing ? 1.0 : -1.0);
    vec4 albedo = v_Color * texture(u_MainTex, v_Uv);
    o_Color = vec4(Fog(Shade(albedo.rgb, n) + u_Emission), albedo.a);
}
)";

// Skips Shade, so light and ambient colours have no effect, but keeps the fog so that unlit meshes
// fade out at the same distance as lit ones.
const char* kUnlitFragment = R"(
void main()
{
    vec4 albedo = v_Color * texture(u_MainTex, v_Uv);
    o_Color = vec4(Fog(albedo.rgb + u_Emission), albedo.a);
}
)";

// A sideways normal (1, 0, 0) mixes to (0.45, 0.55, 0), about (0.63, 0.77, 0) once normalised; the
// back face gives the same with x negated, so both sides get equal ambient light. Even a normal
// facing straight down ends up as 0.55 - 0.45 = 0.1 upwards, so the outer normalize does not meet
// a zero vector.
const char* kGrassFragment = R"(
void main()
{
    // Blades are thin: light them as if they faced half up, so both sides read alike.
    vec3 n = normalize(mix(normalize(v_Normal) * (gl_FrontFacing ? 1.0 : -1.0), vec3(0.0, 1.0, 0.0), 0.55));
    vec4 albedo = v_Color * texture(u_MainTex, v_Uv);
    o_Color = vec4(Fog(Shade(albedo.rgb, n) + u_Emission), albedo.a);
}
)";

// Dry: sand with soft mottling and a network of cracks (cell edges of a jittered grid).
// Wet: two greens in blotches. The mask's red channel picks between them along a frayed edge
// with a damp darker rim.
const char* kGroundFragment = R"(
uniform sampler2D u_MaskTex;
uniform vec3 u_DryColor;
uniform vec3 u_DryDarkColor;
uniform vec3 u_WetColor;
uniform vec3 u_WetDarkColor;
uniform float u_Tiling;

float Hash(vec2 p)
{
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

vec2 Hash2(vec2 p) { return vec2(Hash(p), Hash(p + 19.19)); }

float Noise(vec2 p)
{
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

float Fbm(vec2 p)
{
    float sum = 0.0;
    float amplitude = 0.5;
    for (int i = 0; i < 4; ++i)
    {
        sum += Noise(p) * amplitude;
        p = p * 2.03 + vec2(1.7, 9.2);
        amplitude *= 0.5;
    }
    return sum;
}

// Distance to the nearest cell edge of a jittered grid: small along the cracks.
float CellEdge(vec2 p)
{
    vec2 cell = floor(p);
    vec2 f = fract(p);
    float first = 8.0;
    float second = 8.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
        {
            vec2 offset = vec2(float(x), float(y));
            vec2 centre = offset + 0.15 + 0.7 * Hash2(cell + offset);
            float d = length(centre - f);
            if (d < first)
            {
                second = first;
                first = d;
            }
            else if (d < second)
                second = d;
        }
    return second - first;
}

// The painter wets square blocks of about nine texels. Sampling through a slow warp of a few
// texels bends their straight sides, and a tent blur 2.5 texels wide rounds the corners and fills
// the narrow gaps between neighbouring blocks, so the noisy threshold below sees one area.
float SoftMask(vec2 aUv, vec2 aTexel)
{
    vec2 q = aUv / aTexel;
    aUv += (vec2(Noise(q * 0.11), Noise(q * 0.11 + 17.3)) - 0.5) * 7.0 * aTexel;
    vec2 offset = 2.5 * aTexel;
    float axis = texture(u_MaskTex, aUv + vec2(offset.x, 0.0)).r + texture(u_MaskTex, aUv - vec2(offset.x, 0.0)).r
               + texture(u_MaskTex, aUv + vec2(0.0, offset.y)).r + texture(u_MaskTex, aUv - vec2(0.0, offset.y)).r;
    float corner = texture(u_MaskTex, aUv + offset).r + texture(u_MaskTex, aUv - offset).r
                 + texture(u_MaskTex, aUv + vec2(offset.x, -offset.y)).r + texture(u_MaskTex, aUv + vec2(-offset.x, offset.y)).r;
    return (texture(u_MaskTex, aUv).r * 4.0 + axis * 2.0 + corner) / 16.0;
}

void main()
{
    vec2 p = v_WorldPos.xz * u_Tiling;
    float mottle = Fbm(p * 0.8);

    vec3 sand = mix(u_DryColor, u_DryDarkColor, smoothstep(0.3, 0.8, mottle) * 0.55);
    sand *= 0.93 + 0.14 * Noise(p * 11.0);
    // Big plates split by dark cracks, and finer hairline cracks inside the plates.
    vec2 warp = vec2(Fbm(p * 1.1), Fbm(p * 1.1 + 7.0)) * 0.45;
    float edge = CellEdge(p * 1.25 + warp);
    float width = 0.03 + fwidth(edge) * 1.2;
    float crack = 1.0 - smoothstep(width * 0.35, width, edge);
    float fine = CellEdge(p * 3.1 + warp * 2.0 + 3.7);
    float fineWidth = 0.025 + fwidth(fine) * 1.2;
    crack = max(crack, (1.0 - smoothstep(fineWidth * 0.3, fineWidth, fine)) * 0.35 * smoothstep(0.4, 0.6, mottle));
    sand = mix(sand, u_DryDarkColor * 0.72, crack * 0.8);

    float blotch = Fbm(p * 1.6 + 31.0);
    vec3 grass = mix(u_WetDarkColor, u_WetColor, smoothstep(0.25, 0.75, blotch));
    grass *= 0.92 + 0.16 * Noise(p * 14.0);

    vec2 texel = 1.0 / vec2(textureSize(u_MaskTex, 0));
    float mask = SoftMask(v_Uv, texel);
    vec2 q = v_Uv / texel;
    float ragged = mask + (Noise(q * 0.2) * 0.65 + Noise(q * 0.47 + 5.1) * 0.35 - 0.5) * 0.4;
    float wet = smoothstep(0.32, 0.46, ragged);
    // Damp sand just outside the grass (never on untouched ground), and a darker band where the
    // grass thins out.
    float damp = smoothstep(0.02, 0.3, mask) * (1.0 - wet);
    float rim = wet * (1.0 - wet) * 4.0;
    vec3 albedo = mix(sand * (1.0 - 0.28 * damp), grass, wet) * (1.0 - 0.18 * rim);
    albedo *= v_Color.rgb;

    o_Color = vec4(Fog(Shade(albedo, vec3(0.0, 1.0, 0.0)) + u_Emission), 1.0);
}
)";

const char* kBlobShadowFragment = R"(
void main()
{
    float d = length(v_Uv * 2.0 - 1.0);
    float falloff = 1.0 - smoothstep(0.3, 1.0, d);
    o_Color = vec4(0.0, 0.0, 0.0, v_Color.a * falloff);
}
)";

// There is no model matrix: positions must already be in world space, with the quads turned
// towards the camera before they get here if they should face it. Attribute locations match the
// mesh layout, with 1 left out because there is no normal.
const char* kParticleVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_ViewProj;
out vec2 v_Uv;
out vec4 v_Color;
void main()
{
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_ViewProj * vec4(a_Position, 1.0);
}
)";

// The tint scales alpha as well as colour, so it can fade a whole batch. Neither lighting nor fog
// is applied.
const char* kParticleFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
layout(location = 0) out vec4 o_Color;
uniform sampler2D u_MainTex;
uniform vec4 u_Tint;
void main()
{
    o_Color = v_Color * u_Tint * texture(u_MainTex, v_Uv);
}
)";

// The UI draws quads of up to two textures in one call: a_Position.z says which one a quad samples
// (0 the first, 1 the second, 2 none: a flat colour).
const char* kUiVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
uniform vec2 u_ScreenSize;
out vec2 v_Uv;
out vec4 v_Color;
out float v_Slot;
void main()
{
    v_Uv = a_Uv;
    v_Color = a_Color;
    v_Slot = a_Position.z;
    gl_Position = vec4(a_Position.x / u_ScreenSize.x * 2.0 - 1.0, 1.0 - a_Position.y / u_ScreenSize.y * 2.0, 0.0, 1.0);
}
)";

// Both textures are sampled outside any branch, so their filtering never depends on the slot.
const char* kUiFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
in float v_Slot;
layout(location = 0) out vec4 o_Color;
uniform sampler2D u_MainTex;
uniform sampler2D u_MaskTex;
uniform vec4 u_Tint;
void main()
{
    vec4 first = texture(u_MainTex, v_Uv);
    vec4 second = texture(u_MaskTex, v_Uv);
    vec4 texel = v_Slot > 1.5 ? vec4(1.0) : mix(first, second, step(0.5, v_Slot));
    o_Color = v_Color * u_Tint * texel;
}
)";

// The defines go first because the preprocessor reads from top to bottom: a GRASS defined after
// the #ifdef would have no effect.
std::string MeshVertex(const char* aDefines)
{
    return std::string(aDefines) + kMeshVertexInputs + kMeshVertexMain;
}

// GLSL needs declarations before use, which fixes this order: Fog reads the inputs, and the bodies
// call Shade and Fog. A body has to supply main and may declare further uniforms before it, as the
// ground does.
std::string MeshFragment(const char* aBody)
{
    return std::string(kMeshFragmentInputs) + kLighting + aBody;
}
} // namespace

// Returns string literals, so the pointer stays valid for the whole run and must not be freed.
const char* ShaderLibrary::Name(ShaderProgram aProgram)
{
    switch (aProgram)
    {
    case ShaderProgram::Lit:
        return "Lit";
    case ShaderProgram::Unlit:
        return "Unlit";
    case ShaderProgram::Ground:
        return "Ground";
    case ShaderProgram::Grass:
        return "Grass";
    case ShaderProgram::Particle:
        return "Particle";
    case ShaderProgram::BlobShadow:
        return "BlobShadow";
    case ShaderProgram::Ui:
        return "Ui";
    case ShaderProgram::Count:
        break;
    }
    // Reached for Count and for values cast from outside the enum.
    return "Unknown";
}

// Builds new strings on every call and caches nothing. Grass for ES, for example, comes out as the
// ES prefix, the GRASS define, the mesh inputs and then the mesh main.
ShaderSources ShaderLibrary::Sources(ShaderProgram aProgram, ShaderDialect aDialect)
{
    const std::string prefix = aDialect == ShaderDialect::Es ? kEsPrefix : kDesktopPrefix;
    ShaderSources sources;
    switch (aProgram)
    {
    case ShaderProgram::Lit:
        sources = {MeshVertex(""), MeshFragment(kLitFragment)};
        break;
    case ShaderProgram::Unlit:
        sources = {MeshVertex(""), MeshFragment(kUnlitFragment)};
        break;
    case ShaderProgram::Ground:
        sources = {MeshVertex(""), MeshFragment(kGroundFragment)};
        break;
    // The define switches on the wind code in the shared vertex stage. In the other mesh programs
    // u_Time and u_Wind change nothing.
    case ShaderProgram::Grass:
        sources = {MeshVertex("#define GRASS\n"), MeshFragment(kGrassFragment)};
        break;
    case ShaderProgram::BlobShadow:
        sources = {MeshVertex(""), MeshFragment(kBlobShadowFragment)};
        break;
    case ShaderProgram::Particle:
        sources = {kParticleVertex, kParticleFragment};
        break;
    case ShaderProgram::Ui:
        sources = {kUiVertex, kUiFragment};
        break;
    // Both stages stay empty here, so the caller gets the bare prefix, which has no main and
    // cannot be linked into a program.
    case ShaderProgram::Count:
        break;
    }
    sources.vertex = prefix + sources.vertex;
    sources.fragment = prefix + sources.fragment;
    return sources;
}
} // namespace Platform
