#include "viewport/sf_particle.h"

namespace orbicam {

namespace pc = platform::component;

QVariant sfParticle::Invoke(const QString&, int, const QVariantList&)
{
    pc::raise(pc::kErrNoSuchMember);
}

bool sfParticle::Supports(const QUuid& iid) const
{
    return iid == IID || Dispatch::Supports(iid);
}

} // namespace orbicam
