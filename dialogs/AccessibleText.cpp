#include "dialogs/AccessibleText.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QWidget>

namespace numiva {

void setAccessibleText(QWidget* widget, const QString& name, const QString& description)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
    if (!description.isEmpty() && widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

QString spokenCaption(const QString& caption)
{
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            if (i + 1 < caption.size() && caption.at(i + 1) == u'&')
                spoken += u'&';
            else
                continue;
            ++i;
            continue;
        }
        spoken += caption.at(i);
    }
    spoken = spoken.trimmed();
    if (spoken.endsWith(u':'))
        spoken.chop(1);
    return spoken.trimmed();
}

void announceNameChange(QObject* object)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(object, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void announceDescriptionChange(QObject* object)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(object, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void showFocusCues(QWidget* window)
{
    window->setAttribute(Qt::WA_KeyboardFocusChange, true);
}

void nameUnnamedParts(QWidget* dialog)
{
    // A label names the control it is the buddy of.
    const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        QWidget* buddy = label->buddy();
        if (buddy && buddy->accessibleName().isEmpty() && !spokenCaption(label->text()).isEmpty())
            buddy->setAccessibleName(spokenCaption(label->text()));
    }
    // A button without a caption is known by its tool tip.
    const QList<QAbstractButton*> buttons = dialog->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        if (button->accessibleName().isEmpty() && spokenCaption(button->text()).isEmpty()
            && !button->toolTip().isEmpty())
            button->setAccessibleName(spokenCaption(button->toolTip()));
    }
}

}  // namespace numiva
