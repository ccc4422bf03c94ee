#include "platform/component/dispatch.h"

#include "platform/component/component_error.h"

namespace platform::component {

bool Dispatch::Supports(const QUuid& iid) const
{
    return iid == kIID_IDispatch || Object::Supports(iid);
}

} // namespace platform::component
