#pragma once

#include <QList>
#include <QString>

#include "platform/gui/document_opener.h"

struct OpenedDocument {
    QString verb, file;
};

// Stands in for the desktop: notes what the windows handed it open, and starts nothing.
class RecordedDocuments : public platform::DocumentOpener {
public:
    QList<OpenedDocument> opened;

    void open(const QString& verb, const QString& file) override { opened.append({verb, file}); }
};
