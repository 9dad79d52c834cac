#include "dialogs/SaveDialog.h"

#include "dialogs/MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace numiva {

namespace {

// QFileDialog keeps its folder history, last folder and view in Qt's own settings file
// (~/.config/QtProject.conf), read when a dialog is made and written when it goes. This program
// keeps nothing between runs, so those settings go to the null device: nothing is read, nothing
// is written, and no folder is made for them (with HOME unset that would be /.config).
void keepNoDialogSettings()
{
    static const bool done = [] {
#ifdef Q_OS_UNIX
        const QString nowhere = QStringLiteral("/dev/null");
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, nowhere);
            QSettings::setPath(format, QSettings::SystemScope, nowhere);
        }
#endif
        return true;
    }();
    (void)done;
}

QString replacedSuffix(const QString& fileName, const QString& suffix)
{
    if (fileName.isEmpty() || suffix.isEmpty())
        return fileName;
    const QFileInfo info(fileName);
    const QString own = info.fileName();
    const qsizetype dot = own.lastIndexOf(u'.');
    const QString base = dot > 0 ? own.left(dot) : own;
    return QDir(info.path()).filePath(base + u'.' + suffix);
}

}  // namespace


// --- SaveDialog --------------------------------------------------------------------------------

SaveDialog::SaveDialog(QWidget* parent, const QString& title, const QStringList& nameFilters,
                       const QStringList& defaultSuffixes)
    : parent_(parent), title_(title), nameFilters_(nameFilters), defaultSuffixes_(defaultSuffixes)
{
}

int SaveDialog::validFilter(int index) const
{
    return index >= 0 && index < nameFilters_.size() ? index : 0;
}

QString SaveDialog::defaultSuffixForFilter(int filterIndex) const
{
    return defaultSuffixes_.value(filterIndex);
}

QString SaveDialog::missingFolderText(const QString& fileName)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    const QString text = QStringLiteral("Папка \"%1\" не существует. Проверьте правильность пути.")
                             .arg(QDir::toNativeSeparators(folder));
    if (fileName.isEmpty())
        return text;
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? QString() : text;
    return errno == ENOENT || errno == ENOTDIR ? text : QString();  // other reasons: saving tells
#else
    return QFileInfo(folder).isDir() ? QString() : text;
#endif
}

QString SaveDialog::notARegularFileText(const QString& fileName)
{
    if (fileName.isEmpty())
        return QString();
    QString kind;
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return QString();
    if (S_ISDIR(st.st_mode))
        kind = QStringLiteral("папка");
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        kind = QStringLiteral("устройство");
    else if (S_ISFIFO(st.st_mode))
        kind = QStringLiteral("именованный канал");
    else if (S_ISSOCK(st.st_mode))
        kind = QStringLiteral("сокет");
    else
        kind = QStringLiteral("особый файл");
#else
    const QFileInfo info(fileName);
    if (!info.exists() || info.isFile())
        return QString();
    kind = info.isDir() ? QStringLiteral("папка") : QStringLiteral("особый файл");
#endif
    return QStringLiteral("Под именем \"%1\" находится не обычный файл, а %2. Сохранить в него нельзя; выберите другое имя.")
        .arg(QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()), kind);
}

std::unique_ptr<SaveFileDialog> SaveDialog::createDialog() const
{
    return createDialog(fileName_, filterIndex_);
}

std::unique_ptr<SaveFileDialog> SaveDialog::createDialog(const QString& offeredName, int offeredFilter) const
{
    keepNoDialogSettings();
    auto dialog = std::make_unique<SaveFileDialog>(parent_, title_);
    // Qt's own dialog everywhere: the checks above run in it, and a desktop's dialog would add the
    // file to the recent documents.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->setOption(QFileDialog::ReadOnly, false);
    dialog->setSizeGripEnabled(true);
    dialog->setNameFilters(nameFilters_);
    const int filter = validFilter(offeredFilter);
    if (!nameFilters_.isEmpty())
        dialog->selectNameFilter(nameFilters_.at(filter));
    dialog->setDefaultSuffix(defaultSuffixForFilter(filter));
    if (!offeredName.isEmpty()) {
        const QFileInfo offered(offeredName);
        dialog->setDirectory(offered.absolutePath());
        dialog->setTypedText(offered.fileName());
    }
    SaveFileDialog* raw = dialog.get();
    const QStringList filters = nameFilters_;
    const QStringList suffixes = defaultSuffixes_;
    QObject::connect(raw, &QFileDialog::filterSelected, raw, [raw, filters, suffixes](const QString& chosen) {
        raw->setDefaultSuffix(suffixes.value(static_cast<int>(filters.indexOf(chosen))));
    });
    return dialog;
}

bool SaveDialog::execute()
{
    return run(fileName_, filterIndex_);
}

bool SaveDialog::execute(int offeredFilter)
{
    const int filter = validFilter(offeredFilter);
    return run(replacedSuffix(fileName_, defaultSuffixForFilter(filter)), filter);
}

bool SaveDialog::run(const QString& offeredName, int offeredFilter)
{
    Shown shown;
    shown.initialFileName = offeredName;
    shown.initialFilter = offeredFilter;

    // A refused name (its folder missing, a device, a folder) is asked for again.
    QString offered = offeredName;
    int filter = offeredFilter;
    for (;;) {
        SaveDialogAnswer answer;
        if (const auto given = takeAnswer()) {
            answer = *given;
        } else if (!testMode()) {
            const std::unique_ptr<SaveFileDialog> dialog = createDialog(offered, filter);
            if (dialog->exec() == QDialog::Accepted && !dialog->chosenFile().isEmpty()) {
                answer.accepted = true;
                answer.fileName = dialog->chosenFile();
                answer.filter = static_cast<int>(nameFilters_.indexOf(dialog->selectedNameFilter()));
            }
        }
        if (answer.accepted) {
            QString problem = missingFolderText(answer.fileName);
            if (problem.isEmpty())
                problem = notARegularFileText(answer.fileName);
            if (!problem.isEmpty()) {
                MessageBox::showError(parent_, problem);
                offered = answer.fileName;
                filter = validFilter(answer.filter);
                continue;
            }
            fileName_ = answer.fileName;
            filterIndex_ = validFilter(answer.filter);
            shown.accepted = true;
            shown.fileName = fileName_;
            shown.filter = filterIndex_;
        }
        break;
    }
    record(shown);
    return shown.accepted;
}

void SaveDialog::setNextAnswer(const QString& fileName, int filterIndex)
{
    Seam::setNextAnswer({true, fileName, filterIndex});
}

void SaveDialog::setNextCancel()
{
    Seam::setNextAnswer({false, QString(), 0});
}

}  // namespace numiva
