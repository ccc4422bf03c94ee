#pragma once

#include <utility>

// A seam tests replace: the implementation in force is the one installed, else the standard one
// its user hands over. Kept in a shared library, so that the program, its libraries and their
// tests see one installed implementation.
namespace platform {

template <class Interface>
class Replaceable {
public:
    Interface& inForce(Interface& standard) const { return installed_ ? *installed_ : standard; }
    // Installs a replacement (not owned; nullptr: the standard one again) and returns the one it
    // replaces.
    Interface* install(Interface* replacement) { return std::exchange(installed_, replacement); }

private:
    Interface* installed_ = nullptr;
};

} // namespace platform
