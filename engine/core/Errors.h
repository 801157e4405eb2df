#pragma once
// Engine error types. Handler guards tell these apart from other failures, so keep them distinct.
#include <stdexcept>
#include <string>

namespace eng {

// Any failure raised by the engine itself.
class EngineError : public std::runtime_error {
public:
    explicit EngineError(const std::string& what) : std::runtime_error(what) {}
};

// Access through a handle that never pointed at anything.
class NullReferenceError : public EngineError {
public:
    explicit NullReferenceError(const std::string& what) : EngineError(what) {}
};

// Access through a handle whose object has been destroyed.
class MissingReferenceError : public EngineError {
public:
    explicit MissingReferenceError(const std::string& what) : EngineError(what) {}
};

} // namespace eng
