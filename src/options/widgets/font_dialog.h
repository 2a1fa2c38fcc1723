#pragma once
// The result view's font as an option: the font value the settings store and the dialog that
// changes it.

#include "settings_file/font_value.h"

#include <QFont>
#include <QObject>

class QWidget;

class TFontDialog : public QObject {
    Q_OBJECT
public:
    explicit TFontDialog(const QString& name, QObject* parent = nullptr);

    // Runs the font dialog; true, with Font changed, when the user confirmed it. The dialog
    // changes name, size and style; character set, colour and pitch stay.
    bool Execute(QWidget* parent);

    TFont Font;
};

// The font to show for `font`: itself when its family is installed, otherwise the system's
// fixed-pitch font with the same size and style (the default family is not found on every system),
// so wrapped and justified letters line up.
QFont DisplayFont(const TFont& font);

// The fixed-pitch font from the one the desktop theme names for fixed text: that one when it is
// fixed-pitch. A theme that names none gives its ordinary, proportional font; then the generic
// monospace family serves, or failing that any installed fixed-pitch family.
QFont FixedPitchFont(const QFont& themeFixedFont);
