#include "app/editor/xml_status.h"

#include "platform/gui/shell.h"

namespace editor {

QString XmlStatusText(const platform::RichEdit* box)
{
    return QStringLiteral("XML (line %1 of %2)").arg(platform::GetCaretLine(box)).arg(platform::GetLineCount(box));
}

} // namespace editor
