#!/usr/bin/env python3
"""Soak test: the real program, built with AddressSanitizer and UndefinedBehaviorSanitizer, used
under Xvfb and icewm with real X input drawn from a seeded random generator, and ended by SIGTERM
at a random moment (or by one of its ordinary close paths).

Each run starts the program afresh in a throw-away portable folder (sandbox.py) and checks, when
it ends: no crash, no sanitizer report, no hang, SIGTERM ends the program within 2 seconds and
writes nothing, and no user file changed that the events did not ask to save. A failing run
prints its seed and its event log; --replay runs a log again.

  soak.py --binary build-soak/bin/quillmix --seconds 1800 --seed 1
  soak.py --binary build-soak/bin/quillmix --runs 3 --seed 7
  soak.py --binary build-soak/bin/quillmix --replay soak-logs/seed-7.log
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from actions import MENUS, Chooser, Performer  # noqa: E402
from desktop import Desktop, die_with_parent  # noqa: E402
from sandbox import Sandbox, changes, written_file  # noqa: E402
from windows import CLOSE_SECONDS, Failure, Hang, Screen  # noqa: E402

START_SECONDS = 60  # the sanitized program needs a few seconds to show its window
TERM_SECONDS = 2.0  # SIGTERM must end the program within this time
SETTINGS_FILE = "Quillmix.ini"
OUTPUT_FILE = "result.txt"

SANITIZER_MARKERS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                     "UndefinedBehaviorSanitizer", "AddressSanitizer:DEADLYSIGNAL")
# Qt's complaints that point at a fault in the program rather than at the environment.
QT_FAULTS = ("does not belong to this view", "QObject::", "QWidget::repaint: Recursive", "QBasicTimer",
             "QSocketNotifier:", "QCoreApplication::", "QMetaObject::", "ASSERT", "QLayout::", "QPainter::begin")


class _Ended(Exception):
    """The program ended by itself in a way the checks accept."""


class Run:
    def __init__(self, session, seed, script=None):
        self.session = session
        self.seed = seed
        self.rng = random.Random(seed)
        self.script = script  # a logged run to replay, or None
        self.log = []
        self.reached = Counter()
        self.notes = []
        self.sent = 0
        self.attempts = Counter()
        self.permit_step = -1
        self.step = 0
        self.settings_written = None
        self.stderr_seen = 0
        self.stderr_lines = Counter()
        self.term_seconds = None
        self.process = None
        self.ended_by = None
        self.main_shown = None

    # --- plan -----------------------------------------------------------------------------
    def plan(self):
        if self.script:
            return self.script[0]
        r = self.rng
        args = []
        if r.random() < 0.3:
            args.append('-tree=' + r.choice(["Business Letter", "missing"]))
        if r.random() < 0.2:
            args.append('-vars=' + r.choice(["Business Letter", "missing"]))
        if r.random() < 0.3:
            args.append("-format=%d" % r.randint(0, 3))
        if r.random() < 0.3:
            args.append(r.choice(["Name=Ann Lee", "Company=Soak & Co", "NEW=1", "-style=formal"]))
        if r.random() < 0.3:
            args.append("-out=" + r.choice(["stdout", OUTPUT_FILE]))
        if r.random() < 0.1:
            args.append("/minimized")
        steps = r.randint(10, self.session.max_steps)
        end = "close" if r.random() < 0.25 else "term"
        return {"seed": self.seed, "args": args, "steps": steps, "end": end,
                "term_synced": r.random() < 0.5, "term_delay": round(r.uniform(0, 0.3), 3),
                "term_twice": r.random() < 0.2}

    # --- the run --------------------------------------------------------------------------
    def execute(self):
        header = self.plan()
        self.header = header
        self.log.append(header)
        folder = os.path.join(self.session.work, "run-%d" % self.seed)
        self.sandbox = Sandbox(folder, self.session.binary)
        failure = None
        self.files = self.sandbox.snapshot()
        try:
            self.start(header["args"])
            self.loop(header)
        except _Ended:
            pass
        except Failure as error:
            failure = str(error)
        finally:
            failure = self.finish(failure)
        return failure

    def start(self, args):
        env = self.sandbox.environment(self.session.desktop.display)
        with open(self.sandbox.stdout, "wb") as out, open(self.sandbox.stderr, "wb") as err:
            self.process = subprocess.Popen([self.sandbox.binary, *args], cwd=self.sandbox.folder, env=env,
                                            stdout=out, stderr=err, stdin=subprocess.DEVNULL,
                                            start_new_session=True, preexec_fn=die_with_parent)
        self.screen = Screen(self.session.desktop, self.process)
        self.performer = Performer(self.session.desktop, self.screen)
        self.chooser = Chooser(self.rng, self.sandbox)
        deadline = time.monotonic() + START_SECONDS
        while time.monotonic() < deadline:
            self.check_alive()
            shown = [w for w in self.screen.refresh() if w.mapped and w.access in ("main", "tray")]
            if shown:
                self.screen.sync()
                return
            time.sleep(0.1)
        raise Failure("no window after %d s" % START_SECONDS)

    def loop(self, header):
        actions = self.script[1:] if self.script else None
        total = len(actions) if actions is not None else header["steps"]
        closing_steps = 0
        while True:
            self.after_event()
            if self.process.poll() is not None:
                return
            if actions is not None:
                if self.step >= total:
                    break
                action = actions[self.step]
                if action["do"] == "sigterm":
                    self.log.append(action)
                    self.terminate(action["synced"], action["delay"], action.get("twice", False))
                    return
                action = dict(action)
                action.pop("skipped", None)
            else:
                if self.step >= total:
                    if header["end"] == "term" or closing_steps > 30:
                        self.log.append({"do": "sigterm", "synced": header["term_synced"],
                                         "delay": header["term_delay"], "twice": header["term_twice"]})
                        self.terminate(header["term_synced"], header["term_delay"], header["term_twice"])
                        return
                    action = self.close_action() if closing_steps == 0 else self.next_action()
                    closing_steps += 1
                else:
                    action = self.next_action()
            self.log.append(action)
            self.perform(action)
            self.step += 1
        # A replayed log that ended without a SIGTERM: end it the forced way, checked as usual.
        self.terminate(True, 0)

    def next_action(self):
        mapped = self.screen.mapped()
        for access, choose in (("file", self.chooser.for_file_dialog), ("answer", self.chooser.for_answer)):
            waiting = [w for w in mapped if w.access == access]
            if waiting:
                self.attempts[waiting[-1].id] += 1
                return choose(waiting[-1], self.attempts[waiting[-1].id])
        popups = [w for w in mapped if w.access == "popup"]
        if popups:
            return self.chooser.for_popup(popups[-1])
        open_windows = [w for w in mapped if w.access in ("main", "open")]
        if not open_windows:
            if any(w.access == "tray" for w in mapped):
                return self.chooser.for_tray()
            return {"do": "wait", "on": "-"}
        # Mostly the topmost window; sometimes one below it, which a modal dialog should block.
        target = open_windows[-1] if self.rng.random() < 0.85 else self.rng.choice(open_windows)
        return self.chooser.for_open_window(target)

    def close_action(self):
        """One of the ordinary ways to close the main window."""
        main = self.screen.find("main window")
        if main is None:
            if any(w.access == "tray" for w in self.screen.mapped()):
                return {"do": "click", "on": "tray icon", "at": [12, 12], "button": 3, "count": 1, "area": "tray icon"}
            return self.next_action()
        return self.rng.choice([
            {"do": "title button", "on": "main window", "button": "close box"},
            {"do": "key", "on": "main window", "keys": "alt+F4"},
            {"do": "menu", "on": "main window", "menu": "File", "item": 8},
            {"do": "click", "on": "main window", "at": [main.geometry[2] - 41, main.geometry[3] - 34], "button": 1,
             "count": 1, "area": "close button"},
        ])

    def perform(self, action):
        if action["do"] == "wait":
            time.sleep(0.2)
            return
        sent = self.performer.run(action, self.sandbox)
        if action["do"] in ("answer", "file name"):
            # A button chosen by its letter clicks itself a tenth of a second later.
            time.sleep(0.15)
        if sent:
            self.sent += 1
            if action["do"] == "menu":
                self.reached["menu %s > %s" % (action["menu"], MENUS[action["menu"]][action["item"]])] += 1
            elif action["do"] == "title button":
                self.reached["title bar %s" % action["button"]] += 1
            if self.grants_permit(action):
                self.permit_step = self.step + 1
        else:
            action["skipped"] = True

    @staticmethod
    def grants_permit(action):
        """Whether the answer may have told the program to write or delete a user file."""
        if action["do"] == "file name":
            return True
        if action["do"] == "answer":
            return action["keys"] not in ("Escape", "n", "c", "alt+F4")
        return False

    # --- checks after every event ---------------------------------------------------------
    def after_event(self):
        if self.process.poll() is None:
            try:
                self.screen.sync()
            except Hang:
                if self.process.poll() is None:
                    raise
            self.screen.refresh()
            self.follow_main_window()
            for window in self.screen.mapped():
                # A popup menu while the main window waits in the notification area is the tray's.
                tray_menu = window.kind == "popup menu" and self.main_shown is False
                self.reached["tray menu" if tray_menu else window.kind] += 1
        self.scan_stderr()
        self.check_files()
        self.check_alive()
        if self.settings_written is not None and self.process.poll() is None \
                and time.monotonic() - self.settings_written > CLOSE_SECONDS:
            raise Failure("the settings were saved for closing, but the program still runs %.0f s later"
                          % CLOSE_SECONDS)

    def follow_main_window(self):
        main = next((w for w in self.screen.windows if w.access == "main"), None)
        shown = main is not None and main.mapped
        in_tray = any(w.access == "tray" for w in self.screen.mapped())
        if self.main_shown and not shown and in_tray:
            self.reached["minimized to the tray"] += 1
        if self.main_shown is False and shown:
            self.reached["restored from the tray"] += 1
        self.main_shown = shown

    def check_alive(self):
        status = self.process.poll()
        if status is None:
            return
        self.scan_stderr()
        if status != 0:
            raise Failure(self.describe_exit(status))
        if self.ended_by is None:
            self.ended_by = "ordinary close"
            self.check_files()
            self.check_no_half_written_files()
            if self.settings_written is None:
                raise Failure("the program ended by itself without saving its settings")
        raise _Ended()

    def describe_exit(self, status):
        if status < 0:
            return "the program died of signal %s" % signal.Signals(-status).name
        if status == 23:
            return "a sanitizer reported a fault (exit status 23)"
        return "the program exited with status %d" % status

    def scan_stderr(self):
        try:
            with open(self.sandbox.stderr, "rb") as err:
                err.seek(self.stderr_seen)
                data = err.read()
        except OSError:
            return
        complete = data.rfind(b"\n") + 1
        if self.process.poll() is not None:
            complete = len(data)
        self.stderr_seen += complete
        for raw in data[:complete].decode("utf-8", "replace").splitlines():
            line = raw.strip()
            if not line:
                continue
            if any(marker in line for marker in SANITIZER_MARKERS):
                raise Failure("sanitizer report: %s" % self.sanitizer_summary(line))
            if any(pattern in line for pattern in QT_FAULTS):
                raise Failure("Qt reports a fault: %s" % line)
            self.stderr_lines[line[:160]] += 1

    def sanitizer_summary(self, first_line):
        """The report's SUMMARY line, once the program has finished writing it."""
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            pass
        with open(self.sandbox.stderr, "rb") as err:
            text = err.read().decode("utf-8", "replace")
        summaries = [line.strip() for line in text.splitlines() if line.startswith("SUMMARY:")]
        return summaries[0] if summaries else first_line

    def check_files(self):
        now = self.sandbox.snapshot()
        for path, what in changes(self.files, now):
            target = written_file(path) or path  # a temporary copy: that file is being written
            if target == SETTINGS_FILE:
                if self.settings_written is None:
                    self.settings_written = time.monotonic()
                self.notes.append("settings file %s" % what)
            elif target == OUTPUT_FILE:
                self.notes.append("output file %s" % what)
            elif self.step <= self.permit_step + 1:
                self.notes.append("%s %s after an answer that allows it" % (path, what))
            else:
                raise Failure("user file %s %s without any answer that asked for it" % (path, what))
        self.files = now

    def check_no_half_written_files(self):
        """Once the program has ended by itself or by SIGTERM, no temporary copy may be left."""
        left = [path for path in self.sandbox.snapshot() if written_file(path)]
        if left:
            raise Failure("the program left a half-written file: %s" % ", ".join(left))

    # --- the end --------------------------------------------------------------------------
    def terminate(self, synced, delay, twice=False):
        if synced:
            self.after_event()
            if self.process.poll() is not None:
                return
        else:
            time.sleep(delay)
        before = self.sandbox.snapshot() if synced else self.files
        self.ended_by = "SIGTERM"
        self.process.send_signal(signal.SIGTERM)
        started = time.monotonic()
        if twice:  # an impatient sender: the second one must change nothing
            time.sleep(0.05)
            if self.process.poll() is None:
                self.process.send_signal(signal.SIGTERM)
        while self.process.poll() is None and time.monotonic() - started < TERM_SECONDS:
            time.sleep(0.01)
        self.term_seconds = time.monotonic() - started
        if self.process.poll() is None:
            raise Failure("the program still runs %.0f s after SIGTERM" % TERM_SECONDS)
        status = self.process.returncode
        self.scan_stderr()
        # Ended by the signal itself: it came while the program was already shutting down, after
        # it had put back the default action. The process is gone at once, which is what counts.
        if status not in (0, -signal.SIGTERM):
            raise Failure(self.describe_exit(status) + " after SIGTERM")
        self.check_no_half_written_files()
        after = self.sandbox.snapshot()
        for path, what in changes(before, after):
            if synced or not (path == SETTINGS_FILE or self.step <= self.permit_step + 1):
                raise Failure("SIGTERM (the forced close) left %s %s" % (path, what))

    def finish(self, failure):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if failure is None:
            try:
                self.scan_stderr()
            except Failure as error:
                failure = str(error)
        return failure


class Session:
    def __init__(self, options):
        self.binary = os.path.abspath(options.binary)
        self.max_steps = options.max_steps
        self.work = tempfile.mkdtemp(prefix="quillmix-soak-")
        self.logs = os.path.abspath(options.logs) if options.logs else self.work
        os.makedirs(self.logs, exist_ok=True)
        self.desktop = Desktop(self.work)
        self.totals = Counter()
        self.reached = Counter()
        self.failures = []
        self.slowest_term = 0.0
        self.stderr_lines = Counter()

    def run_one(self, seed, script=None):
        for process, name in ((self.desktop.xvfb, "Xvfb"), (self.desktop.icewm, "icewm")):
            if process.poll() is not None:
                raise SystemExit("soak: %s has ended; the remaining runs cannot go on" % name)
        run = Run(self, seed, script)
        failure = run.execute()
        self.totals["runs"] += 1
        self.totals["events"] += run.sent
        self.totals["ended by " + (run.ended_by or "failure")] += 1
        for kind in run.reached:
            self.reached[kind] += 1
        self.stderr_lines.update(run.stderr_lines)
        if run.term_seconds is not None:
            self.slowest_term = max(self.slowest_term, run.term_seconds)
        summary = "run seed %d: %d events, args %s, ended by %s%s; windows: %s" % (
            seed, run.sent, " ".join(run.header["args"]) or "-", run.ended_by or "failure",
            "" if run.term_seconds is None else " (%.2f s)" % run.term_seconds,
            ", ".join(sorted(run.reached)))
        print(summary, flush=True)
        if failure:
            self.report(run, failure)
        else:
            run.sandbox.remove()
        return failure

    def report(self, run, failure):
        path = os.path.join(self.logs, "seed-%d.log" % run.seed)
        with open(path, "w") as out:
            for entry in run.log:
                out.write(json.dumps(entry, ensure_ascii=False) + "\n")
        self.failures.append((run.seed, failure, path))
        print("FAILED seed %d: %s" % (run.seed, failure))
        print("  program folder kept: %s" % run.sandbox.folder)
        print("  replay: scripts/soak.sh --replay %s" % path)
        print("  event log:")
        for entry in run.log:
            print("    " + json.dumps(entry, ensure_ascii=False))
        if run.notes:
            print("  file changes that answers allowed: " + "; ".join(run.notes))
        tail = open(run.sandbox.stderr, "rb").read().decode("utf-8", "replace").splitlines()[-40:]
        print("  standard error (last lines):")
        for line in tail:
            print("    " + line)
        sys.stdout.flush()

    def close(self):
        self.desktop.stop()
        if not self.failures:
            shutil.rmtree(self.work, ignore_errors=True)

    def print_totals(self, seconds):
        print("soak: %d runs, %d events in %.0f s; %s; slowest SIGTERM exit %.2f s" % (
            self.totals["runs"], self.totals["events"], seconds,
            ", ".join("%s %d" % (k, v) for k, v in sorted(self.totals.items()) if k.startswith("ended")),
            self.slowest_term))
        print("reached (number of runs): " + ", ".join("%s %d" % kv for kv in sorted(self.reached.items())))
        if self.stderr_lines:
            print("other lines on standard error (times):")
            for line, count in self.stderr_lines.most_common(10):
                print("  %5d  %s" % (count, line))
        if self.failures:
            print("soak: %d failing runs: seeds %s" % (len(self.failures), " ".join(str(s) for s, _, _ in self.failures)))


def read_log(path):
    with open(path) as source:
        entries = [json.loads(line) for line in source if line.strip()]
    return entries


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True, help="the sanitized program")
    parser.add_argument("--seconds", type=float, default=0, help="run new seeds until this much time has passed")
    parser.add_argument("--runs", type=int, default=0, help="number of runs (seeds seed, seed+1, ...)")
    parser.add_argument("--seed", type=int, default=None, help="first seed (default: from the clock)")
    parser.add_argument("--max-steps", type=int, default=120, help="most events in one run")
    parser.add_argument("--replay", help="an event log written by a failing run")
    parser.add_argument("--logs", help="folder for the event logs of failing runs")
    options = parser.parse_args()
    if not os.access(options.binary, os.X_OK):
        print("soak: no program at %s; scripts/build-soak.sh builds it" % options.binary)
        return 77  # skipped

    # Stopped from outside (a test time-out): leave no program, display or window manager behind.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(2))
    session = Session(options)
    started = time.monotonic()
    try:
        if options.replay:
            script = read_log(options.replay)
            session.run_one(script[0]["seed"], script)
        else:
            seed = options.seed if options.seed is not None else int(time.time()) % 100000
            print("soak: first seed %d" % seed, flush=True)
            runs = 0
            while True:
                if options.runs and runs >= options.runs:
                    break
                if not options.runs and time.monotonic() - started >= max(options.seconds, 1):
                    break
                session.run_one(seed + runs)
                runs += 1
    finally:
        session.close()
    session.print_totals(time.monotonic() - started)
    return 1 if session.failures else 0


if __name__ == "__main__":
    sys.exit(main())
