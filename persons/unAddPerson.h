#pragma once
// The dialog that adds a person: a name and a birth date. OK is enabled only for a name that is not
// empty and not yet in the list (letter case ignored) and a date that converts.

#include "ui_unAddPerson.h"

#include <QDialog>

namespace numiva {

class PersonList;

class TfmAddPerson : public QDialog, public Ui::TfmAddPerson {
    Q_OBJECT
public:
    explicit TfmAddPerson(QWidget* parent = nullptr);

    // The list whose names a new name must not repeat.
    void setPersonList(const numiva::PersonList* persons) { persons_ = persons; }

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
};

extern TfmAddPerson* fmAddPerson;

}  // namespace numiva
