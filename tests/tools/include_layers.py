#!/usr/bin/env python3
"""Checks that every file under src/ includes only from its own folder and the folders below it.

Usage: include_layers.py <src folder>. Prints one line per offending #include and exits 1 when
there is any. Qt-free folders may include no Qt header; a folder missing from the table below is
an error too, so a new folder is placed in the layering when it is made.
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
    "composer": ["letter_engine", "settings_file"],
    "update": ["support"],
    "support/widgets": ["support"],
    "app": ["support/widgets"],
    "configtree/widgets": ["configtree", "support/widgets"],
    "settings_file/widgets": ["settings_file"],
    "options/widgets": ["options", "support/widgets"],
    "update/widgets": ["update", "support/widgets"],
    "composer/widgets": ["composer", "app", "options/widgets", "settings_file/widgets",
                         "configtree/widgets", "update/widgets"],
    "program": ["composer/widgets"],
}

# The program itself: main() and what knows the main window, outside the library of its folder.
PROGRAM_FILES = {"app/main.cpp", "app/startup_hooks.cpp", "app/startup_hooks.h"}

# Folders whose code may use Qt.
QT_FOLDERS = {"app", "program"} | {folder for folder in BELOW if folder.endswith("/widgets")}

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


def violations(src):
    src = pathlib.Path(src)
    found = []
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
            elif target not in permitted:
                found.append(f'{relative}: includes "{name}" from {target}, not below {layer}')
    return found


def main():
    found = violations(sys.argv[1])
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
