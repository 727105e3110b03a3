#!/usr/bin/env python3
"""tools/sim-box as a user meets it: its link, a second sim-box on the same link, and its ends."""
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

SIM_BOX = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "sim-box")


class SimBox:
    def __init__(self, *args, env=None):
        self.proc = subprocess.Popen([sys.executable, SIM_BOX, *args], stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True, env=env)

    def first_line(self):
        return self.proc.stdout.readline().strip()

    def wait(self):
        out, err = self.proc.communicate(timeout=10)
        return self.proc.returncode, out, err


class SimBoxTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="sim-box-test-")
        self.assertTrue(os.path.basename(self.folder.name).startswith("sim-box-test-"))
        self.link = os.path.join(self.folder.name, "box")
        self.started = []

    def tearDown(self):
        for box in self.started:
            if box.proc.poll() is None:
                box.proc.kill()
            box.proc.communicate()
        self.folder.cleanup()

    def start(self, *args, env=None):
        box = SimBox("--link", self.link, *args, env=env)
        self.started.append(box)
        return box

    def start_and_wait_for_link(self, *args):
        box = self.start(*args)
        line = box.first_line()
        self.assertTrue(line.startswith(f"box line: {self.link} -> /dev/pts/"), line)
        return box, line.split(" -> ")[1]

    def test_a_second_sim_box_on_a_held_link_is_refused_and_leaves_the_first_its_link(self):
        first, device = self.start_and_wait_for_link()
        code, out, err = self.start().wait()
        self.assertEqual(code, 1)
        self.assertEqual(out, "")
        self.assertIn(f"{self.link} is held by another running sim-box", err)
        self.assertEqual(os.readlink(self.link), device)
        # The first one still hears what is written to the link.
        fd = os.open(self.link, os.O_WRONLY | os.O_NOCTTY)
        os.write(fd, bytes.fromhex("5A5BFF190000"))
        os.close(fd)
        self.assertRegex(first.first_line(), r"^\+ *[0-9.]+ ms  5A 5B FF 19 00 00$")

    def test_the_link_goes_at_every_ordinary_end(self):
        for how in ("interrupt", "terminate", "hang-up", "time up"):
            with self.subTest(how):
                box, device = self.start_and_wait_for_link(*(["--seconds", "0.3"] if how == "time up" else []))
                self.assertEqual(os.readlink(self.link), device)
                if how != "time up":
                    box.proc.send_signal({"interrupt": signal.SIGINT, "terminate": signal.SIGTERM,
                                          "hang-up": signal.SIGHUP}[how])
                code, _, err = box.wait()
                self.assertEqual(code, 0, err)
                self.assertFalse(os.path.lexists(self.link))

    def test_a_link_left_by_a_killed_sim_box_is_taken_over(self):
        killed, _ = self.start_and_wait_for_link()
        killed.proc.kill()
        killed.wait()
        self.assertTrue(os.path.islink(self.link))
        _, device = self.start_and_wait_for_link()
        self.assertEqual(os.readlink(self.link), device)

    def test_a_file_on_the_link_is_kept_and_named(self):
        with open(self.link, "w") as f:
            f.write("mine")
        code, _, err = self.start().wait()
        self.assertEqual(code, 1)
        self.assertIn(f"cannot make the link {self.link}", err)
        with open(self.link) as f:
            self.assertEqual(f.read(), "mine")

    def test_the_default_link_is_in_the_users_runtime_folder(self):
        env = {**os.environ, "XDG_RUNTIME_DIR": self.folder.name}
        where = subprocess.run([sys.executable, SIM_BOX, "--print-link"], env=env, capture_output=True,
                               text=True, check=True).stdout.strip()
        self.assertEqual(where, os.path.join(self.folder.name, "capdesk-box"))
        box = SimBox("--seconds", "0.3", env=env)
        self.started.append(box)
        self.assertTrue(box.first_line().startswith(f"box line: {where} -> /dev/pts/"))
        self.assertEqual(box.wait()[0], 0)
        self.assertFalse(os.path.lexists(where))


if __name__ == "__main__":
    unittest.main()
