#include "framework/inject/KorTypeId.h"

namespace Korvane::Detail
{
std::string TypeNameFromSignature(std::string_view aSignature)
{
    constexpr std::string_view marker = "T = ";
    const std::size_t start = aSignature.find(marker);
    if (start == std::string_view::npos)
        return std::string(aSignature);
    std::string_view name = aSignature.substr(start + marker.size());
    // The type ends at GCC's "; " before further aliases or at the closing bracket. Template
    // arguments may hold brackets of their own, so count them.
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        const char c = name[i];
        if (c == '<' || c == '(' || c == '[')
            ++depth;
        else if ((c == '>' || c == ')') && depth > 0)
            --depth;
        else if (c == ']' || c == ';')
        {
            if (depth == 0)
                return std::string(name.substr(0, i));
            if (c == ']')
                --depth;
        }
    }
    return std::string(name);
}
} // namespace Korvane::Detail
