#pragma once
// What opening a list file passed over or changed, line by line, for the summary the user reads
// afterwards. Every remark has a reason ("нет такой даты") and may have the value it is about
// («31.02.1985»). The summary groups the remarks by reason, the rarest reason first (an odd date
// among hundreds of cards without a birthday is what the user must see), each with its count and
// its first kShownPerReason lines; the first kShown remarks are kept in the order of the file as
// well.

#include <QList>
#include <QString>
#include <QStringList>

namespace numiva {

class ImportIssues {
public:
    static constexpr int kShown = 20;
    static constexpr int kShownPerReason = 5;

    enum class Kind {
        Skipped,    // the line or card added nobody
        Shortened,  // the person was added with a shortened name
    };

    // A remark on the line (from 1); name is the person's name as far as it is known.
    void add(Kind kind, int line, const QString& name, const QString& reason, const QString& detail = QString());

    int skipped() const { return skipped_; }
    int shortened() const { return shortened_; }
    int total() const { return skipped_ + shortened_; }

    // The first kShown remarks in file order: "строка 4, «Иван»: нет такой даты: «31.02.1985»".
    const QStringList& shown() const { return shown_; }
    int notShown() const { return total() - int(shown_.size()); }

    struct Group {
        QString reason;
        int count = 0;
        int firstLine = 0;
        QStringList lines;  // the first kShownPerReason: "строка 4, «Иван»: «31.02.1985»"
    };
    // The reasons, the rarest first (of equal counts, the one met first).
    QList<Group> groups() const;

    // The remarks as the summary lists them: per reason "<reason> — N:" and its first lines, "… и
    // ещё M." for the rest of that reason.
    QString text() const;

private:
    QStringList shown_;
    QList<Group> groups_;
    int skipped_ = 0;
    int shortened_ = 0;
};

// A name in a message: in «», cut with "…" after 50 characters as the user sees them.
QString quotedName(const QString& name);

}  // namespace numiva
