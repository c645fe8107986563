#!/usr/bin/env python3
"""Seeded random play of the desktop host, each run on a fresh local test server.

    scripts/randomplay.py --seed 47 --count 300          a batch: 300 runs
    scripts/randomplay.py --replay FILE...               replays host scripts
    scripts/randomplay.py --regress                      replays scripts/regress/*.txt

A run starts the local test server (its profile: returning or new, by turns),
then the host with --random-play: the host plays a login prefix, then picks
each step from the live scene and writes the steps it played as a host
script. A run is flagged for

  - a sanitizer report (the host's or the server's standard error),
  - a crash (the host ended by a signal or with an unknown status),
  - no frame for 30 s (the host's heartbeat file stood still),
  - a play check of the host (a request sent while the loading overlay was
    up; the overlay or the touch blocker still up 31 s after the last step,
    counted only while the server is still alive).

Each distinct finding is shrunk: its script is replayed with fewer steps
(delta debugging on the step lines) until no step can go and the same flag
still shows. The shrunk script is written under OUT/findings, its first line
"# profile: NAME", ready to be kept in scripts/regress as a regression road.

The summary gives the runs, the screen visits (every "screen" line of the
host), the distinct screen ids reached and the findings with their shrunk
scripts; OUT/summary.json holds the same. Exit status: 0 when nothing was
flagged, 1 when something was, 2 for a bad command line or a missing build.
"""

import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)

# The two players: the server's profile, what the device holds and the
# channel account the host's login answers with. The returning player's
# device holds the named account (as an older build stored it: the password
# in clear), so the start prompt leads straight to the home screen, and has
# shown the home screen's one-time tips; the channel login, should the
# navigation screen show, is the same player's. The new player's device is
# fresh, and on a fresh server the newcomer's channel account is always new.
PROFILES = {
    "returning": {"server": "returning", "uid": "qv-veteran",
                  "settings": {"accoutForGrailwick": "veteran", "passwordForGrailwick": "veteran-pass",
                               "macForGrailwick": False, "tutorialKeyFrist": True, "tutorialKeyEquip": True,
                               "tutorialKeyStore1": True, "tutorialKeyStore2": True, "tutorialKeyStage": True}},
    "new": {"server": "new", "uid": "qv-newcomer", "settings": None},
}
SESSION = "s1"

# Login prefixes: where random play starts.
START = ["expect class LogoLayer", "expect class LoadingRsLayer", "tap start"]
PREFIXES = {
    "launch": [],
    "home": START + ["expect screen 1001 within 60"],
    "server-list": START + ["expect screen 1007", "tap login", "expect screen 1009 within 60"],
    "tutorial": "road:new-player.txt",
}
# Per profile: (prefix, weight out of 100).
PREFIX_CHOICES = {
    "returning": [("home", 90), ("launch", 10)],
    "new": [("tutorial", 45), ("server-list", 40), ("launch", 15)],
}

NO_FRAME_SECONDS = 30
NO_FRAME = "no frame for %d s" % NO_FRAME_SECONDS
# A run that takes longer than this in all is stopped as hung too.
RUN_LIMIT_SECONDS = 900
STEP_FAILED = 1
CHECK_FAILED = 3
QUIT_TEXT = "the run ended before this step was done"

SANITIZER_START = re.compile(
    r"(ERROR: (AddressSanitizer|LeakSanitizer|ThreadSanitizer)[^\n]*|WARNING: ThreadSanitizer[^\n]*|"
    r"[^\s:]+:\d+:\d+: runtime error: [^\n]*)")
FRAME = re.compile(r"^\s*#\d+ 0x[0-9a-f]+ in (\S+)(?:\(.*\))? (\S+?):(\d+)")
SCREEN = re.compile(r"^screen (\S+) (\S+)$")
CHECK = re.compile(r"^check: ([a-z-]+): (.*)$")


# --- Flags -------------------------------------------------------------------------


def sanitizer_signature(text, source=SOURCE):
    """The first sanitizer report of `text` as a signature: its kind and the
    first frame in the project's own sources (function and file, no line),
    or None when there is no report."""
    match = SANITIZER_START.search(text)
    if not match:
        return None
    head = match.group(1)
    if "runtime error:" in head:
        # "file.cpp:12:5: runtime error: load of value 7 ..." : the file and the kind of error.
        location, _, what = head.partition(": runtime error: ")
        what = re.sub(r"0x[0-9a-f]+|-?\d+", "N", what)
        return "ubsan: " + what.strip() + " at " + os.path.basename(location.rsplit(":", 2)[0])
    kind = re.sub(r"^ERROR: |^WARNING: ", "", head)
    kind = re.sub(r" on address 0x[0-9a-f]+.*| \(pid=\d+\)|: \d+ byte\(s\).*", "", kind).strip()
    rest = text[match.end():]
    for line in rest.splitlines():
        frame = FRAME.match(line)
        if not frame:
            continue
        path = own_path(frame.group(2), source)
        if path:
            return kind + " in " + frame.group(1) + " (" + path + ")"
    return kind


def own_path(path, source=SOURCE):
    """A frame's file relative to the sources when it is one of the project's
    (the build names them relative to its folder: "../app/PopBox.cpp"), else
    None."""
    if path.startswith(source + "/"):
        path = os.path.relpath(path, source)
    elif path.startswith("/"):
        return None
    while path.startswith("../"):
        path = path[3:]
    return None if path.startswith("tests/") or not path else path


CHECK_KINDS = ("request-under-overlay", "overlay-left-up", "blocker-left-up")


def shows_check(out, signature):
    return any(check_signature(kind, what) == signature
               for kind, what in (m.groups() for m in (CHECK.match(line) for line in out.splitlines()) if m))


def check_signature(kind, what):
    """A play check as a signature: the kind and what tells one fault from
    another (the request, or the screen it was left on)."""
    if kind == "request-under-overlay":
        return kind + ": " + what.split(" ", 1)[0]
    screen = re.search(r" on (\S+ \S+)$", what)
    return kind + (": " + screen.group(1) if screen else "")


class Result:
    """What one host run showed."""

    def __init__(self):
        self.status = None
        self.signal = None
        # Why the watchdog stopped the host, if it did.
        self.hung = None
        # Stopped by the driver once the check it waited for showed.
        self.stopped_early = False
        self.out = ""
        self.err = ""
        self.server_err = ""
        self.server_alive = True
        self.script = []
        self.seconds = 0.0

    def screens(self):
        return [m.groups() for m in (SCREEN.match(line) for line in self.out.splitlines()) if m]

    def checks(self):
        return [m.groups() for m in (CHECK.match(line) for line in self.out.splitlines()) if m]

    def quit(self):
        return self.status == STEP_FAILED and QUIT_TEXT in self.out

    def stopped(self):
        """The failed step's line, when a step failed (a quit is not one)."""
        if self.status != STEP_FAILED or self.quit() or self.hung or sanitizer_signature(self.err):
            return None
        for line in self.out.splitlines():
            if line.startswith("stopped: "):
                return line[len("stopped: "):]
        return "the host stopped with status 1"

    def flags(self):
        """The findings of the run, each (signature, detail), the gravest first."""
        found = []
        report = sanitizer_signature(self.err)
        if report and self.hung and "ABRT" in report:
            # The watchdog's own abort: the report shows where the host stood.
            report = None
        if report:
            found.append((report, first_report(self.err)))
        server_report = sanitizer_signature(self.server_err)
        if server_report:
            found.append(("server: " + server_report, first_report(self.server_err)))
        if self.hung:
            found.append((self.hung, (first_report(self.err) or tail(self.err, 30))))
        elif not report and not self.stopped_early and (self.signal is not None or self.status not in (0, STEP_FAILED, CHECK_FAILED, None)):
            what = "signal %s" % signal_name(self.signal) if self.signal is not None else "status %s" % self.status
            found.append(("crash: " + what, tail(self.err, 30)))
        for kind, what in self.checks():
            if kind != "request-under-overlay" and not self.server_alive:
                continue
            found.append((check_signature(kind, what), kind + ": " + what))
        return found


def signal_name(number):
    try:
        return signal.Signals(number).name
    except ValueError:
        return str(number)


def tail(text, lines):
    return "\n".join(text.splitlines()[-lines:])


def shortened(text, length=160):
    return text if len(text) <= length else text[:length] + "..."


def first_report(text):
    match = SANITIZER_START.search(text)
    return "\n".join(text[match.start():].splitlines()[:40]) if match else ""


# --- Shrinking -----------------------------------------------------------------------


def minimise(items, test_many, width=1):
    """A sublist of `items` (order kept) that still reproduces and from which
    no single item can go: runs of items are taken out, halving the run's
    length down to one item, and the passes of single items repeat until
    none goes. `items` itself must reproduce.

    `test_many(candidates)` returns the index of the first candidate (in
    order) that reproduces, or None; `width` candidates go to it at a time,
    each the list with the next run taken out, as if the ones before it
    failed (they are tested together: only the first success counts)."""
    items = list(items)
    size = max(1, len(items) // 2)
    while True:
        changed = False
        start = 0
        while start < len(items):
            starts = list(range(start, len(items), size))[:max(1, width)]
            candidates = [items[:at] + items[at + size:] for at in starts]
            found = test_many(candidates)
            if found is None:
                start = starts[-1] + size
                continue
            items = candidates[found]
            start = starts[found]
            changed = True
        if size > 1:
            size = max(1, size // 2)
        elif not changed:
            return items


def pause_frames(step):
    """The frames of a "frames N" or "wait SECONDS" step, else None."""
    match = re.match(r"^(frames|wait)\s+(\d+(?:\.\d+)?)$", step)
    if not match:
        return None
    number = float(match.group(2))
    return int(number) if match.group(1) == "frames" else int(round(number * 60))


def merge_pauses(steps):
    """The steps with each run of pauses one "frames N" of their sum: the same
    frames pass between the same inputs."""
    merged, pending = [], None
    for step in steps:
        frames = pause_frames(step)
        if frames is not None:
            pending = (pending or 0) + frames
            continue
        if pending is not None:
            merged.append("frames %d" % pending)
            pending = None
        merged.append(step)
    if pending is not None:
        merged.append("frames %d" % pending)
    return merged


def cut_after(steps, text):
    """The steps up to the one a check names ("at step N ("), or all."""
    match = re.search(r"\bat step (\d+) \(", text)
    if not match:
        return steps
    return steps[:int(match.group(1))]


# --- Running -----------------------------------------------------------------------------


class Build:
    def __init__(self, folder):
        self.folder = os.path.abspath(folder)
        self.host = os.path.join(self.folder, "grailwick")
        self.server = os.path.join(self.folder, "tools", "testserver", "gw_testserver")

    def missing(self):
        return [p for p in (self.host, self.server) if not os.access(p, os.X_OK)]


def sanitizer_environment():
    env = dict(os.environ)
    # A stack trace for an abort (the watchdog's) and for undefined behaviour.
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""), "handle_abort=1"]))
    env["UBSAN_OPTIONS"] = ":".join(filter(None, [env.get("UBSAN_OPTIONS", ""), "print_stacktrace=1"]))
    env.pop("DISPLAY", None)
    return env


def start_server(build, profile, folder, env):
    ports = os.path.join(folder, "ports.json")
    log = open(os.path.join(folder, "server.log"), "wb")
    server = subprocess.Popen(
        [build.server, "--gateway-port", "0", "--game-port", "0", "--login-port", "0", "--verify-port", "0",
         "--ports-file", ports, "--profile", PROFILES[profile]["server"], "--time-limit", str(RUN_LIMIT_SECONDS + 60)],
        stdout=log, stderr=subprocess.STDOUT, env=env)
    log.close()
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        if os.path.exists(ports) and os.path.getsize(ports) > 0:
            return server, ports
        if server.poll() is not None:
            break
        time.sleep(0.05)
    stop(server)
    raise RuntimeError("the local test server did not start: " + read(os.path.join(folder, "server.log")))


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(30)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def read(path):
    try:
        with open(path, "r", encoding="utf-8", errors="replace") as file:
            return file.read()
    except OSError:
        return ""


def script_steps(text):
    """The step lines of a host script (comments and blank lines left out)."""
    return [line.strip() for line in text.splitlines() if line.strip() and not line.strip().startswith("#")]


def prefix_steps(name):
    prefix = PREFIXES[name]
    if isinstance(prefix, str):
        return script_steps(read(os.path.join(SOURCE, "scripts", "roads", prefix[len("road:"):])))
    return list(prefix)


def play(build, profile, folder, script_lines, random_seed=None, random_steps=0, until=None):
    """One host run on a fresh server in `folder`: the script, then (with a
    seed) random play. Returns the Result. With `until` (a play check's
    signature) the host is stopped as soon as that check shows."""
    os.makedirs(folder, exist_ok=True)
    env = sanitizer_environment()
    result = Result()
    server, ports = start_server(build, profile, folder, env)
    script = os.path.join(folder, "script.txt")
    written = os.path.join(folder, "played.txt")
    heartbeat = os.path.join(folder, "heartbeat")
    with open(script, "w", encoding="utf-8") as file:
        file.write("".join(line + "\n" for line in script_lines))
    writable = os.path.join(folder, "writable")
    if PROFILES[profile]["settings"]:
        os.makedirs(writable, exist_ok=True)
        with open(os.path.join(writable, "settings.json"), "w", encoding="utf-8") as file:
            json.dump(PROFILES[profile]["settings"], file)
    command = [build.host, "--ports-file", ports, "--writable", writable,
               "--log", os.path.join(folder, "game.log"), "--channel-uid", PROFILES[profile]["uid"],
               "--channel-session", SESSION, "--script", script, "--write-script", written,
               "--heartbeat", heartbeat, "--checks"]
    if random_seed is not None:
        command += ["--random-play", str(random_seed), "--random-steps", str(random_steps)]
    out = open(os.path.join(folder, "host.out"), "wb")
    err = open(os.path.join(folder, "host.err"), "wb")
    started = time.monotonic()
    try:
        host = subprocess.Popen(command, stdout=out, stderr=err, env=env)
        aborted = None
        while True:
            try:
                host.wait(0.05)
                break
            except subprocess.TimeoutExpired:
                pass
            now = time.monotonic()
            if until and until.split(":", 1)[0] in CHECK_KINDS and shows_check(read(out.name), until):
                result.stopped_early = True
                host.kill()
                host.wait()
                break
            try:
                beat = time.time() - os.path.getmtime(heartbeat)
            except OSError:
                beat = now - started
            if aborted is None and (beat > NO_FRAME_SECONDS or now - started > RUN_LIMIT_SECONDS):
                # SIGABRT first: the sanitizer runtime prints where it stood.
                result.hung = NO_FRAME if beat > NO_FRAME_SECONDS else "the run took over %d s" % RUN_LIMIT_SECONDS
                aborted = now
                host.send_signal(signal.SIGABRT)
            elif aborted is not None and now - aborted > 10:
                host.kill()
    finally:
        out.close()
        err.close()
        result.server_alive = server.poll() is None
        stop(server)
    result.seconds = time.monotonic() - started
    result.status = host.returncode if host.returncode >= 0 else None
    result.signal = -host.returncode if host.returncode < 0 else None
    result.out = read(os.path.join(folder, "host.out"))
    result.err = read(os.path.join(folder, "host.err"))
    result.server_err = read(os.path.join(folder, "server.log"))
    result.script = script_steps(read(written))
    return result


def run_seed(seed, index):
    return (seed * 1000003 + index) & 0x7FFFFFFFFFFFFFFF


def choose_prefix(profile, seed):
    roll = random.Random(seed).randrange(100)
    for name, weight in PREFIX_CHOICES[profile]:
        if roll < weight:
            return name
        roll -= weight
    return PREFIX_CHOICES[profile][-1][0]


class Pool:
    """Host runs in parallel, each in a folder of its own under `work`."""

    def __init__(self, build, jobs, work):
        self.build = build
        self.work = work
        self.executor = concurrent.futures.ThreadPoolExecutor(max_workers=jobs)
        self.jobs = jobs
        self.counter = 0
        self.lock = threading.Lock()

    def folder(self, name):
        with self.lock:
            self.counter += 1
            return os.path.join(self.work, "%s-%06d" % (name, self.counter))

    def replay(self, profile, steps, until=None):
        folder = self.folder("replay")
        try:
            return play(self.build, profile, folder, steps, until=until)
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def replay_many(self, profile, candidates, until=None):
        futures = [self.executor.submit(self.replay, profile, steps, until) for steps in candidates]
        return [future.result() for future in futures]


def shrink(pool, profile, steps, signature, log, seconds, cut=None, kept=0):
    """The shortest script found within `seconds` that still shows
    `signature`; from `cut` (the steps up to the one a check named) when it
    shows it too. The first `kept` steps (a road played as the prefix) stay
    as they are."""
    tested = {}
    deadline = time.monotonic() + seconds

    def test_many(candidates):
        if time.monotonic() > deadline:
            return None
        candidates = [steps[:kept] + c if kept else c for c in candidates]
        fresh = [c for c in candidates if tuple(c) not in tested]
        for candidate, result in zip(fresh, pool.replay_many(profile, fresh, signature)):
            tested[tuple(candidate)] = any(found == signature for found, _ in result.flags())
        for index, candidate in enumerate(candidates):
            if tested[tuple(candidate)]:
                return index
        return None

    if cut and kept < len(cut) < len(steps) and test_many([cut[kept:]]) == 0:
        steps = cut
    smallest = minimise(steps[kept:], test_many, pool.jobs)
    merged = merge_pauses(smallest)
    if merged != smallest and test_many([merged]) == 0:
        smallest = merged
    smallest = steps[:kept] + smallest
    log("  shrunk from %d to %d steps in %d replays%s" % (
        len(steps), len(smallest), len(tested), " (stopped at the time limit)" if time.monotonic() > deadline else ""))
    return smallest


# --- Batches and replays -------------------------------------------------------------------


def slug(text):
    return re.sub(r"[^a-z0-9]+", "-", text.lower()).strip("-")[:80] or "finding"


def finding_text(profile, steps, signature, detail, origin):
    lines = ["# profile: " + profile, "# " + signature, "# found by " + origin]
    lines += ["# " + line for line in detail.splitlines()[:3]]
    return "\n".join(lines + steps) + "\n"


def batch(args, build, log):
    out = os.path.abspath(args.out)
    os.makedirs(os.path.join(out, "findings"), exist_ok=True)
    work = tempfile.mkdtemp(prefix="runs-", dir=out)
    pool = Pool(build, args.jobs, work)
    log("random play: seed %d, %d runs of %d steps, %d jobs, build %s"
        % (args.seed, args.count, args.steps, args.jobs, build.folder))

    def one(index):
        seed = run_seed(args.seed, index)
        profile = "returning" if index % 2 == 0 else "new"
        prefix = choose_prefix(profile, seed)
        folder = os.path.join(work, "run-%06d" % index)
        try:
            result = play(build, profile, folder, prefix_steps(prefix), seed, args.steps)
        except (OSError, RuntimeError) as error:
            result = Result()
            result.status = STEP_FAILED
            result.out = "stopped: the run could not start: %s\n" % error
        return index, seed, profile, prefix, folder, result

    runs = []
    started = time.monotonic()
    futures = [pool.executor.submit(one, index) for index in range(args.count)]
    for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
        index, seed, profile, prefix, folder, result = future.result()
        flags = result.flags()
        runs.append({"index": index, "seed": seed, "profile": profile, "prefix": prefix, "folder": folder,
                     "screens": result.screens(), "flags": flags, "steps": result.script,
                     "quit": result.quit(), "stopped": result.stopped(), "seconds": result.seconds})
        if flags:
            log("run %d (seed %d, %s, %s): %s" % (index, seed, profile, prefix, "; ".join(f for f, _ in flags)))
        elif result.stopped():
            log("run %d (seed %d, %s, %s): stopped: %s" % (index, seed, profile, prefix, result.stopped()))
        if not flags:
            shutil.rmtree(folder, ignore_errors=True)
        if done % 50 == 0:
            log("%d of %d runs, %.0f s" % (done, args.count, time.monotonic() - started))
    runs.sort(key=lambda run: run["index"])

    # One entry per signature, shrunk from its shortest script.
    findings = {}
    for run in runs:
        for signature, detail in run["flags"]:
            entry = findings.setdefault(signature, {"signature": signature, "detail": detail, "runs": []})
            if run["index"] in entry["runs"]:
                continue
            entry["runs"].append(run["index"])
            first = entry.get("run")
            if first is None or len(run["steps"]) < len(first["steps"]):
                entry["run"] = run
                entry["detail"] = detail
    for entry in findings.values():
        run = entry["run"]
        steps = run["steps"]
        origin = "random play: seed %d, run %d (run seed %d, %s)" % (args.seed, run["index"], run["seed"], run["prefix"])
        if not args.no_shrink:
            log("shrinking: " + entry["signature"])
            road = isinstance(PREFIXES[run["prefix"]], str)
            steps = shrink(pool, run["profile"], steps, entry["signature"], log, args.shrink_seconds,
                           cut_after(steps, entry["detail"]), len(prefix_steps(run["prefix"])) if road else 0)
            if not any(f == entry["signature"] for f, _ in pool.replay(run["profile"], steps).flags()):
                log("  the shrunk script did not show it again: kept whole")
                steps = run["steps"]
        path = os.path.join(out, "findings", slug(entry["signature"]) + ".txt")
        with open(path, "w", encoding="utf-8") as file:
            file.write(finding_text(run["profile"], steps, entry["signature"], entry["detail"], origin))
        entry["script"] = path
        entry["steps"] = steps

    ids = sorted({screen_id for run in runs for screen_id, _ in run["screens"] if screen_id != "-"}, key=int)
    classes = sorted({name for run in runs for _, name in run["screens"]})
    visits = sum(len(run["screens"]) for run in runs)
    summary = {
        "seed": args.seed, "runs": len(runs), "steps": args.steps,
        "profiles": {p: sum(1 for r in runs if r["profile"] == p) for p in PROFILES},
        "screen_visits": visits, "screen_ids": ids, "screen_classes": classes,
        "quit": sum(1 for r in runs if r["quit"]),
        "stopped": [{"run": r["index"], "seed": r["seed"], "stopped": r["stopped"]} for r in runs if r["stopped"]],
        "findings": [{"signature": e["signature"], "runs": e["runs"], "script": e["script"], "steps": e["steps"],
                      "detail": e["detail"]} for e in findings.values()],
        "seconds": round(time.monotonic() - started, 1),
    }
    with open(os.path.join(out, "summary.json"), "w", encoding="utf-8") as file:
        json.dump(summary, file, indent=1)
    if not findings:
        shutil.rmtree(work, ignore_errors=True)

    log("")
    log("random play: seed %d, %d runs (%s), %.0f s" % (
        args.seed, len(runs), ", ".join("%d %s" % (n, p) for p, n in summary["profiles"].items()), summary["seconds"]))
    log("screen visits: %d; distinct screen ids: %d (%s); screen classes: %d"
        % (visits, len(ids), " ".join(ids), len(classes)))
    log("runs the player quit: %d; runs stopped short: %d" % (summary["quit"], len(summary["stopped"])))
    log("findings: %d" % len(findings))
    for entry in findings.values():
        log("- %s (%d runs: %s)" % (entry["signature"], len(entry["runs"]),
                                    " ".join(str(i) for i in entry["runs"][:10])))
        log("  " + entry["script"])
        for line in read(entry["script"]).splitlines():
            log("    " + line)
    log("summary: " + os.path.join(out, "summary.json"))
    return 1 if findings else 0


def profile_of(text):
    first = text.splitlines()[0] if text else ""
    match = re.match(r"#\s*profile:\s*(\S+)\s*$", first)
    return match.group(1) if match and match.group(1) in PROFILES else None


def replay_files(args, build, files, log):
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="replays-", dir=out)
    pool = Pool(build, args.jobs, work)
    failures = 0

    def one(path):
        text = read(path)
        profile = profile_of(text)
        if profile is None:
            return path, None, None
        folder = pool.folder(slug(os.path.basename(path)))
        return path, profile, (folder, play(build, profile, folder, script_steps(text)))

    for path, profile, outcome in pool.executor.map(one, files):
        name = os.path.relpath(path, SOURCE) if path.startswith(SOURCE) else path
        if profile is None:
            log("%s: no \"# profile: %s\" first line" % (name, "|".join(PROFILES)))
            failures += 1
            continue
        folder, result = outcome
        flags = result.flags()
        # A step that no longer applies (the fix took the road elsewhere)
        # is told, not failed: only a flag fails a replay.
        stopped = result.stopped()
        if stopped:
            log("%s: stopped short, not played to its end: %s" % (name, shortened(stopped)))
        if flags:
            failures += 1
            for signature, detail in flags:
                log("%s: %s" % (name, signature))
                for line in detail.splitlines()[:12]:
                    log("    " + line)
            log("    (the run's files: %s)" % folder)
        else:
            log("%s: nothing flagged (%d screens)" % (name, len(result.screens())))
            shutil.rmtree(folder, ignore_errors=True)
    if failures == 0:
        shutil.rmtree(work, ignore_errors=True)
    log("replays: %d of %d flagged" % (failures, len(files)))
    return 1 if failures else 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0], epilog="More in docs/randomplay.md.")
    parser.add_argument("--build", default=os.path.join(SOURCE, "build-asan"),
                        help="the build folder (default: build-asan, the ASan+UBSan build)")
    parser.add_argument("--seed", type=int, default=None, help="the batch's seed")
    parser.add_argument("--count", type=int, default=100, help="runs in the batch (default 100)")
    parser.add_argument("--steps", type=int, default=60, help="random steps per run (default 60)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="runs at once (default: the cores)")
    parser.add_argument("--out", default=None, help="where summaries, findings and kept runs go "
                        "(default: BUILD/random-play)")
    parser.add_argument("--no-shrink", action="store_true", help="keep findings whole")
    parser.add_argument("--shrink-seconds", type=float, default=600,
                        help="the longest a finding is shrunk (default 600); the shortest script by then is kept")
    parser.add_argument("--replay", nargs="+", metavar="FILE", help="replay these scripts (first line: # profile: NAME)")
    parser.add_argument("--regress", action="store_true", help="replay every script of scripts/regress")
    args = parser.parse_args(argv)

    build = Build(args.build)
    if build.missing():
        print("randomplay: %s missing; build first (scripts/setup.sh)" % ", ".join(build.missing()), file=sys.stderr)
        return 2
    if args.out is None:
        args.out = os.path.join(build.folder, "random-play")
    if args.jobs < 1 or args.count < 1 or args.steps < 1:
        print("randomplay: --jobs, --count and --steps need a whole number from 1", file=sys.stderr)
        return 2

    def log(line):
        print(line, flush=True)

    if args.regress or args.replay:
        files = list(args.replay or [])
        if args.regress:
            folder = os.path.join(SOURCE, "scripts", "regress")
            files += sorted(os.path.join(folder, name) for name in os.listdir(folder) if name.endswith(".txt")) \
                if os.path.isdir(folder) else []
        if not files:
            log("randomplay: no scripts to replay")
            return 0
        return replay_files(args, build, [os.path.abspath(f) for f in files], log)
    if args.seed is None:
        print("randomplay: give --seed (and --count), or --replay / --regress", file=sys.stderr)
        return 2
    return batch(args, build, log)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
