"""Finds the message boxes under src/ that are no TMessageBox, which shows its text as plain text:
a QMessageBox made directly (a variable, `new QMessageBox`) or one of its static functions such as
QMessageBox::warning, which take text that looks like markup as markup. plain_text_boxes_test.py
runs it over the program's sources."""

import re

from source_files import source_files

# Where TMessageBox itself is made.
HOME = {"support/widgets/message_box.h", "support/widgets/message_box.cpp"}

DIRECT = re.compile(
    r"\bQMessageBox::(?:information|warning|critical|question|about)\s*\("
    r"|\bnew\s+QMessageBox\b"
    r"|\bQMessageBox\s+\w+\s*[({]"
)


def violations(src):
    found = []
    for relative, text in source_files(src):
        if relative in HOME:
            continue
        for match in DIRECT.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            found.append(f"{relative}:{line}: {match.group(0).strip()} shows markup; use TMessageBox")
    return found

