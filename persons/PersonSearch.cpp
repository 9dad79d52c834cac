#include "persons/PersonSearch.h"

namespace numiva {

QString personSearchKey(const QString& text)
{
    const QString folded = text.toCaseFolded();
    QString key;
    key.reserve(folded.size());
    bool blank = false;
    for (const QChar c : folded) {
        if (c.isSpace() || c.category() == QChar::Separator_Space) {
            if (!blank)
                key.append(QLatin1Char(' '));
            blank = true;
            continue;
        }
        if (c.category() == QChar::Other_Format)
            continue;  // invisible: the name shows the same without it
        blank = false;
        key.append(c == QChar(0x0451) ? QChar(0x0435) : c);  // ё → е
    }
    return key;
}

bool personSearchMatches(const QString& nameKey, const QString& dateText, const QString& searchKey,
                         const QString& searchText)
{
    if (searchKey.isEmpty())
        return true;
    if (nameKey.contains(searchKey))
        return true;
    const QString date = searchText.trimmed();
    return !date.isEmpty() && dateText.startsWith(date);
}

}  // namespace numiva
