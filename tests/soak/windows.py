"""The program's windows as the X server sees them, and what each one is.

Random input may reach only windows on the OPEN list below: the main window and the dialogs in
which any click or key is harmless. Every other window of the program, including every file
dialog and any window this table does not know, gets only deliberate answers (keys typed by the
driver), so no random event ever reaches a file dialog's file list."""

from dataclasses import dataclass, field

# Window kinds by title. Titles are the program's own captions (and Qt's for its standard dialogs).
OPEN_TITLES = {
    "Quillmix - Tree Configuration": "designer",
    "Quillmix - Options": "options",
    "Select Color": "colour dialog",
    "Select Font": "font dialog",
    "Spell Checking Options": "spelling options",
}
# Message boxes and other dialogs that are answered, never clicked at random.
ANSWER_TITLES = {
    "Confirmation Request": "save or delete question",
    "Confirm": "create subfolders question",
    "Quillmix": "message box",
    "quillmix": "error box",
    "Warning": "designer warning",
    "Information": "designer information",
    "About Quillmix": "about box",
    "Print": "print dialog",
    "Spelling": "spelling dialog",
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
    access: str = ""  # "open", "answer", "file", "popup", "tray", "main"
    extra: dict = field(default_factory=dict)

    def centre(self):
        x, y, w, h = self.geometry
        return x + w // 2, y + h // 2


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
        return "popup", "popup"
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
