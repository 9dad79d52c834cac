#pragma once
// What opening a list file passed over or changed, line by line, for the summary the user reads
// afterwards: the first kShown remarks in the order of the file, and how many there were of each
// kind.

#include <QString>
#include <QStringList>

namespace numiva {

class ImportIssues {
public:
    static constexpr int kShown = 20;

    enum class Kind {
        Skipped,    // the line or card added nobody
        Shortened,  // the person was added with a shortened name
    };

    // A remark on the line (from 1); name is the person's name as far as it is known.
    void add(Kind kind, int line, const QString& name, const QString& text);

    int skipped() const { return skipped_; }
    int shortened() const { return shortened_; }
    int total() const { return skipped_ + shortened_; }

    // The first kShown remarks: "строка 4, «Иван»: нет такой даты: «31.02.1985»".
    const QStringList& shown() const { return shown_; }
    int notShown() const { return total() - int(shown_.size()); }

    // The remarks as the summary lists them, one a line, and "… и ещё N." for those not shown.
    QString text() const;

private:
    QStringList shown_;
    int skipped_ = 0;
    int shortened_ = 0;
};

// A name in a message: in «», cut with "…" after 50 characters as the user sees them.
QString quotedName(const QString& name);

}  // namespace numiva
