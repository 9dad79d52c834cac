#include "dialogs/SaveFileDialog.h"

#include "dialogs/MessageBox.h"
#include "system/SafeFileWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace numiva {

SaveFileDialog::SaveFileDialog(QWidget* parent, const QString& caption) : QuietFileDialog(parent, caption) {}

QString SaveFileDialog::typedText() const
{
    const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return edit ? edit->text() : QString();
}

void SaveFileDialog::setTypedText(const QString& text)
{
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        edit->setText(text);
}

QString SaveFileDialog::chosenFile() const
{
    return chosen_.isEmpty() ? selectedFiles().value(0) : chosen_;
}

void SaveFileDialog::accept()
{
    // Blanks around the name are not part of it (they would hide the extension that chooses the
    // format), and a name wholly in double quotes, as Windows users type it, is the name inside.
    QString typed = typedText().trimmed();
    if (typed.size() >= 2 && typed.startsWith(u'"') && typed.endsWith(u'"')
        && !QStringView(typed).mid(1, typed.size() - 2).contains(u'"'))
        typed = typed.mid(1, typed.size() - 2).trimmed();
    if (typed != typedText())
        setTypedText(typed);
    // A name that stands for a device as typed (/dev/null; NUL or CON on Windows) is refused by that
    // name, before the default suffix would make it another name ("/dev/null.csv").
    if (!typed.isEmpty() && typed != QLatin1String("..")) {
        const QString asTyped = QDir::isAbsolutePath(typed) ? typed : directory().absoluteFilePath(typed);
        if (!QFileInfo(asTyped).isDir()) {
            if (const QString problem = notARegularFileText(asTyped); !problem.isEmpty()) {
                MessageBox::showError(this, problem);
                return;
            }
        }
    }
    QString file;
    if (typed.contains(u'"')) {
        // QFileDialog reads "a" "b" as two names; a save dialog takes one name, exactly as typed.
        file = QDir::isAbsolutePath(typed) ? typed : directory().absoluteFilePath(typed);
        if (!defaultSuffix().isEmpty() && !QFileInfo(file).isDir() && !QFileInfo(file).fileName().contains(u'.'))
            file += u'.' + defaultSuffix();
    } else {
        file = selectedFiles().value(0);
    }
    if (file.isEmpty() || typed == QLatin1String("..")) {
        QFileDialog::accept();  // Qt's own moves (".." goes one folder up)
        return;
    }
    const QFileInfo info(file);
    if (info.isDir()) {
        setDirectory(info.absoluteFilePath());
        setTypedText(QString());
        return;
    }
    QString problem = missingFolderText(file);
    if (problem.isEmpty())
        problem = notARegularFileText(file);
    if (!problem.isEmpty()) {
        MessageBox::showError(this, problem);
        return;
    }
    if (info.exists() && !testOption(DontConfirmOverwrite)
        && MessageBox::question(this,
                                windowTitle(),
                                QStringLiteral("Файл \"%1\" уже существует.\nЗаменить его?").arg(info.fileName()), QMessageBox::No)
               != QMessageBox::Yes)
        return;
    chosen_ = info.absoluteFilePath();
    emit fileSelected(chosen_);
    QDialog::accept();
}

}  // namespace numiva
