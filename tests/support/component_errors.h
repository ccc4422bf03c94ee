#pragma once

#include "platform/component/component_error.h"

// The run-time error number a call raises, or 0 when it raises none.
template <class F>
int errorOf(F&& call)
{
    try {
        call();
    } catch (const platform::component::ComponentError& e) {
        return e.number();
    }
    return 0;
}
