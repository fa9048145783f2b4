"""Walks what a screen reader sees of the running game over the
accessibility bus and fails on any control without a name, and when the map
holds no cities.

    readertree.py

The game must already run on the same session bus (readertree.sh starts both). The walk starts at the
title window, opens the new game window from the menu, starts a game with
the first character and walks the map, status and command windows, and
every window that comes up on the way (the story window of the prologue).
"""
import os
import subprocess
import sys
import time

import pyatspi

CONTROLS = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_PROGRESS_BAR, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_IMAGE, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU, pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM,
}


def game(timeout=60):
    desktop = pyatspi.Registry.getDesktop(0)
    end = time.time() + timeout
    while time.time() < end:
        for app in desktop:
            if app is not None and app.name == "TheBrimwold":
                return app
        time.sleep(0.2)
    sys.exit("the game never showed on the accessibility bus")


def shown(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(node, path, unnamed, seen):
    if node is None:
        return
    role = node.getRole()
    where = path + [f"{node.getRoleName()} '{node.name}'"]
    if role in CONTROLS and shown(node) and not node.name.strip():
        unnamed.append(" > ".join(where))
    seen.append(role)
    for child in node:
        walk(child, where, unnamed, seen)


def frames(app):
    return [w for w in app if w is not None and shown(w)]


def find(node, role, name):
    if node is None:
        return None
    if node.getRole() == role and node.name == name:
        return node
    for child in node:
        hit = find(child, role, name)
        if hit is not None:
            return hit
    return None


def findstart(node, role, prefix):
    if node is None:
        return None
    if node.getRole() == role and node.name.startswith(prefix):
        return node
    for child in node:
        hit = findstart(child, role, prefix)
        if hit is not None:
            return hit
    return None


def press(node):
    action = node.queryAction()
    for k in range(action.nActions):
        if action.getName(k) in ("press", "click", "Press", "SetFocus", "toggle"):
            action.doAction(k)
            return
    action.doAction(0)


def waitfor(app, title, timeout=60):
    """The shown window of that title; a title ending in a space stands for
    any that starts with it (the title window's has the version after it)."""
    end = time.time() + timeout
    while time.time() < end:
        for w in frames(app):
            if w.name == title or (title.endswith(" ") and w.name.startswith(title)):
                return w
        time.sleep(0.2)
    sys.exit(f"the window '{title}' never came: {[w.name for w in frames(app)]}")


def main():
    app = game()
    unnamed = []
    walked = {}

    def walkall():
        for w in frames(app):
            if w.name in walked:
                continue
            seen = []
            walk(w, [], unnamed, seen)
            walked[w.name] = len(seen)

    title = waitfor(app, "The Brimwold ")
    percent = os.environ.get("READER_SCALE")
    if percent:
        # The title window's client area is 499 pixels wide at 100 %. The
        # accessibility bus gives Qt's own sizes, before its scale factor,
        # so the size is the X window's.
        info = subprocess.run(["xwininfo", "-name", title.name], capture_output=True, text=True).stdout
        width = next((int(line.split(":")[1]) for line in info.splitlines() if line.strip().startswith("Width:")), 0)
        wanted = 499 * int(percent) / 100
        print(f"the title window is {width} pixels wide at {percent} %")
        if abs(width - wanted) > 4:
            print(f"the screen scale of the settings file was not applied: {width} pixels, not {wanted:.0f}")
            return 1
    walkall()
    item = find(title, pyatspi.ROLE_MENU_ITEM, "New Game")
    if item is None:
        sys.exit("the title window's menu has no New Game item")
    press(item)
    newgame = waitfor(app, "New Game")
    walkall()
    confirm = find(newgame, pyatspi.ROLE_PUSH_BUTTON, "확인")
    if confirm is None:
        sys.exit("the new game window has no 확인 button")
    press(confirm)
    # The question whether to take this character: its box is walked too.
    box = waitfor(app, "The Brimwold")
    walkall()
    yes = findstart(box, pyatspi.ROLE_PUSH_BUTTON, "예")
    if yes is None:
        sys.exit("the question has no 예 button")
    press(yes)
    # The map with its status and command windows, and the prologue over them.
    waitfor(app, "로반햄 대륙 서남부")
    waitfor(app, "Command")
    waitfor(app, "Inspector")
    time.sleep(1.0)
    walkall()
    themap = waitfor(app, "로반햄 대륙 서남부")
    cities = find(themap, pyatspi.ROLE_IMAGE, "지도")
    if cities is None or cities.childCount == 0:
        unnamed.append("the map has no cities for a screen reader")
    else:
        print(f"the map holds {cities.childCount} cities, the first '{cities[0].name}'")
    for name, count in walked.items():
        print(f"walked '{name}': {count} items")
    if unnamed:
        print("controls without a name:")
        for line in unnamed:
            print("  " + line)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
