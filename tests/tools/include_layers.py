#!/usr/bin/env python3
"""Checks that every file under src/ includes only from its own folder and the folders below it.

Usage: include_layers.py <src folder>. Prints one line per offending #include and exits 1 when
there is any. The layering is the build's own: each quillmix_library() in the CMakeLists.txt files
under src/ is a folder, its DEPS the folders directly below it, and only a library declared QT may
include Qt. A program (add_executable) made of files in a library's folder is a layer of its own,
below nothing but its link libraries. A folder that no library names is an error too, so a new
folder is placed in the layering when it is made.
"""

import pathlib
import re
import sys

from source_files import source_files

# Headers the build writes (cmake/*.in), open to every folder.
# Classes whose state is changed only through their named operations, never written from outside:
# the session and the window that shows it. Header -> class.
STATE_KEEPERS = {"composer/composer_session.h": "TComposerSession", "composer/widgets/main_form.h": "TMainForm"}

GENERATED = {"quillmix_version.h", "quillmix_install_dirs.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
QT_HEADER = re.compile(r"^Qt|^Q[A-Z]")
CMAKE_COMMENT = re.compile(r"#.*")
CMAKE_CALL = re.compile(r"\b(quillmix_library|add_executable|target_link_libraries)\s*\(([^)]*)\)")
LIBRARY_KEYWORDS = {"DIR", "QT", "EXCLUDE", "DEPS"}


class Layers:
    """Which folder may include which, and where Qt may be used, as the build declares it."""

    def __init__(self):
        self.below = {}  # layer -> the layers directly below it
        self.qt_free = set()  # layers that may include no Qt header
        self.program_files = {}  # path below src/ -> the program (layer) it belongs to

    def allowed(self, layer):
        """The layer itself and every layer below it."""
        seen, todo = set(), [layer]
        while todo:
            current = todo.pop()
            if current not in seen:
                seen.add(current)
                todo.extend(self.below.get(current, []))
        return seen

    def layer_of(self, relative):
        """The layer of a file, given as its path below src/."""
        return self.program_files.get(relative, str(pathlib.PurePosixPath(relative).parent))


def read_layers(src):
    """The layers declared by the CMakeLists.txt files under `src`."""
    src = pathlib.Path(src)
    libraries = {}  # library target -> (folder, QT?, DEPS)
    programs = {}  # executable target -> its files below src/
    links = {}  # target -> the libraries it links
    for cmake in sorted(src.rglob("CMakeLists.txt")):
        folder = cmake.parent.relative_to(src).as_posix()
        text = CMAKE_COMMENT.sub("", cmake.read_text(encoding="utf-8"))
        for command, arguments in CMAKE_CALL.findall(text):
            name, *rest = arguments.split()
            if command == "quillmix_library":
                section, parts = None, {"DIR": [], "DEPS": []}
                for word in rest:
                    if word in LIBRARY_KEYWORDS:
                        section = word
                    elif section in parts:
                        parts[section].append(word)
                libraries[name] = (parts["DIR"][0], "QT" in rest, parts["DEPS"])
            elif command == "add_executable":
                # Only files named from the folder itself; a tool built from elsewhere is no layer.
                files = [f"{folder}/{word}" for word in rest if "$" not in word and "/" not in word
                         and word != "EXCLUDE_FROM_ALL"]
                if files:
                    programs[name] = files
            else:
                links.setdefault(name, []).extend(rest)
    folders = {target: folder for target, (folder, _, _) in libraries.items()}
    layers = Layers()
    for folder, qt, deps in libraries.values():
        layers.below[folder] = [folders[dep] for dep in deps if dep in folders]
        if not qt:
            layers.qt_free.add(folder)
    for program, files in programs.items():
        layers.below[program] = [folders[dep] for dep in links.get(program, []) if dep in folders]
        layers.program_files.update((file, program) for file in files)
    return layers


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


def violations(src, layers=None):
    """Every wrong #include under `src`, measured against `layers` (by default src's own)."""
    layers = layers or read_layers(src)
    found = []
    for header, class_name in STATE_KEEPERS.items():
        path = pathlib.Path(src, header)
        if path.exists():
            for name in public_data_members(path.read_text(encoding="utf-8", errors="replace"), class_name):
                found.append(f"{header}: {class_name} has a public data member '{name}'")
    for relative, text in source_files(src):
        layer = layers.layer_of(relative)
        if layer not in layers.below:
            found.append(f"{relative}: folder '{layer}' has no place in the layer table")
            continue
        permitted = layers.allowed(layer)
        for kind, name in INCLUDE.findall(text):
            if kind == "<":
                if QT_HEADER.match(name) and layer in layers.qt_free:
                    found.append(f"{relative}: includes Qt <{name}> in a Qt-free folder")
                continue
            if name in GENERATED:
                continue
            target = layers.layer_of(name)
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
