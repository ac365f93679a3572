#pragma once

namespace Verdalune
{
/// A screen or overlay driven by the menu: opens and closes its view. Controllers are also
/// systems of the Menu scenario (Korvane::ISystem).
class IController
{
public:
    virtual ~IController() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};
} // namespace Verdalune
