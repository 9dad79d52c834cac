#pragma once

#include <QList>
#include <QPair>
#include <QStringList>

namespace numiva {

// The forms name Windows fonts (Tahoma, MS Sans Serif, Arial Cyr), and Windows names its dialog
// font "MS Shell Dlg". Where one is missing, the faces of fontSubstitutes() stand in for it, the
// first one present first. The system's own font
// aliases (systemFontAliases) are made known to Qt as well, so that a face the system names by an
// alias (Wine's menu font "MS Shell Dlg") is not replaced by an unrelated default.
void installFontSubstitutes();

// The stand-ins, best first. Linux: the narrow DejaVu Sans Condensed keeps the designed widths best,
// plain DejaVu Sans is the fallback. Windows: Tahoma itself (a system without MS Sans Serif or the
// old "Arial Cyr" name still has it), then Arial, then DejaVu where Wine finds it.
QStringList fontSubstitutes();

// Alias and real face pairs the system resolves by itself but Qt's font list does not hold. Windows:
// the FontSubstitutes registry key ("MS Shell Dlg" = "Tahoma", "Arial Cyr,204" = "Arial,204"),
// character-set suffixes dropped. Elsewhere none (fontconfig resolves aliases for Qt).
QList<QPair<QString, QString>> systemFontAliases();

}  // namespace numiva
