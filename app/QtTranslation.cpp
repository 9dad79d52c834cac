#include "app/QtTranslation.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

static void initQtTranslationResource()
{
    Q_INIT_RESOURCE(numiva_qt_translations);
}

namespace numiva {

bool installQtTranslation(QCoreApplication& app)
{
    static const bool registered = (initQtTranslationResource(), true);
    Q_UNUSED(registered);
    static QPointer<QTranslator> installed;
    if (installed)
        return true;
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral(":/translations/qtbase_ru.qm"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

}  // namespace numiva
