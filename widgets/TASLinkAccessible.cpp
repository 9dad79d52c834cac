/*
 * Presents a TASLink to assistive technology as a link, not as a plain label. The name is the
 * accessible name if one is set, otherwise the caption. The description is the accessible
 * description, falling back to the tool tip. The value is the text OpenLink would hand to the
 * desktop. The state is marked linked, and a press action calls Click while the link is enabled.
 * install() registers the factory that builds this interface for each link.
 */
#include "widgets/TASLinkAccessible.h"

#include "dialogs/AccessibleText.h"
#include "widgets/AccessibleFactory.h"
#include "widgets/TASLink.h"

namespace numiva {

TASLinkAccessible::TASLinkAccessible(TASLink* link) : QAccessibleWidget(link, QAccessible::Link) {}

void TASLinkAccessible::install()
{
    installAccessibleFactory<TASLink, TASLinkAccessible>();
}

TASLink* TASLinkAccessible::link() const
{
    return static_cast<TASLink*>(widget());
}

QString TASLinkAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        if (!link()->accessibleName().isEmpty())
            return link()->accessibleName();
        // The caption goes through spokenCaption only while ShowAccelChar is on; otherwise it is
        // read exactly as stored.
        return link()->showAccelChar() ? spokenCaption(link()->caption()) : link()->caption();
    case QAccessible::Description:
        return link()->accessibleDescription().isEmpty() ? link()->toolTip() : link()->accessibleDescription();
    case QAccessible::Value:
        // With URLTypeAdd on, the scheme comes first, so utMailto and a caption of an address read
        // as urlPrefix(utMailto) followed by that address.
        return link()->urlTypeAdd() ? urlPrefix(link()->urlType()) + link()->caption() : link()->caption();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State TASLinkAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.linked = true;
    return s;
}

QStringList TASLinkAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    // The press action is offered only while the link is enabled, and it is put ahead of the
    // inherited actions.
    if (link()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void TASLinkAccessible::doAction(const QString& actionName)
{
    // Enabled is checked again here because a reader may call an action it listed before the link
    // was disabled.
    if (actionName == pressAction() && link()->isEnabled()) {
        link()->Click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList TASLinkAccessible::keyBindingsForAction(const QString& actionName) const
{
    // These are the same keys that open a focused link in keyPressEvent.
    if (actionName == pressAction())
        return {QStringLiteral("Return"), QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

}  // namespace numiva
