/*
 * Turns shader sources into a linked program and the pending GL error into text; both need a
 * current context. BuildProgram compiles the two stages through Compile and releases the shader
 * objects on each path, so the caller owns just the returned program, or gets 0 with the driver's
 * message logged.
 */
#include "frontend/Gl.h"

#include <vector>

#include "engine/Log.h"

namespace frontend {

namespace {

GLuint Compile(const char* name, GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed char, so data() is a valid empty string even when the driver reports no
    // log.
    std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    engine::LogError("renderer: the {} {} shader does not compile: {}", name,
                     kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GLuint BuildProgram(const char* name, const char* vertex, const char* fragment) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
  // Tested only after both stages were compiled, so errors in both are logged in one run.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // An attached shader is only marked for deletion here; GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof(log), nullptr, log);
    engine::LogError("renderer: the {} program does not link: {}", name, log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

std::string GlErrorText() {
  const GLenum e = glGetError();
  switch (e) {
    case GL_NO_ERROR:
      return {};
    case GL_INVALID_ENUM:
      return "invalid enum";
    case GL_INVALID_VALUE:
      return "invalid value";
    case GL_INVALID_OPERATION:
      return "invalid operation";
    case GL_OUT_OF_MEMORY:
      return "out of memory";
    default:
      return "error " + std::to_string(e);
  }
}

}  // namespace frontend
