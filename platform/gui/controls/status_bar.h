#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace platform {

class ImageList;

// Panels addressed by key; the Caps Lock and Num Lock panels show the keyboard's real state.
class StatusBar : public QWidget {
    Q_OBJECT
public:
    enum PanelKind { Text, CapsLock, NumLock };

    explicit StatusBar(QWidget* parent = nullptr);
    ~StatusBar() override;
    void setImageList(const ImageList* images);
    // image: position or -1 for none.
    void addPanel(const QString& key, PanelKind kind, const QString& text, int image, int minWidth);
    int panelCount() const;
    void setPanelText(const QString& key, const QString& text);
    QString panelText(const QString& key) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
