#pragma once

#include <string>

namespace Platform
{
/// The GLSL programs of the GL renderer. Each has one source that compiles as GLSL 3.30 core
/// and as GLSL ES 3.00: only the version line (and ES's default precision) is put in front.
enum class ShaderProgram
{
    Lit,
    Unlit,
    Ground,
    Grass,
    Particle,
    BlobShadow,
    Ui,
    Count
};

enum class ShaderDialect
{
    Desktop, // OpenGL 3.3 core
    Es       // OpenGL ES 3.0
};

struct ShaderSources
{
    std::string vertex;
    std::string fragment;
};

class ShaderLibrary
{
public:
    /// Full sources, version prefix included.
    static ShaderSources Sources(ShaderProgram aProgram, ShaderDialect aDialect);
    static const char* Name(ShaderProgram aProgram);
};
} // namespace Platform
