"""What the soak does to the program: random actions chosen from the windows on screen, and the
code that carries out an action (the same code replays a logged action).

An action is a dict that the event log stores as one JSON line, for example
  {"do": "click", "on": "main window", "at": [120, 300], "button": 1}
Coordinates are relative to the target window's client area, so a replay finds the same spot
even when the window opens elsewhere."""

import os

# Areas of each window where random pointer events go, as (name, x0, y0, x1, y1, weight);
# negative coordinates count from the right or bottom edge. The layouts are the program's
# defaults; after the user moves a splitter the areas are a little off, which is fine.
AREAS = {
    "main window": [
        ("tree", 5, 45, 255, -45, 6), ("tree buttons", 6, 45, 60, 400, 4), ("tree list", 20, 22, 250, 36, 1),
        ("comments", 265, 20, -15, 95, 1), ("item editor", 265, 100, 435, 225, 4),
        ("variable sets", 460, 104, -15, 116, 1), ("variable grid", 455, 126, -15, 222, 4),
        ("result", 265, 235, -15, -55, 2), ("formatting", 270, -40, 370, -28, 1),
        ("copy button", -195, -40, -90, -28, 1), ("close button", -75, -40, -8, -28, 0.1),
        ("menu bar", 5, 0, 120, 16, 1), ("splitters", 257, 90, 263, 400, 0.5), ("anywhere", 0, 0, -1, -1, 2),
    ],
    "designer": [
        ("toolbar", 15, 14, 250, 30, 3), ("tree", 9, 42, 258, 414, 6), ("tree buttons", 10, 42, 60, 414, 3),
        ("caption", 300, 45, 690, 62, 2), ("checked", 270, 74, 330, 88, 1), ("image index", 640, 74, 700, 88, 1),
        ("text", 274, 126, 690, 352, 4), ("text lines", 274, 128, 500, 170, 2), ("comments", 11, 443, 695, 490, 2), ("buttons", 470, 505, 700, 525, 1.5),
        ("anywhere", 0, 0, -1, -1, 1),
    ],
    "options": [
        ("update check box", 12, 14, 24, 26, 1), ("wrap position", 150, 70, 225, 82, 1.5),
        ("indent box", 403, 97, 415, 109, 1), ("font button", 340, 164, 405, 178, 1.5),
        ("colour combo", 380, 192, 408, 206, 4), ("explanation", 30, 283, 200, 297, 1),
        ("date format", 30, 311, 410, 325, 1.5), ("user data folder", 30, 380, 380, 394, 1.5),
        ("browse button", 398, 381, 410, 395, 3), ("ok button", 355, 440, 420, 456, 1), ("anywhere", 0, 0, -1, -1, 1),
    ],
    "palette": [("swatches", 8, 8, 245, 140, 5), ("other colours", 90, 152, 190, 166, 3), ("anywhere", 0, 0, -1, -1, 1)],
    "colour dialog": [("buttons", -200, -40, -5, -8, 1), ("anywhere", 0, 0, -1, -1, 3)],
    "font dialog": [("buttons", -200, -40, -5, -8, 1), ("anywhere", 0, 0, -1, -1, 3)],
    "spelling options": [("buttons", -200, -40, -5, -8, 1), ("anywhere", 0, 0, -1, -1, 3)],
    "spelling dialog": [("anywhere", 0, 0, -1, -1, 1)],
}
TEXT_AREAS = {
    "main window": ["item editor", "variable grid", "item editor", "comments", "result"],
    "designer": ["text", "caption", "comments", "text"],
    "options": ["wrap position", "date format", "user data folder"],
}
# Where the tree's rows are, for double-clicks that cross the border between two rows.
TREES = {"main window": "tree", "designer": "tree"}
# The enabled items of each menu, first to last (a disabled item is skipped by the arrow keys).
MENUS = {
    "File": ["New Blank Configuration Tree", "Save Configuration Tree As", "Save Variable Settings As",
             "Delete Configuration Tree", "Delete Settings Tree", "Export Tree to XML", "Explore userdata",
             "Print Text", "Exit"],
    "Edit": ["Edit Configuration Tree", "Preferences"],
    "Help": ["Contents", "Check for Updates", "Visit Forum", "About"],
}

KEYS = (list("abcdefghijklmnopqrstuvwxyz0123456789") +
        ["space", "Return", "Escape", "Tab", "BackSpace", "Delete", "Insert", "Home", "End", "Prior", "Next",
         "Up", "Down", "Left", "Right", "Menu", "percent", "comma", "period", "minus", "plus", "F2", "F1",
         "F3", "F5", "F10", "F12"])
MODIFIERS = ["", "", "", "ctrl+", "shift+", "alt+", "ctrl+shift+", "ctrl+alt+", "alt+shift+"]
# Chords worth sending more often: paste, copy, undo, check, edit, designer shortcuts.
FAVOURITE_CHORDS = ["ctrl+v", "shift+Insert", "ctrl+c", "ctrl+x", "ctrl+z", "ctrl+a", "ctrl+space", "space",
                    "F2", "Delete", "Insert", "shift+Insert", "ctrl+Insert", "ctrl+Up", "ctrl+Down", "ctrl+o",
                    "ctrl+s", "Return", "Escape", "shift+F10", "Menu", "alt+F4"]
WORDS = ["Dear", "%Name%", "%Company%", "%NEW%", "%CUSTOMDATE%", "%DATE%", "teh", "recieve", "letter", "Ümlaut",
         "café", "€uro", "%", "%%", "  ", "{", "}", "[U]", "<b>", "\"quoted\"", "100%", "x" * 40, "Ann Lee",
         "naïve", "🙂", "\t", "line\nbreak", "%A%B%"]


def resolve_area(area, width, height):
    name, x0, y0, x1, y1, _ = area
    fix = lambda v, size: v if v >= 0 else size + v
    return name, fix(x0, width), fix(y0, height), max(fix(x0, width), fix(x1, width)), max(fix(y0, height), fix(y1, height))


class Chooser:
    """Draws random actions for the windows on screen."""

    def __init__(self, rng, sandbox):
        self.rng = rng
        self.sandbox = sandbox

    def point(self, kind, window, area_name=None):
        width, height = window.geometry[2], window.geometry[3]
        areas = AREAS.get(kind, [("anywhere", 0, 0, -1, -1, 1)])
        if area_name:
            chosen = next((a for a in areas if a[0] == area_name), areas[-1])
        else:
            chosen = self.rng.choices(areas, weights=[a[5] for a in areas])[0]
        name, x0, y0, x1, y1 = resolve_area(chosen, width, height)
        x = self.rng.randint(min(x0, width - 1), min(x1, width - 1))
        y = self.rng.randint(min(y0, height - 1), min(y1, height - 1))
        return name, [max(0, x), max(0, y)]

    def text(self):
        words = [self.rng.choice(WORDS) for _ in range(self.rng.randint(1, 5))]
        return " ".join(words)

    def chord(self):
        if self.rng.random() < 0.35:
            return self.rng.choice(FAVOURITE_CHORDS)
        chord = self.rng.choice(MODIFIERS) + self.rng.choice(KEYS)
        # Keys the X server or a session would take for themselves.
        if chord in ("ctrl+alt+BackSpace", "ctrl+alt+Delete"):
            return "ctrl+Delete"
        return chord

    def for_open_window(self, window):
        """A random action on the main window or an open dialog."""
        kind = window.kind
        r = self.rng
        choices = [("click", 30), ("double click", 6), ("double click across rows", 8 if kind in TREES else 0),
                   ("right click", 6), ("middle click", 2), ("wheel", 3), ("drag", 5), ("key", 20),
                   ("type", 10 if kind in TEXT_AREAS else 2), ("grid edit", 4 if kind == "main window" else 0),
                   ("menu", 6 if kind == "main window" else 0),
                   ("close box", 0.15 if kind == "main window" else 1.2), ("alt+F4", 0.1),
                   ("minimize", 2.5 if kind == "main window" else 0), ("maximize", 0.3 if kind == "main window" else 0)]
        if kind == "palette":
            choices = [("click", 10), ("key", 2), ("right click", 1)]
        what = r.choices([c[0] for c in choices], weights=[c[1] for c in choices])[0]
        if what in ("click", "right click", "middle click", "double click"):
            area, at = self.point(kind, window)
            button = {"click": 1, "double click": 1, "right click": 3, "middle click": 2}[what]
            return {"do": "click", "on": kind, "at": at, "button": button, "count": 2 if what == "double click" else 1,
                    "area": area}
        if what == "double click across rows":
            # Both clicks stay within Qt's double-click distance (5 pixels), so they make one
            # double-click that starts on one row (or an expand button) and ends on the next.
            area, at = self.point(kind, window, r.choice([TREES[kind], "tree buttons"]))
            if area == "tree buttons":  # from the expand button onto the node's image
                second = [at[0] + r.randint(2, 5), at[1] + r.randint(-1, 1)]
            else:
                second = [at[0] + r.randint(-2, 2), at[1] + r.choice([-1, 1]) * r.randint(1, 5)]
            return {"do": "double click across", "on": kind, "at": at, "to": second, "area": area}
        if what == "wheel":
            area, at = self.point(kind, window)
            return {"do": "click", "on": kind, "at": at, "button": r.choice([4, 5]), "count": r.randint(1, 4), "area": area}
        if what == "drag":
            area, start = self.point(kind, window)
            _, end = self.point(kind, window, area if r.random() < 0.6 else None)
            return {"do": "drag", "on": kind, "at": start, "to": end, "button": r.choice([1, 1, 1, 3]),
                    "modifier": r.choice(["", "", "", "ctrl", "shift"]), "area": area}
        if what == "key":
            return {"do": "key", "on": kind, "keys": self.chord()}
        if what == "type":
            area, at = self.point(kind, window, r.choice(TEXT_AREAS.get(kind, ["anywhere"])))
            return {"do": "type", "on": kind, "at": at, "text": self.text(), "area": area}
        if what == "grid edit":
            _, at = self.point(kind, window, "variable grid")
            return {"do": "grid edit", "on": kind, "at": at, "text": self.text(),
                    "finish": r.choice(["Return", "Return", "Tab", "Escape", "Up", "Down"])}
        if what == "menu":
            menu = r.choice(sorted(MENUS))
            return {"do": "menu", "on": kind, "menu": menu, "item": r.randrange(len(MENUS[menu]))}
        if what in ("close box", "minimize", "maximize"):
            return {"do": "title button", "on": kind, "button": what}
        return {"do": "key", "on": kind, "keys": "alt+F4"}

    def for_popup(self, window):
        r = self.rng
        roll = r.random()
        if roll < 0.2:
            return {"do": "key", "on": "popup", "keys": "Escape"}
        if roll < 0.65:
            return {"do": "popup item", "on": "popup", "down": r.randint(0, 8)}
        width, height = window.geometry[2], window.geometry[3]
        return {"do": "click", "on": "popup", "at": [r.randrange(max(1, width)), r.randrange(max(1, height))],
                "button": 1, "count": 1, "area": "popup"}

    def for_tray(self):
        roll = self.rng.random()
        if roll < 0.45:
            return {"do": "click", "on": "tray icon", "at": [12, 12], "button": 1, "count": 2, "area": "tray icon"}
        if roll < 0.9:
            return {"do": "click", "on": "tray icon", "at": [12, 12], "button": 3, "count": 1, "area": "tray icon"}
        return {"do": "click", "on": "tray icon", "at": [12, 12], "button": 1, "count": 1, "area": "tray icon"}

    def for_answer(self, window, attempts):
        """Answers a message box or dialog: every answer a user could give, drawn at random."""
        if window.kind == "update result":
            keys = ["Return", "space", "Tab space", "Escape"]
        else:
            keys = ["Return", "Escape", "space", "Tab Return", "y", "n", "c", "Tab space", "alt+F4", "close box"]
        if attempts >= 6:
            keys = ["Return", "space", "Escape", "alt+F4"]
        answer = self.rng.choice(keys)
        if answer == "close box":
            return {"do": "title button", "on": window.kind, "button": "close box"}
        return {"do": "answer", "on": window.kind, "keys": answer}

    def for_file_dialog(self, window, attempts):
        """Cancels a file dialog, or types a name inside the throw-away folder and confirms it."""
        prog = self.sandbox.prog
        if window.kind.startswith("unknown") or attempts >= 3 or self.rng.random() < 0.4:
            return {"do": "answer", "on": window.kind, "keys": self.rng.choice(["Escape", "Escape", "alt+F4"])}
        name = self.rng.choice(["soak-a", "soak-b", "Business Letter", "new", "x y"])
        if window.kind == "save tree dialog":
            path = os.path.join(prog, "userdata", "trees", name + self.rng.choice(["", ".dat"]))
        elif window.kind == "save variables dialog":
            path = os.path.join(prog, "userdata", "vars", name + self.rng.choice(["", ".dat"]))
        elif window.kind == "XML export dialog":
            path = os.path.join(prog, "userdata", "trees", name + self.rng.choice(["", ".xml"]))
        elif window.kind == "folder browser":
            path = os.path.join(prog, self.rng.choice(["alt-data", "alt-empty", "userdata", "missing"]))
        else:  # the designer's item files
            path = os.path.join(prog, "items-" + self.rng.choice(["a", "b"]) + self.rng.choice(["", ".cti"]))
        return {"do": "file name", "on": window.kind, "path": os.path.relpath(path, prog)}


class Performer:
    """Carries out an action with real X input. Pointer events go only where the X server says the
    target window is on top; keys only while the target window has the input focus."""

    def __init__(self, desktop, screen):
        self.desktop = desktop
        self.screen = screen  # finds windows by kind, answers "who is at this point"

    def run(self, action, sandbox):
        """True when the action was sent; False when its target was not there (a replay may differ)."""
        do = action["do"]
        window = self.screen.find(action["on"])
        if window is None:
            return False
        x0, y0 = window.geometry[0], window.geometry[1]
        at = lambda p: (x0 + p[0], y0 + p[1])
        dt = self.desktop.xdotool
        if do == "click":
            x, y = at(action["at"])
            if not self.screen.owns_point(window, x, y):
                return False
            button = action["button"]
            count = action.get("count", 1)
            if button == 1 and count == 2:
                self.double_click(window, (x, y), (x, y))
            else:  # a single click, or the wheel, which opens no window
                dt("mousemove", x, y, *(["mousedown", button, "mouseup", button] * count))
        elif do == "double click across":
            (x, y), (x2, y2) = at(action["at"]), at(action["to"])
            if not (self.screen.owns_point(window, x, y) and self.screen.owns_point(window, x2, y2)):
                return False
            self.double_click(window, (x, y), (x2, y2))
        elif do == "drag":
            (x, y), (x2, y2) = at(action["at"]), at(action["to"])
            if not (self.screen.owns_point(window, x, y) and self.screen.owns_point(window, x2, y2)):
                return False
            modifier = action.get("modifier", "")
            steps = []
            for i in range(1, 6):
                steps += ["mousemove", x + (x2 - x) * i // 5, y + (y2 - y) * i // 5, "sleep", 0.03]
            down = ["keydown", modifier] if modifier else []
            up = ["keyup", modifier] if modifier else []
            dt(*down, "mousemove", x, y, "mousedown", action["button"], *steps, "mouseup", action["button"], *up)
        elif do == "key":
            if window.access in ("main", "open") and not self.screen.has_focus(window):
                return False
            dt("key", "--delay", 30, action["keys"])
        elif do in ("type", "grid edit"):
            # Click into the field (a grid cell opens its editor on a double-click), then type,
            # unless the click opened a window.
            x, y = at(action["at"])
            if not self.screen.owns_point(window, x, y):
                return False
            if do == "type":
                dt("mousemove", x, y, "mousedown", 1, "mouseup", 1)
            else:
                self.double_click(window, (x, y), (x, y))
            if self.screen.settled_on(window):
                dt("type", "--delay", 15, action["text"])
                if "finish" in action:
                    dt("key", action["finish"])
        elif do == "menu":
            if not self.screen.has_focus(window):
                return False
            dt("key", "alt+" + action["menu"][0].lower())
            if not self.screen.settled_on(window, popup_allowed=True):
                return True
            dt("key", "--delay", 30, *(["Down"] * action["item"]), "Return")
        elif do == "popup item":
            dt("key", "--delay", 30, *(["Down"] * action["down"]), "Return")
        elif do == "title button":
            frame = window.frame
            if frame is None:
                return False
            offset = {"close box": 18, "maximize": 42, "minimize": 64}[action["button"]]
            x, y = frame[0] + frame[2] - offset, frame[1] + 14
            if not self.screen.owns_point(window, x, y, frame_ok=True):
                return False
            dt("mousemove", x, y, "mousedown", 1, "mouseup", 1)
        elif do == "answer":
            self.screen.activate(window)
            dt("key", "--delay", 40, *action["keys"].split())
        elif do == "file name":
            self.screen.activate(window)
            path = os.path.join(sandbox.prog, action["path"])
            if window.kind != "folder browser":
                dt("key", "alt+n")  # the "File name" field
            dt("key", "ctrl+a")
            dt("type", "--delay", 10, path)
            dt("key", "Return")
        else:
            raise ValueError("unknown action %r" % do)
        return True

    def double_click(self, window, first, second):
        """Two clicks within Qt's double-click time. The second one is sent only when the first
        opened no window, so it never lands in a dialog that the first click opened."""
        self.desktop.xdotool("mousemove", first[0], first[1], "mousedown", 1, "mouseup", 1)
        if self.screen.quiet_after_click(window, *second):
            self.desktop.xdotool("mousemove", second[0], second[1], "mousedown", 1, "mouseup", 1)
