#pragma once

#include <QMimeData>
#include <QString>
#include <functional>

// The data of a drag that the control starts. In OLEStartDrag a host either gives a format its
// data, or offers the format without data yet by setting it with no bytes; a drop target that
// asks for an offered format is then answered by OLESetData, in which the host sets the bytes.
namespace orbicam {

class DragData final : public QMimeData {
    Q_OBJECT

public:
    // Called when a drop target asks for an offered format that still has no data.
    using NeedData = std::function<void(DragData& data, const QString& mimeType)>;

    explicit DragData(NeedData needData) : needData_(std::move(needData)) {}

    // Whether the format is offered and its data not set yet.
    bool isOffered(const QString& mimeType) const;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    NeedData needData_;
};

// The number a data format carries in the control's events, as hosts compare it (vbCFText 1, ...):
// text 1, bitmap 2, device-independent bitmap 8, files 15, rich text -16639; any other format gets
// a number of its own from 0xC000 on, the first time it is named, for the rest of the process.
qint16 clipboardFormatOf(const QString& mimeType);

} // namespace orbicam
