#pragma once
// Qt's own file dialog, keeping nothing between runs on any platform. QFileDialog reads its state
// (last folder, history, view) from Qt's native settings when it is made and writes it back when it
// goes; keepNoSettings sends the native format nowhere where it is a file (Linux), and a
// NativeSettingsShield keeps the registry out of reach where it is the registry (Windows). The
// shield is a base made before and destroyed after QFileDialog, raised only while QFileDialog
// itself is made and destroyed.

#include "system/NoSettings.h"

#include <QFileDialog>
#include <QString>

class QWidget;

namespace numiva {

namespace detail {

struct ShieldedFromNativeSettings {
    ShieldedFromNativeSettings()
    {
        keepNoSettings();
        shield.raise();
    }
    NativeSettingsShield shield;
};

}  // namespace detail

class QuietFileDialog : private detail::ShieldedFromNativeSettings, public QFileDialog {
public:
    QuietFileDialog(QWidget* parent, const QString& caption);
    ~QuietFileDialog() override;
};

}  // namespace numiva
