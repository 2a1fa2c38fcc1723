"""Finds the message boxes under src/ that are no TMessageBox, which shows its text as plain text:
a QMessageBox made directly (a variable, `new QMessageBox`) or one of its static functions such as
QMessageBox::warning, which take text that looks like markup as markup. plain_text_boxes_test.py
runs it over the program's sources."""

import pathlib
import re

# Where TMessageBox itself is made.
HOME = {"support/widgets/message_box.h", "support/widgets/message_box.cpp"}

DIRECT = re.compile(
    r"\bQMessageBox::(?:information|warning|critical|question|about)\s*\("
    r"|\bnew\s+QMessageBox\b"
    r"|\bQMessageBox\s+\w+\s*[({]"
)


def violations(src):
    src = pathlib.Path(src)
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src).as_posix()
        if relative in HOME:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for match in DIRECT.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            found.append(f"{relative}:{line}: {match.group(0).strip()} shows markup; use TMessageBox")
    return found

