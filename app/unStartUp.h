#pragma once
// The splash screen shown while the program starts: who may use this copy and on which computer.

#include <QApplication>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TfmStartUp;
}

namespace numiva {

class TtvAPIThing;

class TfmStartUp : public QWidget {
    Q_OBJECT
public:
    explicit TfmStartUp(QWidget* parent = nullptr);
    ~TfmStartUp() override;

    TtvAPIThing* tvApi = nullptr;

public slots:
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfmStartUp> ui_;  // the form as designed
};


struct StartupOptions {
    int pauseMs = 1000;                      // how long the splash stays once everything is created
    std::function<void()> afterFormsCreated; // runs before the pause, the splash still up (tests)
    std::function<void()> beforeEventLoop;   // runs just before the event loop starts (tests)
};

// The program: splash, the three forms created once, the pause, then the event loop.
int runNumiva(QApplication& app, const StartupOptions& options = {});

}  // namespace numiva
