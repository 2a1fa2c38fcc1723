"""The throw-away portable folder one run of the program lives in, and the watch on its files.

Layout of a run folder (nothing outside it is given to the program):
  prog/quillmix        the program (a hard link to the sanitized build, or a copy)
  prog/ConfigDir.ini   PORTABLE=1: settings and user data stay beside the program
  prog/userdata/       the sample trees and variable sets
  prog/alt-data/       a second user-data folder with trees/ and vars/ (for the folder browser)
  prog/alt-empty/      a folder without them (the browser then offers to create them)
  home/, runtime/      HOME and the XDG folders
  bin/xdg-open         a stand-in that only records what the program asked to open
"""

import hashlib
import os
import re
import shutil
import stat

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAMPLE_DATA = os.path.join(SOURCE_DIR, "resources", "userdata")
# Every report ends the program with status 23. The leak check stays off: it runs inside the
# process's exit, where it would eat the two seconds that SIGTERM gives the program.
SANITIZER_ENV = {
    "ASAN_OPTIONS": "detect_leaks=0:halt_on_error=1:exitcode=23:detect_stack_use_after_return=0",
    "UBSAN_OPTIONS": "halt_on_error=1:print_stacktrace=1:exitcode=23",
}


class Sandbox:
    def __init__(self, folder, binary):
        self.folder = folder
        self.prog = os.path.join(folder, "prog")
        self.home = os.path.join(folder, "home")
        self.opened_log = os.path.join(folder, "opened.log")
        self.stdout = os.path.join(folder, "stdout.txt")
        self.stderr = os.path.join(folder, "stderr.txt")
        self.binary = os.path.join(self.prog, "quillmix")
        os.makedirs(self.prog)
        try:
            os.link(binary, self.binary)
        except OSError:
            shutil.copy2(binary, self.binary)
        with open(os.path.join(self.prog, "ConfigDir.ini"), "w", newline="") as out:
            out.write("PORTABLE=1\r\n")
        shutil.copytree(SAMPLE_DATA, os.path.join(self.prog, "userdata"))
        shutil.copytree(SAMPLE_DATA, os.path.join(self.prog, "alt-data"))
        os.makedirs(os.path.join(self.prog, "alt-empty"))
        for sub in ("home/.config", "home/.cache", "home/.local/share", "home/Documents", "common", "bin"):
            os.makedirs(os.path.join(folder, sub))
        os.makedirs(os.path.join(folder, "runtime"), mode=0o700)
        stub = os.path.join(folder, "bin", "xdg-open")
        with open(stub, "w") as out:
            out.write('#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\n' % self.opened_log)
        os.chmod(stub, 0o755)

    def environment(self, display):
        env = {
            "PATH": os.path.join(self.folder, "bin") + ":/usr/bin:/bin",
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local/share"),
            "XDG_RUNTIME_DIR": os.path.join(self.folder, "runtime"),
            "QUILLMIX_USER_REGISTRY_ROOT": os.path.join(self.folder, "common", "user-registry"),
            "QUILLMIX_MACHINE_REGISTRY_ROOT": os.path.join(self.folder, "common", "machine-registry"),
            "DISPLAY": display,
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "C.UTF-8",
            "TMPDIR": os.path.join(self.folder, "runtime"),
        }
        env.update(SANITIZER_ENV)
        return env

    def snapshot(self):
        """The user files: everything in the program folder but the program itself."""
        files = {}
        for top, folders, names in os.walk(self.prog):
            folders.sort()
            for name in names:
                path = os.path.join(top, name)
                if path == self.binary:
                    continue
                try:
                    info = os.lstat(path)
                except OSError:
                    continue
                if stat.S_ISREG(info.st_mode):
                    files[os.path.relpath(path, self.prog)] = (info.st_ino, info.st_size, info.st_mtime_ns)
        return files

    def digest(self, relative):
        try:
            with open(os.path.join(self.prog, relative), "rb") as source:
                return hashlib.sha1(source.read()).hexdigest()[:12]
        except OSError:
            return "-"

    def remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)


# The program writes every file as a temporary file beside it, renamed over it when complete.
_TEMPORARY = (re.compile(r"^(?P<name>.+)\.tmp\d+_\d+$"), re.compile(r"^\.(?P<name>.+)\.\d+\.\d+\.tmp$"))


def written_file(path):
    """The file that `path` is the temporary copy of, or None when it is no temporary copy."""
    folder, name = os.path.split(path)
    for pattern in _TEMPORARY:
        match = pattern.match(name)
        if match:
            return os.path.join(folder, match.group("name"))
    return None


def changes(before, after):
    """Sorted list of (path, what) between two snapshots."""
    found = []
    for path in sorted(set(before) | set(after)):
        if path not in after:
            found.append((path, "deleted"))
        elif path not in before:
            found.append((path, "created"))
        elif before[path] != after[path]:
            found.append((path, "changed"))
    return found
