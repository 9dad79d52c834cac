/*
 * Installs Qt's Russian catalogue from the embedded resources, plus a small translator for the
 * kinds of file-dialog entries; both are owned by the application object. The resource is
 * registered once per process. The default locale is set on every call. The translators are
 * installed only when no translator from an earlier call still exists.
 */
#include "app/QtTranslation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

static void initQtTranslationResource()
{
    Q_INIT_RESOURCE(numiva_qt_translations);
}

namespace numiva {

namespace {

// Texts Qt asks for under names its Russian catalogue does not have yet: the kinds of entries in
// the file dialog ("Folder" comes from the icon provider, whose catalogue section is missing).
class QtTextsSupplement : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        // An empty string means no translation here, so Qt goes on to the catalogue installed
        // before this one, which it consults after this later-installed translator.
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        if (qstrcmp(sourceText, "Folder") == 0)
            return QStringLiteral("Папка");
        if (qstrcmp(sourceText, "Drive") == 0)
            return QStringLiteral("Диск");
        if (qstrcmp(sourceText, "Alias") == 0 || qstrcmp(sourceText, "Shortcut") == 0)
            return QStringLiteral("Ярлык");
        if (qstrcmp(sourceText, "Unknown") == 0)
            return QStringLiteral("Неизвестно");
        return QString();
    }

    // Holds no loaded catalogue and answers from code, so it always reports itself as not empty.
    bool isEmpty() const override { return false; }
};

}  // namespace

bool installQtTranslation(QCoreApplication& app)
{
    static const bool registered = (initQtTranslationResource(), true);
    Q_UNUSED(registered);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The QPointer turns null once the application object deletes the translator, and a later call
    // then installs both translators again.
    static QPointer<QTranslator> installed;
    if (installed)
        return true;
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral(":/translations/qtbase_ru.qm"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    QCoreApplication::installTranslator(new QtTextsSupplement(&app));
    installed = translator;
    return true;
}

}  // namespace numiva
