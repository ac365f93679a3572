#pragma once

#include "framework/core/KorEvent.h"
#include "platform/scene/Component.h"

namespace Verdalune
{
class PaintAgent;
class Plant;

/// Experience a plant gives the character that revives it (once, at the first revival).
class Experince : public Platform::Component
{
    PLATFORM_COMPONENT(Experince, Platform::Component)

public:
    int value = 1;

    void Start() override;
    void OnDestroy() override;

private:
    void OnPlanted(PaintAgent* aAgent);
    void Unsubscribe();

    Plant* _plant = nullptr;
    Korvane::KorEventHandle _planted = 0;
};
} // namespace Verdalune
