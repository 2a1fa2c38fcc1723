#!/usr/bin/env python3
"""Waits for the program's answer to the input sent so far, instead of a guess at how long it takes.

x_answers.py WINDOW [--window-manager]
    The program that owns WINDOW answers three _NET_WM_PING round trips from its event loop: it
    has handled every event sent to it before, and what those events queued for later. With
    --window-manager the window manager is waited for too: before, for input it passes on to the
    program (a click on a close box, alt+F4), and after, for windows the program asked it to show.
x_answers.py --bell COMMAND...
    Runs the command (xdotool, say) and waits until a bell rings after it: the program's answer to
    a request it refuses.

Exit status 0 when answered, 1 when not within 20 s, 2 when the window is gone."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "soak"))
from xwire import Display  # noqa: E402

TIMEOUT = 20.0
ROUNDS = 3


def program_answered(x, window, window_manager):
    deadline = time.monotonic() + TIMEOUT
    if window_manager and not x.window_manager_answered(TIMEOUT):
        print("x_answers: the window manager did not answer", file=sys.stderr)
        return 1
    x.select_root_events()
    for _ in range(ROUNDS):
        answer = x.ping(window, max(0.0, deadline - time.monotonic()))
        if answer is None:
            print("x_answers: window %#x is gone" % window, file=sys.stderr)
            return 2
        if not answer:
            print("x_answers: no answer from window %#x" % window, file=sys.stderr)
            return 1
    if window_manager and not x.window_manager_answered(max(0.0, deadline - time.monotonic())):
        print("x_answers: the window manager did not answer", file=sys.stderr)
        return 1
    return 0


def bell_rang_after(x, command):
    x.watch_bells()
    subprocess.run(command, check=False)
    if x.bell_rang(TIMEOUT):
        return 0
    print("x_answers: no bell after %s" % " ".join(command), file=sys.stderr)
    return 1


def main():
    x = Display(os.environ["DISPLAY"])
    if sys.argv[1] == "--bell":
        return bell_rang_after(x, sys.argv[2:])
    return program_answered(x, int(sys.argv[1], 0), "--window-manager" in sys.argv[2:])


if __name__ == "__main__":
    sys.exit(main())
