#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hv {

/// A linked GLSL program with its uniform locations looked up once. Needs a current GL context
/// for every call, the destructor included.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false with one log line naming `name` and the compiler's message.
    bool build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    /// Makes the program current.
    void use() const;
    /// Location of a uniform (-1 when the compiler dropped it); looked up once per name.
    int uniform(const char* name);
    /// True once a build() succeeded.
    bool valid() const { return id_ != 0; }
    /// The GL program name (0 before a successful build).
    unsigned id() const { return id_; }

private:
    unsigned id_ = 0;
    std::vector<std::pair<const char*, int>> uniforms_;  // names are string literals
};

/// Logs GL errors once per distinct (error, place); checks run only when enabled.
class GlErrorLog {
public:
    /// `enabled` false makes check() free (release builds without --debug).
    explicit GlErrorLog(bool enabled) : enabled_(enabled) {}
    /// Drains glGetError and logs each new (error, `where`) pair as one line.
    void check(const char* where);
    /// Whether check() looks at all.
    bool enabled() const { return enabled_; }
    /// Distinct errors logged so far.
    int reported() const { return static_cast<int>(seen_.size()); }

private:
    bool enabled_;
    std::vector<std::pair<unsigned, std::string>> seen_;
};

}  // namespace hv
