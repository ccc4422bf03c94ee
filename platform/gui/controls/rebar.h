#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {

// Bands stacked at the top of a window, each holding one child control.
class ReBar : public QWidget {
    Q_OBJECT
public:
    explicit ReBar(QWidget* parent = nullptr);
    // Adds a band with a key and child control; newLine starts it on a row of its own.
    void addBand(const QString& key, QWidget* child, bool newLine = true);
    int bandCount() const;
    QWidget* bandChild(const QString& key) const;
    // Minimum height of the last band's child, in pixels.
    void setLastBandChildMinHeight(int pixels);

private:
    QList<QString> keys_;
    QList<QPointer<QWidget>> children_;
};

} // namespace platform
