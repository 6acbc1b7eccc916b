#pragma once
// The one include of the GL API for the renderer's implementation files. The browser has
// WebGL 2, which is OpenGL ES 3.0 with emscripten's headers; everywhere else libepoxy loads
// whichever GL the context has.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
