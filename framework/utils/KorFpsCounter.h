#pragma once

#include <string>

namespace Korvane
{
/// A frame rate smoothed over roughly the last ten frames.
class KorFpsCounter
{
public:
    /// Moves the smoothed frame time a tenth of the way towards aDeltaTime (seconds).
    void Update(float aDeltaTime);

    float Ms() const { return _ms; }
    float Fps() const { return _fps; }
    /// The values with one decimal, as "0.0" writes them.
    std::string FpsStr() const;
    std::string MsStr() const;

private:
    float _smoothed = 0;
    float _ms = 0;
    float _fps = 0;
};
} // namespace Korvane
