#include "persons/unAddPerson.h"

#include "persons/PersonList.h"
#include "persons/PersonName.h"
#include "widgets/DialogPlacement.h"

#include <QValidator>

namespace numiva {

TfmAddPerson* fmAddPerson = nullptr;

namespace {

// Keeps the name field as the register stores names, whether typed, pasted or dropped: control
// characters become blanks, the text is in normal form C, and at most 50 characters as the user
// sees them fit (of an insertion that does not fit, the whole characters that do are kept).
class PersonNameValidator : public QValidator {
public:
    explicit PersonNameValidator(QLineEdit* edit) : QValidator(edit)
    {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
    }

    State validate(QString& input, int& pos) const override
    {
        int cursor = pos;
        QString text = cleanedPersonName(input, &cursor);
        text = fittedPersonName(accepted_, text, &cursor);
        input = text;
        pos = cursor;
        return Acceptable;
    }

private:
    QString accepted_;  // the field's text before the edit being checked
};

}  // namespace

TfmAddPerson::TfmAddPerson(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    setFixedDialogFrame(this);
    setFixedSize(251, 142);

    // The limit counts characters as the user sees them (the validator); the field's own limit
    // counts UTF-16 code units and would cut an emoji in half.
    edPName->setMaxLength(32767);
    edPName->setValidator(new PersonNameValidator(edPName));

    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edPName, &QLineEdit::textChanged, this, &TfmAddPerson::edPNameChange);
    connect(edPDate, &TDateEdit::changed, this, &TfmAddPerson::edPNameChange);
}

void TfmAddPerson::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centerOnOwner(this);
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
