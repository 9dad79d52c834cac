#include "system/FontSetup.h"

#include <iterator>

#include <windows.h>

namespace numiva {

QStringList fontSubstitutes()
{
    return {QStringLiteral("Tahoma"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans Condensed"),
            QStringLiteral("DejaVu Sans")};
}

QList<QPair<QString, QString>> systemFontAliases()
{
    QList<QPair<QString, QString>> aliases;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes", 0,
                      KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return aliases;
    const auto face = [](const wchar_t* text, DWORD length) {
        QString name = QString::fromWCharArray(text, int(length));
        const qsizetype nul = name.indexOf(QChar(0));
        if (nul >= 0)
            name.truncate(nul);
        const qsizetype comma = name.indexOf(u',');  // "Arial,204": the character set
        return (comma >= 0 ? name.left(comma) : name).trimmed();
    };
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        wchar_t data[256];
        DWORD nameLength = DWORD(std::size(name));
        DWORD dataBytes = DWORD(sizeof data);
        DWORD type = 0;
        const LSTATUS status = RegEnumValueW(key, index, name, &nameLength, nullptr, &type,
                                             reinterpret_cast<BYTE*>(data), &dataBytes);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS || type != REG_SZ)
            continue;  // too long or not text: not an alias
        const QString alias = face(name, nameLength);
        const QString real = face(data, dataBytes / sizeof(wchar_t));
        if (!alias.isEmpty() && !real.isEmpty() && alias.compare(real, Qt::CaseInsensitive) != 0)
            aliases.append({alias, real});
    }
    RegCloseKey(key);
    return aliases;
}

}  // namespace numiva
