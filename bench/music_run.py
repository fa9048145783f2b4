#!/usr/bin/env python3
"""Starts a program that plays music into a sound file, and prints one line:
NAME FIRST_SOUND_SECONDS PEAK_KIB RENDERED_SECONDS SHOWN_SECONDS.

    music_run.py NAME SECONDS SOUNDFILE COMMAND [ARG ...]

FIRST_SOUND_SECONDS is the time from the start to the first sample that is
not silence (-1 when none came); after SECONDS the program's peak resident
size (VmHWM) is read and it is stopped with SIGTERM. RENDERED_SECONDS is the
length of the sound written (raw 16-bit stereo at 44.1 kHz). The program's
first window is given the keyboard focus once it is shown, SHOWN_SECONDS
after the start (-1 when no window was seen)."""
import ctypes
import ctypes.util
import os
import signal
import subprocess
import sys
import time

name, seconds, soundfile = sys.argv[1], float(sys.argv[2]), sys.argv[3]
command = sys.argv[4:]
if os.path.exists(soundfile):
    os.remove(soundfile)


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class Focus:
    """Gives the keyboard focus to the first window shown, as a window manager
    does: the game starts its title tune when its title window becomes active,
    and the Xvfb server of the benchmark runs no window manager."""

    def __init__(self):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                      ctypes.POINTER(ctypes.c_uint)]
        self.x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(WindowAttributes)]
        self.x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        # A window that goes away between the look and the focus is no error.
        self.handler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        self.x.XSetErrorHandler(self.handler)
        self.display = self.x.XOpenDisplay(None)
        self.done = not self.display
        self.shown = -1.0

    def poll(self, now):
        if self.done:
            return
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        root_window = self.x.XDefaultRootWindow(self.display)
        if not self.x.XQueryTree(self.display, root_window, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return
        for i in range(count.value):
            attributes = WindowAttributes()
            if (self.x.XGetWindowAttributes(self.display, children[i], ctypes.byref(attributes))
                    and attributes.map_state == 2 and not attributes.override_redirect):
                self.x.XSetInputFocus(self.display, children[i], 2, 0)  # RevertToParent, CurrentTime
                self.done = True
                self.shown = now
                break
        if children:
            self.x.XFree(children)
        self.x.XSync(self.display, 0)


focus = Focus()
start = time.monotonic()
program = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
first = -1.0
seen = 0
while time.monotonic() - start < seconds and program.poll() is None:
    focus.poll(time.monotonic() - start)
    if first < 0 and os.path.exists(soundfile):
        with open(soundfile, "rb") as f:
            f.seek(seen)
            chunk = f.read()
        if any(chunk):
            first = time.monotonic() - start
        seen += len(chunk)
    time.sleep(0.005)

peak = 0
try:
    with open(f"/proc/{program.pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                peak = int(line.split()[1])
except FileNotFoundError:
    pass
program.send_signal(signal.SIGTERM)
try:
    program.wait(timeout=10)
except subprocess.TimeoutExpired:
    program.kill()
    program.wait()
rendered = os.path.getsize(soundfile) / (44100 * 4) if os.path.exists(soundfile) else 0.0
print(f"{name} {first:.4f} {peak} {rendered:.2f} {focus.shown:.4f}")
