#include "persons/unAddPerson.h"

#include "dialogs/AccessibleText.h"
#include "persons/PersonList.h"
#include "persons/PersonName.h"
#include "ui_unAddPerson.h"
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
    ui_ = std::make_unique<Ui::TfmAddPerson>();
    ui_->setupUi(this);
    setFixedDialogFrame(this);
    setFixedSize(251, 142);
    showFocusCues(this);

    // The limit counts characters as the user sees them (the validator); the field's own limit
    // counts UTF-16 code units and would cut an emoji in half.
    ui_->edPName->setMaxLength(32767);
    ui_->edPName->setValidator(new PersonNameValidator(ui_->edPName));

    connect(ui_->btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->edPName, &QLineEdit::textChanged, this, &TfmAddPerson::edPNameChange);
    connect(ui_->edPDate, &TDateEdit::changed, this, &TfmAddPerson::edPNameChange);
}

void TfmAddPerson::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centerOnOwner(this);
    FormShow();
}

void TfmAddPerson::prepareAdd()
{
    editedIndex_ = -1;
    editedName_.clear();
    editedDate_.clear();
    setWindowTitle(QStringLiteral("Добавление персоны"));
}

void TfmAddPerson::prepareEdit(int index, const QString& name, const QString& dateText)
{
    editedIndex_ = index;
    editedName_ = name;
    editedDate_ = dateText;
    setWindowTitle(QStringLiteral("Изменение персоны"));
}

void TfmAddPerson::FormShow()
{
    ui_->edPName->setText(editedName_);
    ui_->edPDate->setText(editedDate_);
    edPNameChange();
    ui_->edPName->setFocus();
}

void TfmAddPerson::edPNameChange()
{
    const QString name = ui_->edPName->text();
    // A name of invisible characters only would show as an empty line: it counts as empty.
    const int holder = persons_ ? persons_->indexOfName(name) : -1;
    const bool ok = personNameIsVisible(name) && (holder < 0 || holder == editedIndex_)
        && ui_->edPDate->isValidDate();
    if (ui_->btOK->isEnabled() != ok)
        ui_->btOK->setEnabled(ok);
}

QString TfmAddPerson::personName() const
{
    return ui_->edPName->text();
}

QString TfmAddPerson::dateText() const
{
    return ui_->edPDate->normalizedText();
}

TfmAddPerson::~TfmAddPerson() = default;

}  // namespace numiva
