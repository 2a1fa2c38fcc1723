#!/usr/bin/env python3
"""Checks that every file under src/ includes only from its own folder and the folders below it.

Usage: include_layers.py <src folder>. Prints one line per offending #include and exits 1 when
there is any. Qt-free folders may include no Qt header; a folder missing from the table below is
an error too, so a new folder is placed in the layering when it is made. The app folder is the top
layer: nothing in a library below it includes from it. A window that only shows state kept
elsewhere (WINDOWS) declares no public data member; constants are no state.
"""

import pathlib
import re
import sys

# Each folder and the folders directly below it; what lies below those may be included as well.
# It follows the libraries' DEPS in src/CMakeLists.txt.
BELOW = {
    "platform": [],
    "support": ["platform"],
    "configtree": ["support"],
    "letter_engine": ["configtree"],
    "settings_file": ["support"],
    "options": ["letter_engine", "settings_file"],
    "composer": ["options"],
    "update": ["support"],
    "support/widgets": ["support"],
    "app": ["support/widgets"],
    "configtree/widgets": ["configtree", "support/widgets"],
    "settings_file/widgets": ["settings_file"],
    "options/widgets": ["options", "support/widgets"],
    "update/widgets": ["update", "support/widgets"],
    "composer/widgets": ["composer", "options/widgets", "settings_file/widgets",
                         "configtree/widgets", "update/widgets"],
    "program": ["app", "composer/widgets"],
}

# The program itself: main() and what knows the main window, outside the library of its folder.
PROGRAM_FILES = {"app/main.cpp", "app/startup_hooks.cpp", "app/startup_hooks.h"}

# Folders whose code may use Qt.
QT_FOLDERS = {"app", "program"} | {folder for folder in BELOW if folder.endswith("/widgets")}

# The top layer: only the program itself stands on it.
TOP = "app"

# Windows that show the session and keep none of its state: header -> class.
WINDOWS = {"composer/widgets/main_form.h": "TMainForm"}

# Headers the build writes (cmake/*.in), open to every folder.
GENERATED = {"quillmix_version.h", "quillmix_install_dirs.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
QT_HEADER = re.compile(r"^Qt|^Q[A-Z]")


def allowed(folder):
    """The folder itself and every folder below it."""
    seen, todo = set(), [folder]
    while todo:
        current = todo.pop()
        if current not in seen:
            seen.add(current)
            todo.extend(BELOW[current])
    return seen


def layer_of(relative):
    """The table entry of a file, given as its path below src/."""
    if relative in PROGRAM_FILES:
        return "program"
    return str(pathlib.PurePosixPath(relative).parent)


ACCESS = re.compile(r"\b(public|protected|private)\s*:(?!:)")
NOT_DATA = re.compile(r"^(using|friend|typedef|enum|class|struct|static\s+constexpr|static\s+const|Q_OBJECT)\b")


def without_comments(text):
    """The text with comments gone and string literals emptied (a "//" in an address is no comment)."""
    return re.sub(r'"(?:\\.|[^"\\\n])*"|//[^\n]*|/\*.*?\*/',
                  lambda match: '""' if match.group(0).startswith('"') else " ", text, flags=re.S)


def top_level_statements(body):
    """The class body with every braced block (a function body, a nested class) ended as a statement."""
    kept, depth = [], 0
    for char in body:
        if char == "{":
            depth += 1
            if depth == 1:
                kept.append(";")
        elif char == "}":
            depth -= 1
        elif depth == 0:
            kept.append(char)
    return "".join(kept)


def without_template_arguments(text):
    while True:
        stripped = re.sub(r"<[^<>]*>", "", text)
        if stripped == text:
            return text
        text = stripped


def public_data_members(text, class_name):
    """The names of the data members declared public in the class."""
    text = without_comments(text)
    start = re.search(r"\bclass\s+" + class_name + r"\b[^;{]*\{", text)
    if not start:
        return []
    depth, end = 1, start.end()
    while depth and end < len(text):
        depth += {"{": 1, "}": -1}.get(text[end], 0)
        end += 1
    members, access = [], "private"
    for piece in re.split(r"(\b(?:public|protected|private)\s*:(?!:))", top_level_statements(text[start.end():end - 1])):
        label = ACCESS.fullmatch(piece.strip())
        if label:
            access = label.group(1)
            continue
        if access != "public":
            continue
        for statement in piece.split(";"):
            statement = " ".join(without_template_arguments(statement).split())
            if not statement or "(" in statement or NOT_DATA.match(statement):
                continue
            members.append(re.findall(r"\w+", statement.split("=")[0])[-1])
    return members


def violations(src):
    src = pathlib.Path(src)
    found = []
    for header, class_name in WINDOWS.items():
        path = src / header
        if path.exists():
            for name in public_data_members(path.read_text(encoding="utf-8", errors="replace"), class_name):
                found.append(f"{header}: {class_name} has a public data member '{name}'")
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src).as_posix()
        layer = layer_of(relative)
        if layer not in BELOW:
            found.append(f"{relative}: folder '{layer}' has no place in the layer table")
            continue
        permitted = allowed(layer)
        for kind, name in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if kind == "<":
                if QT_HEADER.match(name) and layer not in QT_FOLDERS:
                    found.append(f"{relative}: includes Qt <{name}> in a Qt-free folder")
                continue
            if name in GENERATED:
                continue
            target = layer_of(name)
            if target == ".":
                found.append(f'{relative}: includes "{name}" without its folder')
            elif target not in permitted or (target == TOP and layer not in (TOP, "program")):
                found.append(f'{relative}: includes "{name}" from {target}, not below {layer}')
    return found


def main():
    found = violations(sys.argv[1])
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
