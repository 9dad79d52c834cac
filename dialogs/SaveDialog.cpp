#include "dialogs/SaveDialog.h"

#include "dialogs/MessageBox.h"

#include <QDir>
#include <QFileInfo>

namespace numiva {

namespace {

struct Answer {
    bool accepted = false;
    QString fileName;
    int filter = 0;
};

struct State {
    bool testMode = false;
    QList<Answer> answers;
    QList<SaveDialog::Shown> history;
};

State& state()
{
    static State s;
    return s;
}

int validFilter(int index)
{
    return index >= 0 && index < SaveDialog::nameFilters().size() ? index : 0;
}

QString missingFolderText(const QString& fileName)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(fileName).absolutePath());
    return QStringLiteral("Папка \"%1\" не существует. Проверьте правильность пути.").arg(folder);
}

// The file dialog with the folder check: a name in a folder that does not exist is refused and
// the dialog stays open.
class FolderCheckingFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && !QFileInfo(files.first()).isDir() && !SaveDialog::folderExists(files.first())) {
            MessageBox::showError(this, missingFolderText(files.first()));
            return;
        }
        QFileDialog::accept();
    }
};

}  // namespace

SaveDialog::SaveDialog(QWidget* parent) : parent_(parent) {}

QString SaveDialog::title()
{
    return QStringLiteral("Сохранить как");
}

QStringList SaveDialog::nameFilters()
{
    return {QStringLiteral("Файлы RTF (*.rtf)"), QStringLiteral("Документы PDF (*.pdf)"),
            QStringLiteral("Все файлы (*.*)")};
}

QString SaveDialog::defaultSuffix()
{
    return QStringLiteral("rtf");
}

QString SaveDialog::defaultSuffixForFilter(int filterIndex)
{
    return filterIndex == 1 ? QStringLiteral("pdf") : defaultSuffix();
}

bool SaveDialog::folderExists(const QString& fileName)
{
    return !fileName.isEmpty() && QFileInfo(QFileInfo(fileName).absolutePath()).isDir();
}

std::unique_ptr<QFileDialog> SaveDialog::createDialog() const
{
    auto dialog = std::make_unique<FolderCheckingFileDialog>(parent_, title());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->setOption(QFileDialog::ReadOnly, false);
    dialog->setSizeGripEnabled(true);
    dialog->setNameFilters(nameFilters());
    dialog->selectNameFilter(nameFilters().at(filterIndex_));
    dialog->setDefaultSuffix(defaultSuffixForFilter(filterIndex_));
    if (!fileName_.isEmpty())
        dialog->selectFile(fileName_);
    QFileDialog* raw = dialog.get();
    QObject::connect(raw, &QFileDialog::filterSelected, raw, [raw](const QString& filter) {
        raw->setDefaultSuffix(defaultSuffixForFilter(static_cast<int>(nameFilters().indexOf(filter))));
    });
    return dialog;
}

bool SaveDialog::execute()
{
    State& s = state();
    Shown shown;
    shown.initialFileName = fileName_;
    shown.initialFilter = filterIndex_;

    // Offers the last confirmed name; a name in a missing folder is refused and asked for again
    // (a native dialog returns before the check can keep it open).
    QString offered = fileName_;
    for (;;) {
        Answer answer;
        if (!s.answers.isEmpty()) {
            answer = s.answers.takeFirst();
        } else if (!s.testMode) {
            SaveDialog again(parent_);
            again.fileName_ = offered;
            again.filterIndex_ = filterIndex_;
            const std::unique_ptr<QFileDialog> dialog = again.createDialog();
            if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
                answer.accepted = true;
                answer.fileName = dialog->selectedFiles().constFirst();
                answer.filter = static_cast<int>(nameFilters().indexOf(dialog->selectedNameFilter()));
            }
        }
        if (answer.accepted && !folderExists(answer.fileName)) {
            MessageBox::showError(parent_, missingFolderText(answer.fileName));
            offered = answer.fileName;
            continue;
        }
        if (answer.accepted) {
            fileName_ = answer.fileName;
            filterIndex_ = validFilter(answer.filter);
            shown.accepted = true;
            shown.fileName = fileName_;
            shown.filter = filterIndex_;
        }
        break;
    }
    s.history.append(shown);
    return shown.accepted;
}

void SaveDialog::setTestMode(bool on)
{
    state().testMode = on;
}

void SaveDialog::setNextAnswer(const QString& fileName, int filterIndex)
{
    state().answers.append({true, fileName, filterIndex});
}

void SaveDialog::setNextCancel()
{
    state().answers.append({false, QString(), 0});
}

const QList<SaveDialog::Shown>& SaveDialog::history()
{
    return state().history;
}

void SaveDialog::clearHistory()
{
    state().history.clear();
    state().answers.clear();
}

}  // namespace numiva
