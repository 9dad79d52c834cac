#pragma once
// The accessible side of a hyperlink label: a link named by its caption (or its accessible name),
// described by its hint, that a screen reader can press.

#include <QAccessibleWidget>

namespace numiva {

class TASLink;

class TASLinkAccessible : public QAccessibleWidget {
public:
    explicit TASLinkAccessible(TASLink* link);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    // Makes Qt ask this class for the interface of every link (done once, by the first link).
    static void install();

private:
    TASLink* link() const;
};

}  // namespace numiva
