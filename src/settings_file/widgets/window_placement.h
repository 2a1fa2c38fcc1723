#pragma once
// A top-level window's placement as the settings store it.

#include "settings_file/settings_prop_saver.h"

class QWidget;

// The window's normal rectangle and state; `iconic` writes the minimized show command.
TrsFormPlacement ReadWindowPlacement(const QWidget& window, bool iconic);

// The window follows its normal rectangle through the window manager's maximizes (once a window,
// before it is shown). Without it, the toolkit takes the window manager's first steps towards the
// maximized rectangle for the normal one, and ReadWindowPlacement stores those. A window shown
// maximized, whose normal rectangle the window manager never saw, takes that rectangle itself when
// the window manager un-maximizes it and leaves it at the maximized size.
void FollowNormalRect(QWidget& window);

// Restores the normal rectangle (with `keepPosition` only its size: the window places itself when
// shown), fitted into the work area of its screen (window_geometry.h), and the maximized or normal
// state. A minimized state restores as normal: the placement is applied while the window is being
// shown, and minimizing it there would undo that showing.
void ApplyWindowPlacement(QWidget& window, const TrsFormPlacement& placement, bool keepPosition);
