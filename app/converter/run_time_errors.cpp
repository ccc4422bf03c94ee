/*
 * Gives a caught error's text: a component error's own description, else what() read in the local
 * 8-bit encoding.
 */
#include "app/converter/run_time_errors.h"

#include "platform/component/component_error.h"

namespace converter {

QString ErrorDescription(const std::exception& error)
{
    if (const auto* component = dynamic_cast<const platform::component::ComponentError*>(&error))
        return component->description();
    return QString::fromLocal8Bit(error.what());
}

} // namespace converter
