#include "persons/ImportIssues.h"

#include "persons/PersonName.h"

namespace numiva {

QString quotedName(const QString& name)
{
    const QString shown = cleanedPersonName(name);
    if (personNameLength(shown) > kPersonNameMaxLength)
        return u'«' + personNameLeft(shown, kPersonNameMaxLength) + QStringLiteral("…»");
    return u'«' + shown + u'»';
}

void ImportIssues::add(Kind kind, int line, const QString& name, const QString& text)
{
    (kind == Kind::Skipped ? skipped_ : shortened_) += 1;
    if (shown_.size() >= kShown)
        return;
    QString remark = QStringLiteral("строка %1").arg(line);
    if (!name.trimmed().isEmpty())
        remark += QStringLiteral(", ") + quotedName(name);
    shown_.append(remark + QStringLiteral(": ") + text);
}

QString ImportIssues::text() const
{
    QString out = shown_.join(u'\n');
    if (notShown() > 0)
        out += QStringLiteral("\n… и ещё %1.").arg(notShown());
    return out;
}

}  // namespace numiva
