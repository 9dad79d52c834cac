/*
 * Answers every question about list file names from the one suffix table, kSuffixes: the suffixes
 * of one kind or of all kinds, the kind a name's suffix says, and the open dialog's filter
 * strings. The table's order is the order in which suffixes appear in every list and filter built
 * here.
 */
#include "persons/ListFileTypes.h"

#include <QFileInfo>

#include <array>

namespace numiva {

namespace {

struct Suffix {
    const char* text;
    ListFileKind kind;
};

// Spreadsheets save CSV as .csv, also as .txt and .tsv (tab between fields); address books and
// phones export vCard as .vcf, some as .vcard.
constexpr std::array<Suffix, 5> kSuffixes{{
    {"csv", ListFileKind::Csv},
    {"txt", ListFileKind::Csv},
    {"tsv", ListFileKind::Csv},
    {"vcf", ListFileKind::VCard},
    {"vcard", ListFileKind::VCard},
}};

// Joins suffixes into one dialog pattern: {"csv", "txt"} gives "*.csv *.txt".
QString patterns(const QStringList& suffixes)
{
    QStringList out;
    for (const QString& suffix : suffixes)
        out.append(QStringLiteral("*.") + suffix);
    return out.join(u' ');
}

}  // namespace

QStringList listFileSuffixes(ListFileKind kind)
{
    QStringList out;
    for (const Suffix& suffix : kSuffixes) {
        if (suffix.kind == kind)
            out.append(QString::fromLatin1(suffix.text));
    }
    return out;
}

QStringList listFileSuffixes()
{
    QStringList out;
    for (const Suffix& suffix : kSuffixes)
        out.append(QString::fromLatin1(suffix.text));
    return out;
}

std::optional<ListFileKind> listFileKindOfName(const QString& fileName)
{
    // QFileInfo takes the text after the last dot, so "a.b.CSV" gives "csv" once lowered. A name
    // without a dot gives an empty suffix, which matches no row.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const Suffix& known : kSuffixes) {
        if (suffix == QLatin1String(known.text))
            return known.kind;
    }
    return std::nullopt;
}

bool isListFileName(const QString& fileName)
{
    return listFileKindOfName(fileName).has_value();
}

QStringList listFileDialogFilters()
{
    return {QStringLiteral("Списки персон и контакты (%1)").arg(patterns(listFileSuffixes())),
            QStringLiteral("Списки персон CSV (%1)").arg(patterns(listFileSuffixes(ListFileKind::Csv))),
            QStringLiteral("Контакты vCard (%1)").arg(patterns(listFileSuffixes(ListFileKind::VCard))),
            QStringLiteral("Все файлы (*)")};
}

}  // namespace numiva
