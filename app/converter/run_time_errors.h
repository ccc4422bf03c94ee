#pragma once

#include <QString>
#include <exception>

// The converter goes on after many failures: a frame that cannot be saved, a load step that fails,
// a model that cannot take a setting. These run such a step and describe what it raised.
namespace converter {

// Runs one step and carries on whatever run-time error it raises.
template <class Step>
void Attempt(Step&& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

// The description a component error carries, or the text of any other error.
QString ErrorDescription(const std::exception& error);

} // namespace converter
