"""The C++ sources under a folder, for the checks that read the program's code."""

import pathlib


def source_files(src):
    """Each .h and .cpp file below `src`, in path order, as (its path below src in POSIX form, its
    text); a byte that is no UTF-8 reads as U+FFFD."""
    src = pathlib.Path(src)
    for path in sorted(src.rglob("*")):
        if path.suffix in (".h", ".cpp"):
            yield path.relative_to(src).as_posix(), path.read_text(encoding="utf-8", errors="replace")
