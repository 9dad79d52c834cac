#pragma once
// The dialog that adds a person: a name and a birth date. OK is enabled only for a name that is not
// empty and not yet in the list (letter case ignored) and a date that converts.

#include <QDialog>

#include <memory>

namespace Ui {
class TfmAddPerson;
}

namespace numiva {

class PersonList;

class TfmAddPerson : public QDialog {
    Q_OBJECT
public:
    explicit TfmAddPerson(QWidget* parent = nullptr);
    ~TfmAddPerson() override;

    // The list whose names a new name must not repeat.
    void setPersonList(const numiva::PersonList* persons) { persons_ = persons; }

    // The name as typed, confirmed with OK.
    QString personName() const;

    // The date as it is stored: the field's text, in the full layout when it holds a valid date
    // (a date confirmed with a short year from inside the field included).
    QString dateText() const;

public slots:
    void FormShow();
    void edPNameChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const numiva::PersonList* persons_ = nullptr;
    std::unique_ptr<Ui::TfmAddPerson> ui_;  // the form as designed
};

extern TfmAddPerson* fmAddPerson;

}  // namespace numiva
