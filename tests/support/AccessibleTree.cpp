/*
 * Helpers that read a Qt window as assistive technology reads it. accessibleTree walks the
 * accessible interfaces, spokenName picks the name a screen reader would say, isRussian judges a
 * text's language, and roleName labels roles in failure messages. focusableControls lists what Tab
 * can reach. tabChain moves the real keyboard focus and uses focusedControl to map a focus proxy
 * back to the widget that owns it.
 */
#include "tests/support/AccessibleTree.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

namespace numiva::test {

QList<QAccessibleInterface*> accessibleTree(QAccessibleInterface* root)
{
    QList<QAccessibleInterface*> all;
    if (!root)
        return all;
    all.append(root);
    // Each child's subtree follows its parent before the next sibling. A null child stops only its
    // own branch, through the null check at the top.
    for (int i = 0; i < root->childCount(); ++i)
        all.append(accessibleTree(root->child(i)));
    return all;
}

QAccessibleInterface* accessibleOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString spokenName(QAccessibleInterface* iface)
{
    // For a combo box the first labelling control with a non-empty name wins, then the widget's
    // own accessibleName; when neither exists, or for any other role, the interface's Name text is
    // used.
    if (iface->role() == QAccessible::ComboBox) {
        const auto labels = iface->relations(QAccessible::Label);
        for (const auto& [label, relation] : labels) {
            const QString text = label->text(QAccessible::Name);
            if (!text.isEmpty())
                return text;
        }
        if (auto* w = qobject_cast<QWidget*>(iface->object()); w && !w->accessibleName().isEmpty())
            return w->accessibleName();
    }
    return iface->text(QAccessible::Name);
}

bool isRussian(const QString& text)
{
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z][A-Za-z0-9@._:/-]*"));
    // Without a Cyrillic letter the text is not Russian, so an empty string gives false.
    if (!text.contains(cyrillic))
        return false;
    // Every Latin word must be excused, or the text fails. For example, "Нажмите Tab" passes,
    // while "Нажмите OK" fails because OK is not in the key list. The regex takes letters, digits
    // and "@._:/-", so "F2" or an e-mail address counts as one word.
    for (auto it = latinWord.globalMatch(text); it.hasNext();) {
        const QString word = it.next().captured();
        const bool nameOrAddress = word == QLatin1String("Numiva") || word == QLatin1String("Velvarin")
            || word.contains(u'@') || word.contains(u'.') || word.contains(u':');
        // Key names a screen reader says as they are printed on the keys.
        static const QStringList keys = {QStringLiteral("Tab"), QStringLiteral("Esc"), QStringLiteral("Enter"),
                                         QStringLiteral("Ctrl"), QStringLiteral("Page"), QStringLiteral("Up"),
                                         QStringLiteral("Down"), QStringLiteral("F2"), QStringLiteral("Shift"),
                                         QStringLiteral("Alt")};
        if (!nameOrAddress && !keys.contains(word))
            return false;
    }
    return true;
}

QString roleName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button: return QStringLiteral("Button");
    case QAccessible::CheckBox: return QStringLiteral("CheckBox");
    case QAccessible::Chart: return QStringLiteral("Chart");
    case QAccessible::ComboBox: return QStringLiteral("ComboBox");
    case QAccessible::Dialog: return QStringLiteral("Dialog");
    case QAccessible::Document: return QStringLiteral("Document");
    case QAccessible::EditableText: return QStringLiteral("EditableText");
    case QAccessible::Heading: return QStringLiteral("Heading");
    case QAccessible::Link: return QStringLiteral("Link");
    case QAccessible::List: return QStringLiteral("List");
    case QAccessible::ListItem: return QStringLiteral("ListItem");
    case QAccessible::MenuBar: return QStringLiteral("MenuBar");
    case QAccessible::MenuItem: return QStringLiteral("MenuItem");
    case QAccessible::PopupMenu: return QStringLiteral("PopupMenu");
    case QAccessible::ProgressBar: return QStringLiteral("ProgressBar");
    case QAccessible::SpinBox: return QStringLiteral("SpinBox");
    case QAccessible::StaticText: return QStringLiteral("StaticText");
    case QAccessible::StatusBar: return QStringLiteral("StatusBar");
    case QAccessible::Table: return QStringLiteral("Table");
    case QAccessible::Tree: return QStringLiteral("Tree");
    case QAccessible::Window: return QStringLiteral("Window");
    // Unlisted roles are shown in hex, so a role value of 64 gives "role 0x40".
    default: return QStringLiteral("role 0x%1").arg(int(role), 0, 16);
    }
}

QList<QWidget*> focusableControls(QWidget* window)
{
    QList<QWidget*> controls;
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        // Tab must be part of the focus policy (StrongFocus includes it). A widget with a focus
        // proxy is skipped because its proxy is listed in its place.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window) || !w->isEnabled() || w->focusProxy())
            continue;
        // Widgets inside a separate top-level window parented to this one are excluded.
        if (w->window() != window)
            continue;
        controls.append(w);
    }
    return controls;
}

QWidget* focusedControl()
{
    QWidget* w = QApplication::focusWidget();
    // A widget that passes its focus on (the date field) stands for the widget that took it.
    while (w && w->parentWidget() && w->parentWidget()->focusProxy() == w)
        w = w->parentWidget();
    return w;
}

QStringList tabChain(QWidget* first, Qt::Key key)
{
    QStringList names;
    first->setFocus(Qt::TabFocusReason);
    // When the first control cannot take focus, the result is a single marker entry, not a chain.
    if (focusedControl() != first)
        return {QStringLiteral("(%1 takes no focus)").arg(first->objectName())};
    names.append(first->objectName());
    for (int i = 0; i < 40; ++i) {
        // The key goes to the real focus widget, which may be a proxy child, and not to the mapped
        // control. When focus never returns, the list ends after 41 entries with no marker.
        QTest::keyClick(QApplication::focusWidget(), key);
        QWidget* now = focusedControl();
        names.append(now ? now->objectName() : QStringLiteral("(none)"));
        if (now == first)
            break;
    }
    return names;
}

}  // namespace numiva::test
