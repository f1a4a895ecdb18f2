/*
 * Builds GLSL programs from source, caches their uniform locations, and reports GL errors without
 * flooding the log. A build compiles both shaders, links them and only then replaces the program
 * held before. The error log is separate from the programs: it empties GL's error flags at a named
 * place and remembers each pair it has reported.
 */
#include "engine/backend/sdl/GlProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace hv {

namespace {

// Returns the shader name, or 0 with the compiler's message in error. The failed shader is deleted
// here, so the caller has nothing to free.
unsigned compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

const char* errorName(GLenum e) {
    switch (e) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "GL error";
    }
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    std::string error;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    // Skipped when the vertex shader failed, so error keeps that first message. On failure only vs
    // can need deleting.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        std::erase(error, '\n');
        Log::info("renderer: shader '" + std::string(name) + "' does not compile: " + error);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL only marks attached shaders for deletion; they go away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
        error = log;
        std::erase(error, '\n');
        Log::info("renderer: shader '" + std::string(name) + "' does not link: " + error);
        glDeleteProgram(p);
        return false;
    }
    // The old program is dropped only after a successful link, so a failed rebuild leaves the
    // previous one usable.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    // Locations belong to one linked program and may differ in the new one.
    uniforms_.clear();
    return true;
}

void GlProgram::use() const {
    glUseProgram(id_);
}

int GlProgram::uniform(const char* name) {
    // The pointer test is a shortcut for the same literal; strcmp finds equal names stored at
    // other addresses. A result of -1 is cached as well. Only the pointer is kept, so the name
    // must outlive its entry.
    for (auto& [n, loc] : uniforms_)
        if (n == name || std::strcmp(n, name) == 0) return loc;
    int loc = glGetUniformLocation(id_, name);
    uniforms_.emplace_back(name, loc);
    return loc;
}

void GlErrorLog::check(const char* where) {
    if (!enabled_) return;
    // glGetError hands back one recorded error per call, so it is read until none is left;
    // otherwise a leftover would be blamed on a later place.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        bool known = std::any_of(seen_.begin(), seen_.end(),
                                 [&](const auto& s) { return s.first == e && s.second == where; });
        if (known) continue;
        seen_.emplace_back(e, where);
        Log::info(std::string("renderer: ") + errorName(e) + " in " + where);
    }
}

}  // namespace hv
