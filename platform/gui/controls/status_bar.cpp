#include "platform/gui/controls/status_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QPainter>
#include <QStyle>

#include "platform/gui/controls/image_list.h"
#include "platform/gui/controls/lock_key_watch.h"

namespace platform {
namespace {

const QString kCapsText = QStringLiteral("CAPS");
const QString kNumText = QStringLiteral("NUM");
constexpr int kIconSize = 16;

// A sunken panel that asks for its given width but may be squeezed when the window is narrower.
class PanelFrame : public QFrame {
public:
    PanelFrame(int width, QWidget* parent) : QFrame(parent), width_(width)
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return QSize(width_, QFrame::sizeHint().height()); }
    QSize minimumSizeHint() const override { return QSize(0, QFrame::minimumSizeHint().height()); }

private:
    int width_;
};

// A text panel's text, drawn as a label draws it. Its size is the panel's, whatever the text, so
// a new text repaints the panel alone; a label would have the whole bar laid out again, which a
// status shown at every frame of an animation cannot afford.
class PanelText : public QWidget {
public:
    explicit PanelText(QWidget* parent) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    const QString& text() const { return text_; }
    void setText(const QString& text)
    {
        if (text == text_)
            return;
        text_ = text;
        // Screen readers read a panel's text as they read a label's.
        setAccessibleName(text);
        update();
    }
    QSize sizeHint() const override { return {0, fontMetrics().height()}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        style()->drawItemText(&painter, contentsRect(),
                              QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter),
                              palette(), isEnabled(), text_, foregroundRole());
    }

private:
    QString text_;
};

} // namespace

struct StatusBar::Impl {
    struct Panel {
        QString key;
        PanelKind kind;
        QLabel* icon;
        PanelText* text; // text panels
        QLabel* lock;    // lock panels: the key's name
    };
    const ImageList* images = nullptr;
    QList<Panel> panels;
    int lockWatch = 0; // while a lock panel is shown
    LockKeys lastLocks;

    void showLocks() const
    {
        for (const Panel& p : panels) {
            if (p.kind == CapsLock)
                p.lock->setEnabled(lastLocks.caps);
            else if (p.kind == NumLock)
                p.lock->setEnabled(lastLocks.num);
        }
    }

    const Panel* find(const QString& key) const
    {
        for (const Panel& p : panels)
            if (p.key == key)
                return &p;
        return nullptr;
    }
};

StatusBar::StatusBar(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>())
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(2);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAutoFillBackground(true);
}

StatusBar::~StatusBar()
{
    if (d->lockWatch)
        stopWatchingLockKeys(d->lockWatch);
}

void StatusBar::setImageList(const ImageList* images)
{
    d->images = images;
}

void StatusBar::addPanel(const QString& key, PanelKind kind, const QString& text, int image, int minWidth)
{
    auto* frame = new PanelFrame(minWidth, this);
    auto* inner = new QHBoxLayout(frame);
    inner->setContentsMargins(3, 1, 3, 1);
    inner->setSpacing(3);
    auto* icon = new QLabel(frame);
    const QIcon picture = d->images ? d->images->icon(image) : QIcon();
    if (!picture.isNull())
        icon->setPixmap(picture.pixmap(kIconSize, kIconSize));
    icon->setVisible(!picture.isNull());
    // The first panel takes what the window has to spare, as the widest panel of the bar.
    static_cast<QHBoxLayout*>(layout())->addWidget(frame, d->panels.isEmpty() ? 1 : 0);
    inner->addWidget(icon);
    if (kind == Text) {
        auto* label = new PanelText(frame);
        inner->addWidget(label, 1);
        label->setText(text);
        d->panels.append({key, kind, icon, label, nullptr});
        return;
    }
    auto* label = new QLabel(kind == CapsLock ? kCapsText : kNumText, frame);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(0);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setAlignment(Qt::AlignCenter);
    inner->addWidget(label, 1);
    d->panels.append({key, kind, icon, nullptr, label});
    if (!d->lockWatch) {
        d->lockWatch = watchLockKeys([impl = d.get()](const LockKeys& keys) {
            impl->lastLocks = keys;
            impl->showLocks();
        });
    }
    d->showLocks();
}

int StatusBar::panelCount() const
{
    return static_cast<int>(d->panels.size());
}

void StatusBar::setPanelText(const QString& key, const QString& text)
{
    // The lock panels show their key's name; only text panels take text.
    if (const Impl::Panel* p = d->find(key); p && p->kind == Text)
        p->text->setText(text);
}

QString StatusBar::panelText(const QString& key) const
{
    const Impl::Panel* p = d->find(key);
    if (!p)
        return QString();
    return p->text ? p->text->text() : p->lock->text();
}

} // namespace platform
