/*
 * Stacks child widgets in rows inside a vertical layout, drawing a sunken line between rows, and
 * remembers each child under a key for lookup. Each call to addBand either opens a new row or,
 * with newLine false, joins the last row.
 */
#include "platform/gui/controls/rebar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace platform {
namespace {

constexpr int kBandMargin = 2;

// One row of bands; bands that do not start a line of their own share the row before them.
QHBoxLayout* newRow(QVBoxLayout* rows)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(kBandMargin, kBandMargin, kBandMargin, kBandMargin);
    row->setSpacing(kBandMargin * 2);
    rows->addLayout(row);
    return row;
}

} // namespace

ReBar::ReBar(QWidget* parent) : QWidget(parent)
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ReBar::addBand(const QString& key, QWidget* child, bool newLine)
{
    if (!child)
        return;
    // The constructor installed a QVBoxLayout, so this cast holds; its last item is always a row,
    // since a line is only added just before a new row.
    auto* rows = static_cast<QVBoxLayout*>(layout());
    QHBoxLayout* row = nullptr;
    if (!newLine && rows->count() > 0)
        row = qobject_cast<QHBoxLayout*>(rows->itemAt(rows->count() - 1)->layout());
    if (!row) {
        if (rows->count() > 0) {
            // An etched line between rows, as band rows are drawn.
            auto* line = new QFrame(this);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            rows->addWidget(line);
        }
        row = newRow(rows);
    }
    child->setParent(this);
    // Every band gets stretch 1, so bands sharing a row split its width evenly.
    row->addWidget(child, 1);
    child->show();
    keys_.append(key);
    children_.append(child);
}

int ReBar::bandCount() const
{
    return static_cast<int>(keys_.size());
}

QWidget* ReBar::bandChild(const QString& key) const
{
    // Finds the first band with this key; a child deleted elsewhere reads as nullptr through the
    // QPointer.
    const qsizetype at = keys_.indexOf(key);
    return at < 0 ? nullptr : children_[at].data();
}

void ReBar::setLastBandChildMinHeight(int pixels)
{
    if (!children_.isEmpty() && children_.last())
        children_.last()->setMinimumHeight(pixels);
}

} // namespace platform
