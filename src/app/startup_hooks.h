#pragma once
// Hooks for scripts, switched on by environment variables:
//   QUILLMIX_STARTUP_TRACE=1      prints "quillmix-shown <ms since the epoch>" on standard error once
//                                 the main window has been shown for the first time;
//   QUILLMIX_SCREENSHOT=file.png  saves a picture of the main window once it is shown, then closes
//                                 it as the forced close does (nothing is saved).

class TMainForm;

void InstallStartupHooks(TMainForm& mainForm);
