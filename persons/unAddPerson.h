#pragma once
// The dialog that adds a person: a name and a birth date. OK is enabled only for a name that is not
// empty and not yet in the list (letter case ignored) and a date that converts. The same dialog
// changes a person («Изменение персоны»): it opens with the person's name and date, and the
// person's own name counts as free.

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

    // The next runs add a person: caption «Добавление персоны», empty fields (the default).
    void prepareAdd();
    // The next runs change the entry at index: caption «Изменение персоны», its name and date.
    void prepareEdit(int index, const QString& name, const QString& dateText);
    bool isEditing() const { return editedIndex_ >= 0; }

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
    int editedIndex_ = -1;
    QString editedName_;
    QString editedDate_;
    std::unique_ptr<Ui::TfmAddPerson> ui_;  // the form as designed
};

extern TfmAddPerson* fmAddPerson;

}  // namespace numiva
