#include "system/DisplayStart.h"

#include <QApplication>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace numiva {

namespace {

// The messages Qt gives while the application is being made: held back, shown afterwards when the
// start succeeds, dropped when it fails.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

struct StartWatch {
    QtMessageHandler previous = nullptr;
    QList<HeldMessage> held;
    QString tried;
};

StartWatch* watch = nullptr;

void printAndEnd(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg)
        printAndEnd(displayFailureText(watch->tried));  // Qt would abort next
    watch->held.append({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

QString displayFailureText(const QString& tried)
{
    if (tried.isEmpty())
        return QStringLiteral("numiva: не удалось открыть графический дисплей; запустите программу в графическом сеансе.");
    return QStringLiteral("numiva: не удалось подключиться к графическому дисплею %1; "
                          "запустите программу в графическом сеансе.")
        .arg(tried);
}

std::unique_ptr<QApplication> startGuiApplication(const std::function<std::unique_ptr<QApplication>()>& makeApplication)
{
    const DisplayChoice choice = chooseDisplay([](const char* name) { return qgetenv(name); });
    if (!choice.failure.isEmpty())
        printAndEnd(choice.failure);

    const bool setPlatform = !choice.platform.isEmpty();
    if (setPlatform)
        qputenv("QT_QPA_PLATFORM", choice.platform);
    StartWatch started;
    started.tried = choice.tried;
    watch = &started;
    started.previous = qInstallMessageHandler(holdMessage);
    std::unique_ptr<QApplication> app = makeApplication();
    qInstallMessageHandler(started.previous);
    watch = nullptr;
    // Programs started from here later (the browser, the help viewer) choose their own platform.
    if (setPlatform)
        qunsetenv("QT_QPA_PLATFORM");
    for (const HeldMessage& message : std::as_const(started.held)) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        qt_message_output(message.type, context, message.text);
    }
    return app;
}

}  // namespace numiva
