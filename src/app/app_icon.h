#pragma once
// The program's own icon (drawn by tools/make_app_icon.py) and the name it is installed under.

#include <QIcon>

// The name of the installed icon and desktop entry (share/icons/hicolor/<size>/apps/<name>.png,
// share/applications/<name>.desktop).
inline constexpr char kDesktopEntryName[] = "com.corvalen.Quillmix";

// Every size of the icon that ships with the program, for the windows, the tray and the About box.
QIcon ApplicationIcon();
