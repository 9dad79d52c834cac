#include "persons/unAddPerson.h"

#include "persons/PersonList.h"

namespace numiva {

TfmAddPerson* fmAddPerson = nullptr;

TfmAddPerson::TfmAddPerson(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    // A fixed dialog border whose title bar has only the close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(251, 142);

    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edPName, &QLineEdit::textChanged, this, &TfmAddPerson::edPNameChange);
    connect(edPDate, &TDateEdit::changed, this, &TfmAddPerson::edPNameChange);
}

void TfmAddPerson::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
        move(owner->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    FormShow();
}

void TfmAddPerson::FormShow()
{
    edPName->setText(QString());
    edPDate->setText(QString());
    edPNameChange();
    edPName->setFocus();
}

void TfmAddPerson::edPNameChange()
{
    const QString name = edPName->text();
    const bool ok = !name.isEmpty() && (!persons_ || persons_->indexOfName(name) < 0) && edPDate->isValidDate();
    if (btOK->isEnabled() != ok)
        btOK->setEnabled(ok);
}

QString TfmAddPerson::dateText() const
{
    return edPDate->normalizedText();
}

}  // namespace numiva
