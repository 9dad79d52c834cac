/*
 * Builds and runs the About dialog. The constructor styles the designed form, fills the legal
 * notice and the credits, and sets up the three links; each showing then reads the version, owner
 * and computer name afresh. While shown, the dialog filters the application's key presses and
 * feeds the printable characters typed into its controls into the shared KeyBuffer. Typing the key
 * phrase there shows the credits panel. Close, Escape and the close box first hide a visible
 * credits panel, and they close the dialog only when it is hidden.
 */
#include "app/unAbout.h"

#include "app/AppResources.h"
#include "app/RegisteredOwnerLabels.h"
#include "dialogs/AccessibleText.h"
#include "dialogs/MessageBox.h"
#include "system/RegisteredOwner.h"
#include "system/TtvAPIThing.h"
#include "ui_unAbout.h"
#include "widgets/DialogPlacement.h"
#include "widgets/FocusRing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QScrollBar>

#include <exception>

namespace numiva {

// Starts null; the main window's About command does nothing while it is null.
TfmAbout* fmAbout = nullptr;
QString KeyBuffer;

namespace {

// Matched against the end of KeyBuffer without regard to case; it is 13 characters long, counting
// the question mark.
const QString kKeyPhrase = QStringLiteral("CREDITSROLLS?");
// Checked after the match, so the buffer is emptied when its 2005th character is added, and that
// character can still complete the phrase.
constexpr int kKeyBufferLimit = 2004;  // the buffer is cleared once it passes this length, as designed

// Joined with line breaks into the notice text; the 50-underscore lines serve as rules between its
// blocks.
const QStringList kLegalNotice = {
    QStringLiteral("Данный программный продукт защищён законом"),
    QStringLiteral("об авторском праве и международными"),
    QStringLiteral("соглашениями. Незаконное копирование или"),
    QStringLiteral("распространение этого продукта или любой"),
    QStringLiteral("его части преследуется в уголовном порядке."),
    QStringLiteral("Все права на программу принадлежат"),
    QStringLiteral("компании \"Velvarin\"."),
    QString(50, QLatin1Char('_')),
    QString(),
    QStringLiteral("Контактная информация компании \"Velvarin\":"),
    QString(),
    QStringLiteral("Почтовый адрес: 000000, г. Примерск,"),
    QStringLiteral("ул. Образцовая, д. 1, офис 10."),
    QString(),
    QStringLiteral("Телефон/факс: +7 (000) 000-00-00"),
    QString(),
    QStringLiteral("Сайт: www.velvarin.example"),
    QString(50, QLatin1Char('_')),
    QString(),
    QStringLiteral("© 2026 Velvarin. Все права защищены."),
    QString(),
    QString(),
};

// Each link lies on the blank run of its sentence, the run held open wide enough for the link.
void placeOnBlankRun(numiva::SentenceLabel* label, TASLink* link)
{
    // Example: a 120-pixel link asks for a run of at least 126 pixels and sits 3 pixels into it,
    // leaving 3 pixels before the full stop.
    const int gap = 3;
    label->setMinimumRunWidth(link->width() + 2 * gap);
    // Only the width follows the new hint, so the label grows to hold the widened run while its
    // designed height stays.
    label->resize(label->sizeHint().width(), label->height());
    // runLeft is in the label's own coordinates, so the label's position is added to get the
    // link's position beside it.
    link->move(label->x() + label->runLeft() + gap, label->y() + label->contentsRect().top());
}

}  // namespace

TfmAbout::TfmAbout(QWidget* parent) : QDialog(parent)
{
    // The pictures are registered before setupUi, which loads the form's pictures.
    numiva::initAppResources();
    ui_ = std::make_unique<Ui::TfmAbout>();
    ui_->setupUi(this);
    setFixedDialogFrame(this);
    setFixedSize(382, 317);
    tvApi = new TtvAPIThing(this);
    tvApi->setObjectName(QStringLiteral("tvApi"));

    QPalette framePalette = ui_->Shape1->palette();
    framePalette.setColor(QPalette::WindowText, palette().color(QPalette::Mid));
    ui_->Shape1->setPalette(framePalette);

    // Pixel sizes keep the name at 18 and the small texts at 9 pixels, whatever the screen's dots
    // per inch.
    QFont nameFont(QStringLiteral("Arial Cyr"));
    nameFont.setPixelSize(18);
    nameFont.setBold(true);
    ui_->Label1->setFont(nameFont);
    QFont small(QStringLiteral("Tahoma"));
    small.setPixelSize(9);
    ui_->lbVer->setFont(small);
    ui_->LegalCopyrightsAndRemarks->setFont(small);
    for (QLabel* l : {ui_->Label3, ui_->Label4, ui_->Label7})
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The strip behind Label5 takes the dark shade, darkened further, and its label the
    // highlighted-text colour; raise keeps the label above the strip.
    ui_->RzBackground2->setStartColor(palette().color(QPalette::Dark).darker(150));
    QPalette stripText = ui_->Label5->palette();
    stripText.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    ui_->Label5->setPalette(stripText);
    ui_->Label5->raise();

    QPalette notePalette = ui_->LegalCopyrightsAndRemarks->palette();
    // The notice is drawn on the button colour instead of the palette's base colour.
    notePalette.setColor(QPalette::Base, palette().color(QPalette::Button));
    ui_->LegalCopyrightsAndRemarks->setPalette(notePalette);
    ui_->LegalCopyrightsAndRemarks->setPlainText(kLegalNotice.join(QLatin1Char('\n')));

    struct LinkSetup {
        TASLink* link;
        const char* caption;
        TURLType type;
        const char* hint;
    };
    QFont linkFont(QStringLiteral("Tahoma"));
    linkFont.setPixelSize(11);
    for (const LinkSetup& s : {LinkSetup{ui_->ASLink1, "team@numiva.example", TURLType::utMailto,
                                         "Отправить письмо автору программы"},
                               LinkSetup{ui_->ASLink2, "mail@velvarin.example", TURLType::utMailto,
                                         "Отправить письмо фирме"},
                               LinkSetup{ui_->ASLink3, "www.velvarin.example", TURLType::utHttp,
                                         "Посетить сайт фирмы"}}) {
        // All three links share one look; only the target, its kind, the tooltip and the caption
        // differ.
        s.link->setShadowSize(0);
        s.link->setShowAccelChar(false);
        s.link->setTransparent(true);
        s.link->setFont(linkFont);
        s.link->setFontColor(numiva::clHotLight);
        s.link->setLinkColor(numiva::clHotLight);
        s.link->setUrlType(s.type);
        s.link->setToolTip(QString::fromUtf8(s.hint));
        s.link->setCaption(QString::fromUtf8(s.caption));
        s.link->raise();
        // A screen reader says what the link does and where it leads.
        setAccessibleText(s.link, QString::fromUtf8(s.hint) + QStringLiteral(": ") + QString::fromUtf8(s.caption));
    }
    // Placed with the sizes the links have at construction; showEvent places them again once their
    // fonts and sizes are final.
    placeLinks();

    showFocusCues(this);
    FocusRing::attach(ui_->LegalCopyrightsAndRemarks);
    setAccessibleText(ui_->SP, QStringLiteral("Титры"));

    ui_->SP->setInterval(40);
    // The panel holds its lines from here on; FormKeyPress is the only place that shows and
    // activates it.
    ui_->SP->setLines(creditLines());
    ui_->SP->raise();

    connect(ui_->btClose, &QPushButton::clicked, this, &TfmAbout::btCloseClick);
    // When the credits stop on their own, SPStopPlay hides the panel.
    connect(ui_->SP, &numiva::CreditsPanel::stopped, this, &TfmAbout::SPStopPlay);
    ui_->btClose->setFocus();
}

void TfmAbout::placeLinks()
{
    placeOnBlankRun(ui_->Label3, ui_->ASLink1);
    placeOnBlankRun(ui_->Label4, ui_->ASLink2);
    placeOnBlankRun(ui_->Label7, ui_->ASLink3);
}

QStringList TfmAbout::creditLines()
{
    const QString team = QStringLiteral("Команда Numiva");
    QStringList lines;
    // Each section adds its heading, one blank line, its names and then blanksAfter blank lines,
    // so one name with two blanks after it takes 5 lines.
    auto section = [&lines](const QString& heading, const QStringList& names, int blanksAfter) {
        lines << heading << QString() << names;
        for (int i = 0; i < blanksAfter; ++i)
            lines << QString();
    };
    section(QStringLiteral("ПРОГРАММИРОВАНИЕ"), {team}, 2);
    section(QStringLiteral("ДИЗАЙН"), {team}, 2);
    section(QStringLiteral("ИДЕЯ ПРОЕКТА"), {team, QStringLiteral("Друзья проекта"), QStringLiteral("Первые пользователи")},
            2);
    section(QStringLiteral("РУКОВОДИТЕЛЬ ПРОЕКТА"), {team}, 2);
    section(QStringLiteral("ТЕСТИРОВАНИЕ"), {team, QStringLiteral("Бета-тестеры"), QStringLiteral("Служба качества")},
            2);
    section(QStringLiteral("ОТДЕЛЬНОЕ СПАСИБО"),
            {QStringLiteral("Всем, кто помогал и поддерживал в трудную"),
             QStringLiteral("минуту, давал советы и делал замечания.")},
            1);
    // The six sections take 5, 5, 7, 5, 7 and 5 lines, 34 in all.
    return lines;
}

// Example: dwFileVersionMS 0x00020003 and dwFileVersionLS 0x00040005 give "Версия 2.3 (Сборка 5)
// "; the high half of dwFileVersionLS is dropped.
QString TfmAbout::versionLine(const TFileVersionData& data)
{
    // The line ends with a blank, as designed; the release number is not shown.
    return QStringLiteral("Версия %1.%2 (Сборка %3) ")
        .arg(data.dwFileVersionMS >> 16)
        .arg(data.dwFileVersionMS & 0xFFFF)
        .arg(data.dwFileVersionLS & 0xFFFF);
}

void TfmAbout::showEvent(QShowEvent* event)
{
    // Centred on its owner only at the first showing; later showings open where the dialog was
    // left.
    if (!shownBefore_) {
        shownBefore_ = true;
        centerOnOwner(this);
    }
    QDialog::showEvent(event);
    placeLinks();  // the links have their final fonts and sizes now
    // An application filter sees every event while the dialog is shown; hideEvent removes it, so
    // typing in other windows never reaches KeyBuffer.
    qApp->installEventFilter(this);
    ui_->btClose->setFocus();
    // Runs on every showing, so the version, the owner and the computer name are read again each
    // time.
    FormShow();
}

void TfmAbout::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

void TfmAbout::FormShow()
{
    TFileVersionData data;
    tvApi->GetFileVersion(QCoreApplication::applicationFilePath(), data);
    ui_->lbVer->setText(versionLine(data));
    // On a failed read the error box has already been shown, and the computer name and the
    // notice's scroll position stay as they were.
    if (!showRegisteredOwner(this, ui_->lbRegUser, ui_->lbRegCompany))
        return;
    // The product ID line shows the computer name that tvApi reports.
    ui_->lbProductID->setText(tvApi->computerName());
    QScrollBar* bar = ui_->LegalCopyrightsAndRemarks->verticalScrollBar();
    // Six page-up steps move the notice's view back toward its start; a view already at the top
    // stays there.
    for (int i = 0; i < 6; ++i)
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
}

// Only key presses aimed at the focused widget inside this visible dialog count. The event is
// always passed on to QDialog::eventFilter and never consumed, so the control still gets the key.
bool TfmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // The dialog sees every character typed into it before the focused control does.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget() && isVisible()
        && isAncestorOf(static_cast<QWidget*>(watched))) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            break;  // taken by the buttons and the focus chain
        // Backspace adds a character that the phrase does not contain, so after a slip the whole
        // phrase must be typed again.
        case Qt::Key_Backspace:
            FormKeyPress(QChar(8));
            break;
        default:
            // Shortcuts and the keys that edit or move (Delete, arrows) are no characters typed.
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                break;
            // text() may carry more than one character; only printable ones enter the buffer, so a
            // lone Shift or a function key adds nothing.
            for (const QChar ch : key->text())
                if (ch.isPrint())
                    FormKeyPress(ch);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfmAbout::FormKeyPress(QChar key)
{
    // The buffer is global, so characters typed during earlier showings count toward the phrase.
    KeyBuffer += key;
    // The same as size >= 13: only once the buffer is as long as the phrase is its tail compared.
    if (KeyBuffer.size() > kKeyPhrase.size() - 1) {
        const QLocale locale = QLocale::system();
        // Both sides are upper-cased with the system locale, so the phrase typed in lower case
        // matches too.
        if (locale.toUpper(KeyBuffer.right(kKeyPhrase.size())) == locale.toUpper(kKeyPhrase)) {
            ui_->SP->show();
            ui_->SP->raise();
            // show and raise put the panel over the rest of the form before it is activated.
            ui_->SP->setActive(true);
        }
    }
    if (KeyBuffer.size() > kKeyBufferLimit)
        KeyBuffer.clear();
}

void TfmAbout::SPStopPlay()
{
    ui_->SP->hide();
}

void TfmAbout::btCloseClick()
{
    // A visible credits panel is closed first, so the first Close press ends the credits and a
    // second one closes the dialog.
    if (ui_->SP->isVisible()) {
        ui_->SP->hide();
        return;
    }
    // done(Rejected) is called directly, not reject(), which here leads back to this method.
    done(QDialog::Rejected);
}

bool TfmAbout::FormCloseQuery()
{
    // The close box follows the Close button's rule: a visible credits panel is hidden and the
    // close is refused.
    if (!ui_->SP->isVisible())
        return true;
    ui_->SP->hide();
    return false;
}

void TfmAbout::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Routing QDialog's reject through btCloseClick makes Escape hide running credits before it closes
// the dialog.
void TfmAbout::reject()
{
    btCloseClick();  // Escape is the Close button's key
}

// Defined here, where Ui::TfmAbout is a complete type, so that the unique_ptr can delete it.
TfmAbout::~TfmAbout() = default;

}  // namespace numiva
