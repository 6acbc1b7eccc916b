#pragma once
// The one include of the GL API for the renderer's implementation files.

#include <epoxy/gl.h>
