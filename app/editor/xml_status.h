#pragma once

#include <QString>

namespace platform {
class RichEdit;
}

namespace editor {

// "XML (line <caret line> of <line count>)" for the XML page's status panel.
QString XmlStatusText(const platform::RichEdit* box);

} // namespace editor
