"""The program's windows as the X server sees them, what each one is, and the wait until the
program has handled the events sent to it.

Random input may reach only windows on the OPEN list below: the main window and the dialogs in
which any click or key is harmless. Every other window of the program, including every file
dialog and any window this table does not know, gets only deliberate answers (keys typed by the
driver), so no random event ever reaches a file dialog's file list."""

import time
from dataclasses import dataclass

HANG_SECONDS = 20  # an event loop that answers no ping for this long hangs
CLOSE_SECONDS = 8.0  # once its windows are gone or its settings saved, the program ends

# Window kinds by title. Titles are the program's own captions (and Qt's for its standard dialogs).
OPEN_TITLES = {
    "Quillmix - Tree Configuration": "designer",
    "Quillmix - Options": "options",
    "Select Color": "colour dialog",
    "Select Font": "font dialog",
    "Spell Checking Options": "spelling options",
    "Spelling": "spelling dialog",  # and its "check is complete" box, which has the same title
}
# Message boxes and other dialogs that are answered, never clicked at random.
ANSWER_TITLES = {
    "Confirmation Request": "save or delete question",
    "Confirm": "create subfolders question",
    "Quillmix": "message box",  # the program's warnings and errors
    "Warning": "designer warning",
    "Information": "designer information",
    "About Quillmix": "about box",
}
ANSWER_TITLE_PREFIXES = {
    "Update Check": "update result",
}
# Dialogs that choose a file or folder: answered only by typing a name inside the throw-away folder.
FILE_TITLE_PREFIXES = {
    "Save Current Configuration Tree": "save tree dialog",
    "Save Current Variable Settings": "save variables dialog",
    "Export Current Tree as XML File": "XML export dialog",
    "Browse For Folder": "folder browser",
    "Open": "item file open dialog",
    "Save As": "item file save dialog",
}

TYPE_NAMES = ("KDE_OVERRIDE", "NORMAL", "DIALOG", "UTILITY", "POPUP_MENU", "DROPDOWN_MENU", "COMBO", "TOOLTIP", "MENU", "DND",
              "SPLASH", "TOOLBAR", "NOTIFICATION")


@dataclass
class Window:
    id: int
    title: str
    types: list
    transient_for: int
    override: bool
    mapped: bool
    geometry: tuple  # x, y, width, height of the client area, root coordinates
    frame: tuple = None  # the window manager's frame around it, when it has one
    top: int = 0  # the child of the root window that holds it (its frame, or itself)
    in_tray: bool = False
    kind: str = ""
    access: str = ""  # "main", "open", "answer", "file", "popup", "tray" or "ignore"


def classify(window, main_id):
    title = window.title or ""
    if window.in_tray:
        return "tray icon", "tray"
    if "KDE_OVERRIDE" in window.types and "UTILITY" not in window.types and not window.transient_for:
        return "tray icon", "ignore"  # not in the notification area at the moment
    if window.id == main_id:
        return "main window", "main"
    if window.override or any(t in window.types for t in ("POPUP_MENU", "DROPDOWN_MENU", "COMBO", "MENU")):
        if "TOOLTIP" in window.types:
            return "tooltip", "ignore"
        if "COMBO" in window.types:
            return "drop-down list", "popup"
        if "DROPDOWN_MENU" in window.types:
            return "menu bar menu", "popup"
        return "popup menu", "popup"
    if "TOOLTIP" in window.types:
        return "tooltip", "ignore"
    if "UTILITY" in window.types and "DIALOG" not in window.types:
        # The colour combo's palette: a frameless tool window without a caption of its own.
        return "palette", "open"
    if title in OPEN_TITLES:
        return OPEN_TITLES[title], "open"
    if title in ANSWER_TITLES:
        return ANSWER_TITLES[title], "answer"
    for prefix, kind in ANSWER_TITLE_PREFIXES.items():
        if title.startswith(prefix):
            return kind, "answer"
    for prefix, kind in FILE_TITLE_PREFIXES.items():
        if title.startswith(prefix):
            return kind, "file"
    return "unknown window %r" % title, "file"


class WindowList:
    """Reads the windows that belong to one process (by _NET_WM_PID)."""

    def __init__(self, x, pid):
        self.x = x
        self.pid = pid
        self.main_id = None
        self._type_names = {}

    def _types(self, window):
        if not self._type_names:
            for name in TYPE_NAMES:
                atom = "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE" if name == "KDE_OVERRIDE" else "_NET_WM_WINDOW_TYPE_" + name
                self._type_names[self.x.atom(atom)] = name
        return [self._type_names.get(a, "?") for a in self.x.cardinals(window, "_NET_WM_WINDOW_TYPE")]

    def read(self):
        """Mapped windows of the process, topmost last, plus the main window even when hidden."""
        found = []
        self._walk(self.x.root, None, 0, False, found, 0)
        if self.main_id is None:
            for window in found:
                if window.title == "Quillmix" and "NORMAL" in window.types and not window.transient_for \
                        and not window.in_tray:
                    self.main_id = window.id
                    break
        for window in found:
            window.kind, window.access = classify(window, self.main_id)
        return found

    def _walk(self, parent, frame, top, in_tray, found, depth):
        for child in self.x.children(parent):
            pid = self.x.cardinals(child, "_NET_WM_PID")
            if pid and pid[0] == self.pid:
                found.append(self._describe(child, frame, top or child, in_tray))
                continue
            if depth > 6:
                continue
            attributes = self.x.attributes(child)
            if attributes is None or attributes[0] != 2:
                continue
            title = self.x.title(child) if depth <= 2 else None
            child_frame = self.x.geometry(child) if depth == 0 else frame
            self._walk(child, child_frame, top or child, in_tray or title == "TaskBar", found, depth + 1)

    def _describe(self, window, frame, top, in_tray):
        attributes = self.x.attributes(window) or (0, False)
        transient = self.x.cardinals(window, "WM_TRANSIENT_FOR")
        return Window(id=window, title=self.x.title(window) or "", types=self._types(window),
                      transient_for=transient[0] if transient else 0, override=attributes[1],
                      mapped=attributes[0] == 2, geometry=self.x.geometry(window) or (0, 0, 0, 0),
                      frame=frame, top=top, in_tray=in_tray)


class Failure(Exception):
    """A run found a fault; the message says which."""


class Hang(Failure):
    """The program's event loop stopped answering."""


class Screen:
    """The program's windows on the private display, read afresh after each event."""

    def __init__(self, desktop, process):
        self.process = process
        self.desktop = desktop
        self.x = desktop.x
        self.list = WindowList(self.x, process.pid)
        self.windows = []
        self.known = set()

    def refresh(self):
        self.windows = self.list.read()
        # A dialog that was just created may still wait for the window manager to map it: wait
        # for it rather than send the next random event where it is about to appear.
        deadline = time.monotonic() + 1.5
        while True:
            pending = [w for w in self.windows if not w.mapped and w.id not in self.known
                       and w.access not in ("main", "open", "ignore")]
            if not pending or time.monotonic() > deadline:
                break
            time.sleep(0.05)
            self.windows = self.list.read()
        self.known.update(w.id for w in self.windows)
        return self.windows

    def mapped(self):
        return [w for w in self.windows if w.mapped]

    def find(self, kind):
        matching = [w for w in self.mapped() if (w.access == "popup" if kind == "popup" else w.kind == kind)]
        return matching[-1] if matching else None

    def owns_point(self, window, x, y, frame_ok=False):
        gx, gy, gw, gh = window.geometry
        if not frame_ok and not (gx <= x < gx + gw and gy <= y < gy + gh):
            return False
        if not (0 <= x < self.x.width and 0 <= y < self.x.height):
            return False
        return self.x.top_level_at(x, y) == window.top

    def has_focus(self, window):
        return self.x.focus() == window.id

    def settled_on(self, window, popup_allowed=False):
        """After an event: true when `window` still has the focus (or a popup of the program is
        open, where allowed) and no dialog that is answered by the driver has appeared."""
        self.sync()
        self.refresh()
        if any(w.access in ("file", "answer") for w in self.mapped()):
            return False
        if popup_allowed and any(w.access == "popup" for w in self.mapped()):
            return True
        return self.has_focus(window)

    def quiet_after_click(self, window, x, y):
        """Right after a click: true when the program has handled it, opened no window, and
        `window` is still on top at (x, y). Quick enough for the second click of a double-click."""
        known = {w.id for w in self.windows}
        shown = {w.id for w in self.windows if w.mapped}
        self.sync(rounds=2)
        time.sleep(0.03)  # the window manager maps a new dialog a moment after the program asks
        now = self.list.read()
        if any((w.id not in known or (w.mapped and w.id not in shown)) and w.access != "ignore" for w in now):
            self.windows = now
            return False
        return self.owns_point(window, x, y)

    def activate(self, window):
        if not self.has_focus(window):
            self.desktop.xdotool("windowactivate", window.id)
            time.sleep(0.1)

    def ping_target(self):
        if self.list.main_id:
            return self.list.main_id
        return next((w.id for w in self.windows), None)

    def sync(self, rounds=3):
        """Waits until the program's event loop has handled every event sent so far."""
        started = time.monotonic()
        answered = 0
        while answered < rounds:
            if self.process.poll() is not None:
                return
            target = self.ping_target()
            if target is None:
                # Every window is gone: the program must be on its way out.
                if time.monotonic() - started > CLOSE_SECONDS:
                    raise Failure("the program closed all its windows but still runs %.0f s later" % CLOSE_SECONDS)
                time.sleep(0.1)
                self.windows = self.list.read()
                continue
            result = self.x.ping(target, 0.5)
            if result:
                answered += 1
            elif result is None:  # the window was destroyed
                if target == self.list.main_id:
                    self.list.main_id = None
                self.windows = [w for w in self.list.read() if w.id != target]
            elif time.monotonic() - started > HANG_SECONDS:
                raise Hang("the program answered no ping for %d s" % HANG_SECONDS)
