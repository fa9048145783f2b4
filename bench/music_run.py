#!/usr/bin/env python3
"""Starts a program that plays music into a sound file, and prints one line:
NAME FIRST_SOUND_SECONDS PEAK_KIB RENDERED_SECONDS.

    music_run.py NAME SECONDS SOUNDFILE COMMAND [ARG ...]

FIRST_SOUND_SECONDS is the time from the start to the first sample that is
not silence (-1 when none came); after SECONDS the program's peak resident
size (VmHWM) is read and it is stopped with SIGTERM. RENDERED_SECONDS is the
length of the sound written (raw 16-bit stereo at 44.1 kHz)."""
import os
import signal
import subprocess
import sys
import time

name, seconds, soundfile = sys.argv[1], float(sys.argv[2]), sys.argv[3]
command = sys.argv[4:]
if os.path.exists(soundfile):
    os.remove(soundfile)

start = time.monotonic()
program = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
first = -1.0
seen = 0
while time.monotonic() - start < seconds and program.poll() is None:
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
print(f"{name} {first:.4f} {peak} {rendered:.2f}")
