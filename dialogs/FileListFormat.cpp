/*
 * Formats the size and date columns of a file list in Russian when the source is a
 * QFileSystemModel. Every other column and role goes through to the source unchanged.
 */
#include "dialogs/FileListFormat.h"

#include "engine/RussianPlural.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

namespace numiva {

QString FileListFormat::sizeText(qint64 bytes)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // Below one kilobyte the exact count is shown with the plural form russianCount picks, e.g. 2
    // gives "2 байта".
    if (bytes < 1024)
        return QString::fromStdString(russianCount(bytes, "байт", "байта", "байт"));
    static const char* const units[] = {"КБ", "МБ", "ГБ", "ТБ"};
    double value = double(bytes) / 1024.0;
    int unit = 0;
    // Divides by 1024 at most three more times, so ТБ is the largest unit. For example, 1536 bytes
    // gives 1.5, shown as "1,5 КБ".
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    return russian.toString(value, 'f', 1) + u' ' + QString::fromUtf8(units[unit]);
}

QVariant FileListFormat::data(const QModelIndex& index, int role) const
{
    // The cast yields null for any other source model, and then even the size and date columns
    // come from the source as they are.
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role == Qt::DisplayRole && files && index.isValid()) {
        const QModelIndex source = mapToSource(index);
        if (index.column() == 1)  // size: nothing for folders, as Qt's own list
            return files->isDir(source) ? QVariant(QString()) : QVariant(sizeText(files->size(source)));
        if (index.column() == 3)  // date of change
            return QLocale(QLocale::Russian, QLocale::Russia)
                .toString(files->lastModified(source), QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    return QIdentityProxyModel::data(index, role);
}

}  // namespace numiva
