"""A private desktop for the soak: Xvfb on a free display, icewm with its notification area, and
real input through xdotool (XTEST, as a keyboard and mouse would give it)."""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import time

from xwire import Display

SCREEN = (1280, 1024)

# icewm runs with every key binding, menu and command switched off, so random keys and clicks can
# only reach the program under test: no terminal, no run dialog, no logout, reboot or shutdown.
# The close key (Alt+F4) stays, as it is one of the program's close paths.
_ICEWM_SETTINGS = {
    "TaskBarShowStartMenu": "0", "TaskBarShowWindowListMenu": "0", "TaskBarShowWorkspaces": "0",
    "TaskBarShowClock": "0", "TaskBarShowCPUStatus": "0", "TaskBarShowMEMStatus": "0",
    "TaskBarShowNetStatus": "0", "TaskBarShowMailboxStatus": "0", "TaskBarShowAPMStatus": "0",
    "TaskBarShowShowDesktopButton": "0", "TaskBarShowCollapseButton": "0", "TaskBarShowTray": "1",
    "TaskBarEnableSystemTray": "1", "TaskBarAtTop": "0",
    "DesktopMenuButton": "0", "DesktopWinListButton": "0", "DesktopWinMenuButton": "0",
    "UseRootButtons": "0", "GrabRootWindow": "0", "Win95Keys": "0", "ModSuperIsCtrlAlt": "0",
    "ShowProgramsMenu": "0", "ShowSettingsMenu": "0", "ShowLogoutMenu": "0", "ShowThemesMenu": "0",
    "ShowFocusModeMenu": "0", "QuickSwitch": "0", "TitleButtonsLeft": "", "TitleButtonsRight": "xmi",
    "TitleBarRollupButton": "0", "TitleBarMaximizeButton": "0", "WinMenuItems": "",
    "MouseWinTabbing": "", "MouseWinLower": "", "MouseWinRaise": "", "MouseWinSize": "", "MouseWinMove": "",
    "FocusOnMapTransient": "1", "FocusOnMapTransientActive": "1", "ConfirmLogout": "1",
    "Theme": "default/default.theme",
}


def _icewm_config(folder):
    os.makedirs(folder, exist_ok=True)
    settings = dict(_ICEWM_SETTINGS)
    try:
        with open("/usr/share/icewm/preferences", encoding="utf-8", errors="replace") as defaults:
            for line in defaults:
                match = re.match(r"#\s*([A-Za-z0-9]+)=", line)
                if not match:
                    continue
                name = match.group(1)
                if name.startswith("Key") and name != "KeyWinClose":
                    settings[name] = ""
                elif name.endswith("Command") or name.endswith("CommandFile"):
                    settings[name] = "false"
    except OSError:
        pass
    # "prefoverride" wins over the theme's own choices (title buttons, for one).
    for file_name in ("preferences", "prefoverride"):
        with open(os.path.join(folder, file_name), "w") as out:
            for name, value in sorted(settings.items()):
                out.write('%s="%s"\n' % (name, value))
    # Empty menus and key files replace the system ones (which start terminals and browsers).
    for name in ("menu", "programs", "toolbar", "keys", "winoptions", "startup", "shutdown"):
        with open(os.path.join(folder, name), "w") as out:
            out.write("")


def die_with_parent():
    """For subprocess's preexec_fn: the child is killed when the soak itself dies, however it
    dies, so no display, window manager or program outlives it."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def check_tools():
    missing = [tool for tool in ("Xvfb", "icewm", "xdotool") if shutil.which(tool) is None]
    if missing:
        raise SystemExit("soak: missing %s (scripts/setup.sh test installs them)" % ", ".join(missing))


class Desktop:
    def __init__(self, work):
        check_tools()
        self.work = work
        self.env = {k: v for k, v in os.environ.items() if not k.startswith(("DBUS_", "XDG_", "WAYLAND", "DISPLAY"))}
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp",
             "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_parent)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as reader:
            number = reader.readline().strip()
        if not number:
            self.xvfb.kill()
            raise SystemExit("soak: Xvfb did not start")
        self.display = ":" + number.decode()
        self.env["DISPLAY"] = self.display
        self._xdo = None
        self.x = Display(self.display)
        self.x.select_root_events()
        config = os.path.join(work, "icewm")
        _icewm_config(config)
        wm_env = dict(self.env, HOME=work, ICEWM_PRIVCFG=config)
        self.icewm = subprocess.Popen(["icewm", "--display", self.display], env=wm_env, cwd=work,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                      preexec_fn=die_with_parent)
        self._wait_for_tray()

    def _wait_for_tray(self):
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if self.x.selection_owner("_NET_SYSTEM_TRAY_S0"):
                return
            time.sleep(0.1)
        raise SystemExit("soak: icewm shows no notification area")

    # --- input --------------------------------------------------------------------------------
    def xdotool(self, *arguments):
        """Runs one xdotool command line and returns once the X server has carried it out.
        Pointer and key commands go through one xdotool that keeps running (a new process for
        each would take a tenth of a second, too slow for the two clicks of a double-click);
        text to type, which may hold any character, gets a process of its own."""
        words = [str(a) for a in arguments]
        if words[0] in ("type", "windowactivate"):
            subprocess.run(["xdotool", *words], env=self.env, check=False, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=60)
            return
        if self._xdo is None or self._xdo.poll() is not None:
            self._xdo = subprocess.Popen(["xdotool", "-"], env=self.env, stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1,
                                         preexec_fn=die_with_parent)
        # The location query is a round trip: when its answer is back, the input before it has
        # reached the X server.
        self._xdo.stdin.write(" ".join(words) + "\ngetmouselocation\n")
        self._xdo.stdin.flush()
        self._xdo.stdout.readline()

    def stop(self):
        if self._xdo is not None:
            self._xdo.stdin.close()
            self._xdo.wait()
        for process in (self.icewm, self.xvfb):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.x.close()
