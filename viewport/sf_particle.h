#pragma once

#include "platform/component/dispatch.h"
#include "viewport/orbicam_ids.h"

namespace orbicam {

// A published class without members: it can be created and queried, and answers every call by
// name with "no such member".
class sfParticle final : public platform::component::Dispatch {
public:
    static constexpr QUuid IID = kIID__sfParticle;

    explicit sfParticle(platform::component::ServerModule* module) : Dispatch(module) {}

    QVariant Invoke(const QString& name, int kind, const QVariantList& args) override;
    bool Supports(const QUuid& iid) const override;
};

} // namespace orbicam
