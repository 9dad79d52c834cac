#pragma once
// The About box: product name, version of the running executable, mail and web links, the legal
// notice and who may use this copy. Typing the key phrase while it is open rolls the credits.

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TfmAbout;
}

namespace numiva {

class TtvAPIThing;
struct TFileVersionData;

class TfmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfmAbout(QWidget* parent = nullptr);
    ~TfmAbout() override;

    TtvAPIThing* tvApi = nullptr;

    // "Версия <major>.<minor> (Сборка <build>) " from a file's version record.
    static QString versionLine(const TFileVersionData& data);

    // The 34 lines of the credits.
    static QStringList creditLines();

public slots:
    void FormShow();
    void FormKeyPress(QChar key);
    void SPStopPlay();
    void btCloseClick();
    bool FormCloseQuery();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeLinks();
    bool shownBefore_ = false;
    std::unique_ptr<Ui::TfmAbout> ui_;  // the form as designed
};

extern TfmAbout* fmAbout;

// The characters typed while the About box was open, kept across showings.
extern QString KeyBuffer;

}  // namespace numiva
