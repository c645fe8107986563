#!/usr/bin/env python3
"""The random-play driver's own logic: the shrinker, the flags it reads from a
run and the signatures that tell findings apart."""

import os
import signal
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))

import randomplay  # noqa: E402

SOURCE = "/src/grailwick"

USE_AFTER_FREE = """=================================================================
==19017==ERROR: AddressSanitizer: heap-use-after-free on address 0x612000014528 at pc 0x562bce70f698 bp 0x7ffe8 sp 0x7ffe8
READ of size 8 at 0x612000014528 thread T0
    #0 0x562bce70f697 in PopBox::buttonClicked(plat::Object*) ../app/PopBox.cpp:68
    #1 0x562bcea9e358 in operator() ../platform/menu/MenuItem.cpp:48
    #2 0x562bcde30 in main ../../desktop/main.cpp:22
0x612000014528 is located 232 bytes inside of 272-byte region
freed by thread T0 here:
    #0 0x7f0926eba3c8 in operator delete(void*, unsigned long) ../../../../src/libsanitizer/asan/asan_new_delete.cpp:164
"""

LEAK = """==7==ERROR: LeakSanitizer: detected memory leaks

Direct leak of 64 byte(s) in 1 object(s) allocated from:
    #0 0x7f in operator new(unsigned long) /usr/src/libsanitizer/asan/asan_new_delete.cpp:95
    #1 0x55 in CardSaleLayer::init() ../screens/cards/CardSaleLayer.cpp:120
"""

UNDEFINED = ("../screens/cards/CardLists.cpp:33:12: runtime error: signed integer overflow: "
             "2147483647 + 1 cannot be represented in type 'int'\n    #0 0x55 in f() ../screens/cards/CardLists.cpp:33\n")


def result(**fields):
    run = randomplay.Result()
    run.status = 0
    for name, value in fields.items():
        setattr(run, name, value)
    return run


class Minimise(unittest.TestCase):
    def shrink(self, items, reproduces, width):
        calls = []

        def test_many(candidates):
            calls.append(len(candidates))
            for index, candidate in enumerate(candidates):
                if reproduces(candidate):
                    return index
            return None

        return randomplay.minimise(items, test_many, width), calls

    def test_keeps_exactly_the_steps_needed_in_their_order(self):
        needed = [3, 17, 18, 31]
        for width in (1, 4, 8):
            with self.subTest(width=width):
                found, calls = self.shrink(list(range(40)), lambda c: all(n in c for n in needed), width)
                self.assertEqual(found, needed)
                self.assertTrue(all(count <= width for count in calls))

    def test_order_that_matters_survives(self):
        # The fault needs a "back" after a "tap": other steps and other orders do not show it.
        items = ["frames 5", "back", "tap 1,1", "frames 9", "back", "wait 2", "tap 2,2"]

        def shows(candidate):
            return "tap 1,1" in candidate and "back" in candidate[candidate.index("tap 1,1"):]

        found, _ = self.shrink(items, shows, 3)
        self.assertEqual(found, ["tap 1,1", "back"])

    def test_no_single_step_of_the_result_can_go(self):
        # Any three of the taps show it.
        items = ["tap %d,0" % i for i in range(12)] + ["frames 3"] * 5

        def shows(candidate):
            return sum(step.startswith("tap") for step in candidate) >= 3

        found, _ = self.shrink(items, shows, 2)
        self.assertEqual(len(found), 3)
        for index in range(len(found)):
            self.assertFalse(shows(found[:index] + found[index + 1:]))

    def test_a_script_nothing_can_leave_comes_back_whole(self):
        items = ["a", "b", "c"]
        found, _ = self.shrink(items, lambda c: c == items, 2)
        self.assertEqual(found, items)


class Steps(unittest.TestCase):
    def test_pauses_merge_into_one_frames_step_between_the_same_inputs(self):
        rows = [
            (["tap 1,2", "frames 3", "wait 1", "frames 2", "back", "frames 5"],
             ["tap 1,2", "frames 65", "back", "frames 5"]),
            (["wait 0.5", "wait 2.25"], ["frames 165"]),
            (["tap 1,2", "back"], ["tap 1,2", "back"]),
            (["expect screen 1001 within 60", "frames 1"], ["expect screen 1001 within 60", "frames 1"]),
        ]
        for steps, merged in rows:
            with self.subTest(steps=steps):
                self.assertEqual(randomplay.merge_pauses(steps), merged)

    def test_a_check_naming_its_step_cuts_the_script_after_it(self):
        steps = ["s%d" % i for i in range(10)]
        self.assertEqual(randomplay.cut_after(steps, "X sent at step 3 (tap 1,2) while"), ["s0", "s1", "s2"])
        self.assertEqual(randomplay.cut_after(steps, "X sent after the last step while"), steps)

    def test_script_steps_leave_comments_and_blank_lines_out(self):
        text = "# profile: new\n\n  tap 1,2  \n# a note\nback\n"
        self.assertEqual(randomplay.script_steps(text), ["tap 1,2", "back"])
        self.assertEqual(randomplay.profile_of(text), "new")
        self.assertIsNone(randomplay.profile_of("tap 1,2\n# profile: new\n"))
        self.assertIsNone(randomplay.profile_of("# profile: veteran\n"))


class Signatures(unittest.TestCase):
    def test_a_sanitizer_report_is_its_kind_and_the_first_frame_of_the_projects_sources(self):
        rows = [
            (USE_AFTER_FREE, "AddressSanitizer: heap-use-after-free in PopBox::buttonClicked(plat::Object*) "
                             "(app/PopBox.cpp)"),
            (LEAK, "LeakSanitizer: detected memory leaks in CardSaleLayer::init() (screens/cards/CardSaleLayer.cpp)"),
            (UNDEFINED, "ubsan: signed integer overflow: N + N cannot be represented in type 'int' at CardLists.cpp"),
            (USE_AFTER_FREE.replace("../app/", SOURCE + "/app/").replace("../platform/", "/usr/lib/"),
             "AddressSanitizer: heap-use-after-free in PopBox::buttonClicked(plat::Object*) (app/PopBox.cpp)"),
            (USE_AFTER_FREE.replace("../app/", "/usr/include/app/").replace("../platform/", "/opt/x/"),
             "AddressSanitizer: heap-use-after-free in main (desktop/main.cpp)"),
            ("screen 1001 MainMenuLayer\n", None),
        ]
        for text, signature in rows:
            with self.subTest(signature=signature):
                self.assertEqual(randomplay.sanitizer_signature(text, SOURCE), signature)

    def test_reports_at_other_addresses_and_lines_have_one_signature(self):
        other = USE_AFTER_FREE.replace("0x612000014528", "0x61500001a0").replace("PopBox.cpp:68", "PopBox.cpp:70")
        self.assertEqual(randomplay.sanitizer_signature(other, SOURCE),
                         randomplay.sanitizer_signature(USE_AFTER_FREE, SOURCE))

    def test_a_check_is_its_kind_and_its_request_or_screen(self):
        rows = [
            ("request-under-overlay", "MSG_GAMESERVER_MALL/MSG_MALL_ENTER sent at step 4 (back) while the loading "
                                      "overlay is up (loading count 1)",
             "request-under-overlay: MSG_GAMESERVER_MALL/MSG_MALL_ENTER"),
            ("blocker-left-up", "the touch blocker is still up 31 s after the last step on 1023 CardSaleAnnexLayer",
             "blocker-left-up: 1023 CardSaleAnnexLayer"),
            ("overlay-left-up", "the loading overlay is still up 31 s after the last step (loading count 2) on - "
                                "LogoLayer", "overlay-left-up: - LogoLayer"),
        ]
        for kind, what, signature in rows:
            with self.subTest(kind=kind):
                self.assertEqual(randomplay.check_signature(kind, what), signature)


class Flags(unittest.TestCase):
    def signatures(self, run):
        return [signature for signature, _ in run.flags()]

    def test_each_way_a_run_goes_wrong_is_flagged_once(self):
        blocker = "check: blocker-left-up: the touch blocker is still up 31 s after the last step on 1001 MainMenuLayer\n"
        request = "check: request-under-overlay: MSG_LOGIN_GAME sent at step 3 (back) while the loading overlay is up\n"
        rows = [
            ("a clean run", result(out="screen 1001 MainMenuLayer\n"), []),
            ("the player quit", result(status=1, out="stopped: random:9: frames 3: " + randomplay.QUIT_TEXT), []),
            ("a sanitizer report", result(status=1, err=USE_AFTER_FREE),
             ["AddressSanitizer: heap-use-after-free in PopBox::buttonClicked(plat::Object*) (app/PopBox.cpp)"]),
            ("the server's report", result(server_err=LEAK),
             ["server: LeakSanitizer: detected memory leaks in CardSaleLayer::init() (screens/cards/CardSaleLayer.cpp)"]),
            ("a crash", result(status=None, signal=signal.SIGSEGV), ["crash: signal SIGSEGV"]),
            ("an unknown status", result(status=134), ["crash: status 134"]),
            ("no frame: the watchdog's abort is not a report of its own",
             result(status=None, signal=signal.SIGABRT, hung=randomplay.NO_FRAME,
                    err="==1==ERROR: AddressSanitizer: ABRT on unknown address 0x1 (pc 0x2)\n"),
             ["no frame for 30 s"]),
            ("stopped by the driver once its check showed", result(status=None, signal=signal.SIGKILL, out=request,
                                                                     stopped_early=True),
             ["request-under-overlay: MSG_LOGIN_GAME"]),
            ("a check", result(status=3, out=blocker), ["blocker-left-up: 1001 MainMenuLayer"]),
            ("the blocker left up after the server died", result(status=3, out=blocker, server_alive=False), []),
            ("a request under the overlay, the server since gone", result(status=3, out=request, server_alive=False),
             ["request-under-overlay: MSG_LOGIN_GAME"]),
        ]
        for name, run, signatures in rows:
            with self.subTest(name):
                self.assertEqual(self.signatures(run), signatures)

    def test_a_step_that_failed_is_told_apart_from_a_quit(self):
        self.assertEqual(result(status=1, out="stopped: road.txt:3: tap login: no such node showed\n").stopped(),
                         "road.txt:3: tap login: no such node showed")
        self.assertIsNone(result(status=1, out="stopped: x: " + randomplay.QUIT_TEXT + "\n").stopped())
        self.assertIsNone(result(status=1, err=USE_AFTER_FREE).stopped())

    def test_screens_are_read_from_the_hosts_lines(self):
        run = result(out="grailwick: package p\nscreen - LogoLayer\nhost: x\nscreen 1001 MainMenuLayer\n")
        self.assertEqual(run.screens(), [("-", "LogoLayer"), ("1001", "MainMenuLayer")])

FAKE_SERVER = """#!/usr/bin/env python3
import json, signal, sys, time
ports = sys.argv[sys.argv.index("--ports-file") + 1]
with open(ports, "w") as file:
    json.dump({"gateway": 1, "game": [2], "login_url": 3, "verify": 4}, file)
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
time.sleep(600)
"""

# A stand-in for the host: writes the script back, beats once, then does what
# the script's first step names.
FAKE_HOST = """#!/usr/bin/env python3
import os, sys, time
args = sys.argv
value = lambda name: args[args.index(name) + 1]
script = open(value("--script")).read()
with open(value("--write-script"), "w") as file:
    file.write("# the steps of a grailwick run\\n" + script)
with open(value("--heartbeat"), "w") as file:
    file.write("0\\n")
settings = os.path.exists(os.path.join(value("--writable"), "settings.json"))
print("screen - LogoLayer", flush=True)
print("screen 1001 MainMenuLayer" if settings else "screen 1007 UserNavigationLayer", flush=True)
if script.startswith("hang"):
    time.sleep(600)
if script.startswith("check"):
    print("check: request-under-overlay: MSG_X sent at step 1 (check) while the loading overlay is up", flush=True)
    time.sleep(600)
if script.startswith("crash"):
    os.kill(os.getpid(), 11)
"""


class Play(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        root = self.folder.name
        os.makedirs(os.path.join(root, "build", "tools", "testserver"))
        for path, text in (("build/grailwick", FAKE_HOST), ("build/tools/testserver/gw_testserver", FAKE_SERVER)):
            with open(os.path.join(root, path), "w") as file:
                file.write(text)
            os.chmod(os.path.join(root, path), 0o755)
        self.build = randomplay.Build(os.path.join(root, "build"))
        self.no_frame = randomplay.NO_FRAME_SECONDS
        randomplay.NO_FRAME_SECONDS = 1

    def tearDown(self):
        randomplay.NO_FRAME_SECONDS = self.no_frame
        self.folder.cleanup()

    def play(self, profile, steps, until=None):
        folder = tempfile.mkdtemp(dir=self.folder.name)
        return randomplay.play(self.build, profile, folder, steps, until=until)

    def test_a_clean_run_gives_its_screens_and_script_and_the_returning_device_its_settings(self):
        run = self.play("returning", ["tap 1,2", "back"])
        self.assertEqual(run.flags(), [])
        self.assertEqual(run.script, ["tap 1,2", "back"])
        self.assertEqual(run.screens(), [("-", "LogoLayer"), ("1001", "MainMenuLayer")])
        self.assertEqual(self.play("new", ["tap 1,2"]).screens()[1], ("1007", "UserNavigationLayer"))

    def test_a_host_without_frames_is_stopped_by_the_watchdog(self):
        started = time.monotonic()
        run = self.play("new", ["hang"])
        self.assertLess(time.monotonic() - started, 20)
        self.assertEqual([signature for signature, _ in run.flags()], [randomplay.NO_FRAME])

    def test_a_replay_waiting_for_a_check_stops_once_it_shows(self):
        started = time.monotonic()
        run = self.play("new", ["check"], until="request-under-overlay: MSG_X")
        self.assertLess(time.monotonic() - started, 20)
        self.assertTrue(run.stopped_early)
        self.assertEqual([signature for signature, _ in run.flags()], ["request-under-overlay: MSG_X"])

    def test_a_crash_is_flagged_with_its_signal(self):
        self.assertEqual([signature for signature, _ in self.play("new", ["crash"]).flags()], ["crash: signal SIGSEGV"])



if __name__ == "__main__":
    unittest.main()
