#include "persons/CsvWriter.h"

#include "persons/CsvColumns.h"
#include "persons/CsvListLayout.h"
#include "persons/ListDate.h"

namespace numiva {

namespace {

bool needsQuotes(QStringView text, QChar separator)
{
    if (text.isEmpty())
        return false;
    if (text.front().isSpace() || text.back().isSpace())
        return true;
    for (const QChar c : text) {
        if (c == separator || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    }
    return false;
}

}  // namespace

QString csvField(QStringView text, QChar separator)
{
    if (!needsQuotes(text, separator))
        return text.toString();
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
    return out;
}

QByteArray listFileCsv(const QList<TPersoneDate>& entries, const DateFormat& format, int currentYear)
{
    QString text;
    text.reserve(32 + entries.size() * 32);
    text += listNameTitle() + u';' + listDateTitle() + u';' + listTickTitle() + QStringLiteral("\r\n");
    for (const TPersoneDate& entry : entries) {
        const std::optional<CalendarDate> date = parseDateText(entry.DateText.toStdString(), format, currentYear);
        text += csvField(guardedListName(entry.name));
        text += u';';
        text += csvField(date ? listFileDateText(*date) : entry.DateText);
        text += entry.ticked ? QStringView(u";1\r\n") : QStringView(u";0\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace numiva
