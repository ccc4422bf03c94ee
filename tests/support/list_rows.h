#pragma once

#include <QListWidget>
#include <QStringList>

// A list's rows as texts, a row that cannot be chosen (a heading) marked with "# ".
inline QStringList rowsOf(const QListWidget* list)
{
    QStringList rows;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        rows << (item->flags() & Qt::ItemIsSelectable ? "" : "# ") + item->text();
    }
    return rows;
}
