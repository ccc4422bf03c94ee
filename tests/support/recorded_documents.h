#pragma once

#include <QList>
#include <QString>

#include "platform/gui/document_opener.h"

struct OpenedDocument {
    QString verb, file, parameters, folder;
    int show = 0;
};

// Stands in for the desktop while it lives: notes what the program's windows open, starts nothing
// and answers with `result`.
class RecordedDocuments : public platform::DocumentOpener {
public:
    RecordedDocuments() : previous_(platform::setDocumentOpener(this)) {}
    ~RecordedDocuments() override { platform::setDocumentOpener(previous_); }
    RecordedDocuments(const RecordedDocuments&) = delete;
    RecordedDocuments& operator=(const RecordedDocuments&) = delete;

    QList<OpenedDocument> opened;
    int result = 42;

    int openDocument(const QString& verb, const QString& file, const QString& parameters, const QString& folder,
                     int show) override
    {
        opened.append({verb, file, parameters, folder, show});
        return result;
    }

private:
    platform::DocumentOpener* previous_;
};
