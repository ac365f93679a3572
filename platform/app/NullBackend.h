#pragma once

#include "platform/app/AppBackend.h"

namespace Platform
{
/// No window, no drawing: headless runs and tests. Never asks to quit.
class NullBackend : public AppBackend
{
public:
    /// A portrait phone screen unless told otherwise.
    explicit NullBackend(int aWidth = 1080, int aHeight = 1920) : _width(aWidth), _height(aHeight) {}

    bool PollEvents() override { return true; }
    void Render() override { ++_renderedFrames; }
    void Present() override {}
    int Width() const override { return _width; }
    int Height() const override { return _height; }

    long RenderedFrames() const { return _renderedFrames; }

private:
    int _width;
    int _height;
    long _renderedFrames = 0;
};
} // namespace Platform
