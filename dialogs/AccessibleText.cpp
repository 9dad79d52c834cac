#include "dialogs/AccessibleText.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>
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
        if (caption.at(i) != u'&') {
            spoken += caption.at(i);
        } else if (i + 1 < caption.size() && caption.at(i + 1) == u'&') {
            spoken += u'&';  // "&&" is one ampersand
            ++i;
        }
    }
    spoken = spoken.trimmed();
    if (spoken.endsWith(u':'))
        spoken.chop(1);
    return spoken.trimmed();
}

namespace spokenNames {

QString report()
{
    return QStringLiteral("Отчёт");
}

QString lifeChart()
{
    return QStringLiteral("График жизненного уровня");
}

QString profileChart()
{
    return QStringLiteral("Диаграмма характеристики");
}

}  // namespace spokenNames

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

namespace {

// Draws a dotted frame inside a push button that has the keyboard focus. A style that shows the
// focus and the default button alike (Fusion) would otherwise show a focused default button (OK,
// Close) exactly as an unfocused one.
class ButtonFocusStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_PushButtonLabel || !(option->state & State_HasFocus)
            || !(option->state & State_KeyboardFocusChange))
            return;
        painter->save();
        painter->setPen(QPen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

QStyle* buttonFocusStyle()
{
    // One for the application, made on the application's style and gone with the application.
    static QPointer<ButtonFocusStyle> style;
    if (!style) {
        style = new ButtonFocusStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

// Keeps a window's focus cues on: Qt switches them off when the window is shown or activated, and
// turns them on only after the first Tab. Its push buttons draw their focus frame.
class FocusCues : public QObject {
public:
    explicit FocusCues(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WindowActivate:
        case QEvent::FocusIn:
        case QEvent::ChildAdded: {
            auto* window = static_cast<QWidget*>(watched);
            if (!window->testAttribute(Qt::WA_KeyboardFocusChange)) {
                window->setAttribute(Qt::WA_KeyboardFocusChange, true);
                window->update();
            }
            if (event->type() == QEvent::Show) {
                const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
                for (QPushButton* button : buttons)
                    if (button->style() == QApplication::style())
                        button->setStyle(buttonFocusStyle());
            }
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void showFocusCues(QWidget* window)
{
    window->setAttribute(Qt::WA_KeyboardFocusChange, true);
    static const char* const kKept = "numivaFocusCuesKept";
    if (!window->property(kKept).toBool()) {
        window->setProperty(kKept, true);
        new FocusCues(window);
    }
}

void nameUnnamedParts(QWidget* dialog)
{
    // A label names the control it is the buddy of. A label "xLabel" without a buddy labels its
    // neighbour "xCombo" or "xEdit" (Qt's file dialog leaves its folder and file type fields so).
    const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        const QString name = label->objectName();
        if (label->buddy() || !name.endsWith(QLatin1String("Label")) || !label->parentWidget())
            continue;
        const QString stem = name.chopped(5);
        for (const char* kind : {"Combo", "Edit"}) {
            if (auto* field = label->parentWidget()->findChild<QWidget*>(stem + QLatin1String(kind))) {
                label->setBuddy(field);
                break;
            }
        }
    }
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
