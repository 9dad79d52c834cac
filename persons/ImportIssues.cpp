#include "persons/ImportIssues.h"

#include "persons/PersonName.h"

#include <algorithm>

namespace numiva {

QString quotedName(const QString& name)
{
    const QString shown = cleanedPersonName(name);
    if (personNameLength(shown) > kPersonNameMaxLength)
        return u'«' + personNameLeft(shown, kPersonNameMaxLength) + QStringLiteral("…»");
    return u'«' + shown + u'»';
}

void ImportIssues::add(Kind kind, int line, const QString& name, const QString& reason, const QString& detail)
{
    (kind == Kind::Skipped ? skipped_ : shortened_) += 1;
    QString where = QStringLiteral("строка %1").arg(line);
    if (!name.trimmed().isEmpty())
        where += QStringLiteral(", ") + quotedName(name);

    // Few reasons in a file: a plain search is enough.
    auto group = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.reason == reason; });
    if (group == groups_.end()) {
        groups_.append(Group{reason, 0, line, {}});
        group = groups_.end() - 1;
    }
    ++group->count;
    if (group->lines.size() < kShownPerReason)
        group->lines.append(detail.isEmpty() ? where : where + QStringLiteral(": ") + detail);

    if (shown_.size() < kShown)
        shown_.append(where + QStringLiteral(": ") + reason + (detail.isEmpty() ? QString() : QStringLiteral(": ") + detail));
}

QList<ImportIssues::Group> ImportIssues::groups() const
{
    QList<Group> sorted = groups_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Group& a, const Group& b) { return a.count < b.count; });
    return sorted;
}

QString ImportIssues::text() const
{
    QStringList out;
    for (const Group& group : groups()) {
        QString block = QStringLiteral("%1%2 — %3:").arg(group.reason.left(1).toUpper(), group.reason.mid(1)).arg(group.count);
        for (const QString& line : group.lines)
            block += QStringLiteral("\n    ") + line;
        if (group.count > group.lines.size())
            block += QStringLiteral("\n    … и ещё %1.").arg(group.count - group.lines.size());
        out.append(block);
    }
    return out.join(u'\n');
}

}  // namespace numiva
