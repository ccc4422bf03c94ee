#include "platform/d3d/refusals.h"

#include "platform/d3d/d3d8_results.h"

#include <QLoggingCategory>

namespace d3d {

namespace {
// Debug lines are off unless asked for (QT_LOGGING_RULES="plinthwork.d3d.debug=true"): a refusal
// is an answer the caller gets, often on purpose.
Q_LOGGING_CATEGORY(refusalLog, "plinthwork.d3d", QtInfoMsg)

struct Row {
    const char* name;
    const char* text;
};
const Row kRows[] = {
    {"None", "nothing was refused"},
#define D3D_REFUSAL_ROW(name, text) {#name, text},
    D3D_REFUSALS(D3D_REFUSAL_ROW)
#undef D3D_REFUSAL_ROW
};
} // namespace

const char* RefusalName(Refusal rule) { return kRows[static_cast<int>(rule)].name; }

const char* RefusalText(Refusal rule) { return kRows[static_cast<int>(rule)].text; }

HRESULT RefusalRecord::refuse(Refusal rule)
{
    last_ = rule;
    qCDebug(refusalLog, "refused (%s): %s", RefusalName(rule), RefusalText(rule));
    return D3DERR_INVALIDCALL;
}

} // namespace d3d
