#pragma once
// Hooks for scripts, switched on by environment variables:
//   QUILLMIX_STARTUP_TRACE=1      prints "quillmix-shown <ms since the epoch>" on standard error once
//                                 the main window has been shown for the first time;
//   QUILLMIX_SCREENSHOT=file.png  saves a picture of the main window once it is shown, then closes
//                                 it as the forced close does (nothing is saved);
//   QUILLMIX_FOCUS_TRACE=1        prints "quillmix-focus <window> <control>" on standard error each
//                                 time a control takes the keyboard focus, each named as the code
//                                 names it (a control's unnamed part by the control it belongs to).

class TMainForm;

void InstallStartupHooks(TMainForm& mainForm);
