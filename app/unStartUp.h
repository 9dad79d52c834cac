#pragma once
// The splash screen shown while the program starts: who may use this copy and on which computer.

#include "ui_unStartUp.h"

#include <QApplication>
#include <QWidget>

#include <functional>

namespace numiva {

class TtvAPIThing;

class TfmStartUp : public QWidget, public Ui::TfmStartUp {
    Q_OBJECT
public:
    explicit TfmStartUp(QWidget* parent = nullptr);

    TtvAPIThing* tvApi = nullptr;

public slots:
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
};


struct StartupOptions {
    int pauseMs = 1000;                      // how long the splash stays once everything is created
    std::function<void()> afterFormsCreated; // runs before the pause, the splash still up (tests)
    std::function<void()> beforeEventLoop;   // runs just before the event loop starts (tests)
};

// The program: splash, the three forms created once, the pause, then the event loop.
int runNumiva(QApplication& app, const StartupOptions& options = {});

}  // namespace numiva
