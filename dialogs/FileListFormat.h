#pragma once
// The file list of Qt's own file dialog in Russian whatever the system's locale: sizes in "байт",
// "КБ", "МБ", "ГБ" (Qt writes "KiB", "MiB" even under a Russian locale) and dates of change as
// ДД.ММ.ГГГГ ЧЧ:ММ. Set on a QFileDialog with setProxyModel.

#include <QIdentityProxyModel>

namespace numiva {

class FileListFormat : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // "0 байт", "2 байта", "512 байт", "1,5 КБ", "12,0 МБ" ...
    static QString sizeText(qint64 bytes);
};

}  // namespace numiva
