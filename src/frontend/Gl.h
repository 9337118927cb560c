#pragma once
// OpenGL through epoxy, and small helpers for shaders and buffers.
#include <epoxy/gl.h>

#include <string>

namespace frontend {

// A linked program from vertex and fragment source; 0 (and logged) when either does not compile.
GLuint BuildProgram(const char* name, const char* vertex, const char* fragment);

// The first OpenGL error since the last call, as text; empty when none.
std::string GlErrorText();

}  // namespace frontend
