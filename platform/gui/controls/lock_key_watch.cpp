#include "platform/gui/controls/lock_key_watch.h"

#include <QApplication>
#include <QBasicTimer>
#include <QKeyEvent>
#include <QPointer>
#include <map>

namespace platform {
namespace {

// The lock keys can change while another program has the keyboard, so they are also polled.
constexpr int kLockPollMs = 300;

class LockKeyWatch final : public QObject {
public:
    LockKeyWatch() : QObject(qApp)
    {
        qApp->installEventFilter(this);
        LockKeys probe;
        x11_ = readLockKeysFromX11(probe);
        if (x11_) {
            keys_ = probe;
            poll_.start(kLockPollMs, this);
        }
    }

    int add(LockKeysListener listener)
    {
        const int id = nextId_++;
        listener(keys_);
        listeners_.emplace(id, std::move(listener));
        return id;
    }
    void remove(int id) { listeners_.erase(id); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Only a lock key changes what X11 reports. Without X11 the modifiers of the
            // keyboard's own events are the only source (a lock key's press reports the state
            // before it toggles, its release the state after); events made by the program say
            // nothing about the keyboard.
            if (x11_) {
                if (key->key() == Qt::Key_CapsLock || key->key() == Qt::Key_NumLock)
                    refresh();
            } else if (event->spontaneous()) {
                show(lockKeysFromNativeModifiers(key->nativeModifiers()));
            }
        } else if (event->type() == QEvent::ApplicationActivate) {
            refresh();
        }
        return QObject::eventFilter(watched, event);
    }

    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() == poll_.timerId())
            refresh();
    }

private:
    // Reads the keys again; on X11 only, the one source that can be asked.
    void refresh()
    {
        LockKeys now = keys_;
        if (readLockKeysFromX11(now))
            show(now);
    }

    void show(const LockKeys& now)
    {
        if (now.caps == keys_.caps && now.num == keys_.num)
            return;
        keys_ = now;
        // A listener may stop listening while it is told.
        const std::map<int, LockKeysListener> listeners = listeners_;
        for (const auto& [id, listener] : listeners)
            listener(keys_);
    }

    std::map<int, LockKeysListener> listeners_;
    int nextId_ = 1;
    LockKeys keys_;
    bool x11_ = false;
    QBasicTimer poll_;
};

LockKeyWatch* theWatch(bool make)
{
    static QPointer<LockKeyWatch> watch;
    if (!watch && make && qApp)
        watch = new LockKeyWatch;
    return watch;
}

} // namespace

int watchLockKeys(LockKeysListener listener)
{
    LockKeyWatch* watch = theWatch(true);
    return watch ? watch->add(std::move(listener)) : 0;
}

void stopWatchingLockKeys(int id)
{
    if (LockKeyWatch* watch = theWatch(false))
        watch->remove(id);
}

} // namespace platform
