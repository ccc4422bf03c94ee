// The XML page: the generated object XML and the buttons that hand it to other programs.
#include <QFont>
#include <QRect>

#include "app/editor/pages/page_builder.h"
#include "platform/gui/controls/rich_edit.h"

namespace editor {

void BuildXmlPage(QWidget* page, PageBuilder& build)
{
    auto* box = new platform::RichEdit(page);
    box->setGeometry(TwipsRect(0, 0, 10395, 5655));
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    box->setFont(courier);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    build.named(box, "rtbXML");
    build.button(page, "cmdOpenXML", kNoIndex, "Open...", QRect(8040, 5760, 1095, 375));
    build.button(page, "cmdEditXML", kNoIndex, "Edit...", QRect(9240, 5760, 1095, 375));
}

} // namespace editor
