#include "app/unStartUp.h"

#include "app/AppResources.h"
#include "app/QtTranslation.h"
#include "app/RegisteredOwnerLabels.h"
#include "app/unAbout.h"
#include "app/unMain.h"
#include "dialogs/MessageBox.h"
#include "persons/unAddPerson.h"
#include "system/FontSetup.h"
#include "system/RegisteredOwner.h"
#include "system/TtvAPIThing.h"
#include "ui_unStartUp.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <exception>

namespace numiva {

TfmStartUp::TfmStartUp(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    numiva::initAppResources();
    ui_ = std::make_unique<Ui::TfmStartUp>();
    ui_->setupUi(this);
    setFixedSize(377, 265);
    tvApi = new TtvAPIThing(this);
    tvApi->setObjectName(QStringLiteral("tvApi"));

    QFont labelFont(QStringLiteral("Tahoma"));
    labelFont.setPixelSize(11);
    for (QLabel* l : {ui_->lbRegUser, ui_->lbRegCompany, ui_->lbProductID, ui_->Label2})
        l->setFont(labelFont);
    QFont heading = labelFont;
    heading.setUnderline(true);
    ui_->Label2->setFont(heading);
    QFont small(QStringLiteral("Tahoma"));
    small.setPixelSize(9);
    ui_->Label1->setFont(small);
    QPalette grey = ui_->Label1->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    ui_->Label1->setPalette(grey);
    QPalette silver = ui_->Shape1->palette();
    silver.setColor(QPalette::WindowText, QColor(192, 192, 192));
    ui_->Shape1->setPalette(silver);
    QPalette black = ui_->Shape2->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    ui_->Shape2->setPalette(black);
}

void TfmStartUp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TfmStartUp::FormShow()
{
    if (showRegisteredOwner(this, ui_->lbRegUser, ui_->lbRegCompany))
        ui_->lbProductID->setText(tvApi->computerName());
}


namespace {

// Qt draws a window only once the window system has shown it. Until then, process what the splash
// needs (show, expose, paint), never the user's input, for at most two seconds.
void drawNow(QWidget& splash)
{
    QElapsedTimer waited;
    waited.start();
    QWindow* window = splash.windowHandle();
    while (window && !window->isExposed() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    splash.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

int runNumiva(QApplication& app, const StartupOptions& options)
{
    app.setProperty("helpFile", QStringLiteral("numiva.chm"));
    installFontSubstitutes();
    MessageBox::setApplicationTitle(QStringLiteral("Numiva"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/numiva-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/numiva-32.png"), QSize(32, 32));
    QApplication::setWindowIcon(icon);
    QApplication::setKeyboardInputInterval(500);

    auto* splash = new TfmStartUp;
    if (QScreen* screen = splash->screen())
        splash->move(screen->availableGeometry().center() - splash->rect().center());
    splash->show();
    splash->raise();
    drawNow(*splash);

    // What the splash does not need comes after its first frame: Qt's own Russian texts are for
    // the dialogs and menus of the forms made now.
    installQtTranslation(app);
    fmMain = new TfmMain;
    fmAbout = new TfmAbout(fmMain);
    fmAddPerson = new TfmAddPerson(fmMain);
    fmAddPerson->setPersonList(&fmMain->persons());

    if (options.afterFormsCreated)
        options.afterFormsCreated();
    QThread::msleep(static_cast<unsigned long>(options.pauseMs));
    delete splash;

    fmMain->setAttribute(Qt::WA_DeleteOnClose, false);
    fmMain->show();
    if (options.beforeEventLoop)
        options.beforeEventLoop();
    const int result = app.exec();
    delete fmMain;  // the dialogs go with it
    fmMain = nullptr;
    fmAbout = nullptr;
    fmAddPerson = nullptr;
    return result;
}

TfmStartUp::~TfmStartUp() = default;

}  // namespace numiva
