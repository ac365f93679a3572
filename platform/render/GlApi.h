#pragma once
// Internal to the GL renderer and its window: the OpenGL entry points. In the browser that is
// WebGL 2 through Emscripten's GLES 3.0 headers; on desktops whatever libepoxy loads for the
// context at hand.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
