#include "platform/component/object.h"

#include "platform/component/server_module.h"

namespace platform::component {

Object::Object(ServerModule* module) : module_(module)
{
    if (module_)
        module_->objectCreated();
}

Object::~Object()
{
    if (module_)
        module_->objectDestroyed();
}

Object* Object::QueryInterface(const QUuid& iid)
{
    if (!Supports(iid))
        return nullptr;
    AddRef();
    return this;
}

bool Object::Supports(const QUuid& iid) const
{
    return iid == kIID_IUnknown;
}

ConnectionPoint* Object::FindConnectionPoint(const QUuid&)
{
    return nullptr;
}

} // namespace platform::component
