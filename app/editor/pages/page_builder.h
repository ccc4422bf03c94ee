#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QString>

#include "app/vehicle/vehicle_fields.h"
#include "platform/gui/window_design.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace platform {
class ListBar;
}

namespace editor {

class FieldBinder;

// The window's designs are in twips.
using platform::kTwipsPerPixel;
using platform::TwipsRect;
using platform::TwipsToPixels;

// The window's named controls by name without regard to letter case; array elements as "name(i)".
class ControlMap {
public:
    static QString key(const QString& name, int index = kNoIndex);
    void add(QWidget* control, const QString& name, int index = kNoIndex);
    QWidget* find(const QString& name, int index = kNoIndex) const;
    template <class T>
    T* get(const QString& name, int index = kNoIndex) const
    {
        return qobject_cast<T*>(find(name, index));
    }

private:
    QHash<QString, QWidget*> controls_;
};

// Places the controls of the pages at their designed positions (in twips, relative to their
// container), names them, registers them in the control map and binds the fields to the vehicle
// definition.
class PageBuilder {
public:
    PageBuilder(FieldBinder& binder, ControlMap& controls);

    // The standard heights of the designs: a text box and a button row, an option list.
    static constexpr int kTextHeight = 285;
    static constexpr int kOptionHeight = 315;

    QWidget* panel(QWidget* parent, const QString& name, int index, const QRect& twips);
    QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, const QRect& twips);
    // A sub-panel bar; the window gives it its items.
    platform::ListBar* listBar(QWidget* parent, const QString& name, const QRect& twips);
    QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height = kTextHeight);
    // The catalogue's label of the field `name`.
    QLabel* fieldLabel(QWidget* parent, const QString& name, int left, int top, int width);
    // Text and option fields, drawn on yellow when the catalogue marks them so.
    QLineEdit* textField(QWidget* parent, const QString& name, int index, int left, int top, int width);
    QComboBox* optionField(QWidget* parent, const QString& name, int index, int left, int top, int width);
    QListWidget* listField(QWidget* parent, const QString& name, const QRect& twips);
    QPushButton* button(QWidget* parent, const QString& name, int index, const QString& caption,
                        const QRect& twips);
    // Registers a control made elsewhere (bars, the XML box, the sound player) under its name.
    void named(QWidget* control, const QString& name, int index = kNoIndex);

    FieldBinder& binder() { return binder_; }

private:
    FieldBinder& binder_;
    ControlMap& controls_;
};

// The pages: each fills its panel with its frames and fields.
void BuildMainPage(QWidget* page, PageBuilder& build);
void BuildGraphicsPage(QWidget* page, PageBuilder& build);
void BuildSoundsPage(QWidget* page, PageBuilder& build);
void BuildCargoPage(QWidget* page, PageBuilder& build);
void BuildXmlPage(QWidget* page, PageBuilder& build);

} // namespace editor
