#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/component_errors.h"
#include "simfile/quillset_module.h"

// Small builders and views of item trees for the text-file tests.
namespace simfile_test {

using quillset::ITSFile;
using quillset::ITSFileItem;
using platform::component::Collection;
using platform::component::Ref;

// name[p0,p1](child child): a tree in one line, parameters only when NumParameters > 0.
QString dump(const Collection& items);
QString dump(const ITSFileItem& item);

// A new item with the given name, parameters and children.
Ref<ITSFileItem> item(const QString& name, const QStringList& parameters = {},
                      const QList<Ref<ITSFileItem>>& children = {});

// The bytes of a UTF-16LE file with byte-order mark holding `text`.
QByteArray utf16File(const QString& text);
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// A file object on `path` after Load.
Ref<ITSFile> loaded(const QString& path);

} // namespace simfile_test
