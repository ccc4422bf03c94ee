#pragma once

#include <QPointer>
#include <QVector>
#include <memory>

#include "platform/component/connection_point.h"
#include "platform/component/dispatch.h"
#include "platform/component/event_table.h"
#include "platform/component/member_table.h"
#include "viewport/orbicam_ids.h"

// The viewport control as a component object: its default interface "_sfCanvas" reached by member
// name, and its events "__sfCanvas" through a connection point. The C++ members are the widget's
// (viewport/canvas/sf_canvas.h); this object forwards calls by name to them.
namespace orbicam {

class sfCanvas;

// The control's interface in slot order, each member bound to the widget's C++ member of the same
// name, and its events in their published order, each raised by the widget's signal of that name.
const platform::component::MemberTable<sfCanvas>& sfCanvasMembers();
const QVector<platform::component::Event<sfCanvas>>& sfCanvasEvents();

class sfCanvasObject final : public platform::component::Dispatch {
public:
    static constexpr QUuid IID = kIID__sfCanvas;

    // A new control that lives as long as the object (what the class factory makes).
    static platform::component::Ref<sfCanvasObject> createOwning(platform::component::ServerModule* module);
    // The interface of a control that a host window owns; the control may go first, after which
    // every call raises error 91. Defined beside the library's server module (orbicam_module.cpp),
    // which counts the object among its live ones.
    static platform::component::Ref<sfCanvasObject> wrap(sfCanvas* control);

    // The control behind the object, or nullptr once it is gone.
    sfCanvas* control() const;

    QVariant Invoke(const QString& name, int kind, const QVariantList& args) override;
    bool Supports(const QUuid& iid) const override;
    platform::component::ConnectionPoint* FindConnectionPoint(const QUuid& eventIid) override;

private:
    sfCanvasObject(platform::component::ServerModule* module, sfCanvas* control, bool owns);
    ~sfCanvasObject() override;
    void connectEvents();
    sfCanvas& live() const;

    QPointer<sfCanvas> control_;
    bool owns_;
    platform::component::ConnectionPoint events_;
    // Holds the connections to the control's signals: they end with this object, even when the
    // control lives on in its host.
    std::unique_ptr<QObject> eventRelay_;
};

} // namespace orbicam
