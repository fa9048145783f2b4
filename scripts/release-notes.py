#!/usr/bin/env python3
"""Writes the release notes from NEWS.md into the Debian changelog and the
<releases> blocks of the AppStream files, or checks that they agree.

  scripts/release-notes.py --write   rewrite the changelog and the blocks
  scripts/release-notes.py --check   exit 1, naming each file that differs

NEWS.md holds one "## VERSION (YYYY-MM-DD)" heading per version, newest
first, each followed by "- " items (continued on lines indented by two
blanks). The newest version must be the one that project(VERSION ...) in
CMakeLists.txt sets; the maintainer line of the changelog is the package
contact that packaging/CMakeLists.txt gives CPack.
"""

import argparse
import datetime
import re
import sys
import textwrap
from pathlib import Path
from xml.sax.saxutils import escape

ROOT = Path(__file__).resolve().parent.parent
NEWS = ROOT / "NEWS.md"
CHANGELOG = ROOT / "packaging" / "debian" / "changelog"
METAINFO = sorted((ROOT / "packaging").glob("*.metainfo.xml"))
HEADING = re.compile(r"^## (\S+) \((\d{4}-\d{2}-\d{2})\)$")


class NewsError(Exception):
    pass


def read_news(text):
    """Returns [(version, date, [item, ...]), ...] in the file's order."""
    releases = []
    item = None
    for number, line in enumerate(text.splitlines(), 1):
        heading = HEADING.match(line)
        if heading:
            version, date = heading.groups()
            try:
                datetime.date.fromisoformat(date)
            except ValueError:
                raise NewsError(f"NEWS.md:{number}: no such date {date}")
            releases.append((version, date, []))
            item = None
        elif line.startswith("## "):
            raise NewsError(f"NEWS.md:{number}: a version heading is '## VERSION (YYYY-MM-DD)'")
        elif not releases:
            continue
        elif line.startswith("- "):
            item = [line[2:].strip()]
            releases[-1][2].append(item)
        elif line.startswith("  ") and item is not None and line.strip():
            item.append(line.strip())
        elif line.strip():
            raise NewsError(f"NEWS.md:{number}: an item starts with '- ' and goes on indented by two blanks")
        else:
            item = None
    if not releases:
        raise NewsError("NEWS.md has no version heading")
    result = []
    for version, date, items in releases:
        if not items:
            raise NewsError(f"NEWS.md: version {version} has no items")
        result.append((version, date, [" ".join(parts) for parts in items]))
    return result


def project_version():
    found = re.search(r"project\(\S+ VERSION (\S+)", (ROOT / "CMakeLists.txt").read_text())
    if not found:
        raise NewsError("CMakeLists.txt sets no project VERSION")
    return found.group(1)


def maintainer():
    found = re.search(r'set\(CPACK_PACKAGE_CONTACT "([^"]+)"\)', (ROOT / "packaging" / "CMakeLists.txt").read_text())
    if not found:
        raise NewsError("packaging/CMakeLists.txt sets no CPACK_PACKAGE_CONTACT")
    return found.group(1)


def changelog(releases, contact):
    entries = []
    for version, date, items in releases:
        day = datetime.datetime.fromisoformat(date + "T12:00:00+00:00")
        lines = [f"brimwold ({version}) unstable; urgency=medium", ""]
        for item in items:
            lines += textwrap.wrap(item, 76, initial_indent="  * ", subsequent_indent="    ",
                                   break_on_hyphens=False, break_long_words=False)
        # RFC 5322 dates in English whatever the locale.
        stamp = "{}, {:02d} {} {} 12:00:00 +0000".format(
            ("Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun")[day.weekday()], day.day,
            ("Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec")[day.month - 1],
            day.year)
        lines += ["", f" -- {contact}  {stamp}"]
        entries.append("\n".join(lines) + "\n")
    return "\n".join(entries)


def releases_block(releases, indent):
    inner = indent + "  "
    lines = [indent + "<releases>"]
    for version, date, items in releases:
        lines.append(f'{inner}<release version="{escape(version)}" date="{date}">')
        lines.append(f"{inner}  <description>")
        lines.append(f"{inner}    <ul>")
        lines += [f"{inner}      <li>{escape(item)}</li>" for item in items]
        lines.append(f"{inner}    </ul>")
        lines.append(f"{inner}  </description>")
        lines.append(f"{inner}</release>")
    lines.append(indent + "</releases>")
    return "\n".join(lines)


def metainfo(text, releases, name):
    found = re.search(r"^([ \t]*)<releases>.*?</releases>[ \t]*$", text, re.S | re.M)
    if not found:
        raise NewsError(f"{name} has no <releases> block")
    return text[: found.start()] + releases_block(releases, found.group(1)) + text[found.end():]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    mode = parser.add_mutually_exclusive_group(required=True)
    mode.add_argument("--write", action="store_true")
    mode.add_argument("--check", action="store_true")
    args = parser.parse_args()
    try:
        releases = read_news(NEWS.read_text(encoding="utf-8"))
        version = project_version()
        if releases[0][0] != version:
            raise NewsError(f"NEWS.md's newest version is {releases[0][0]}, CMakeLists.txt's is {version}")
        wanted = {CHANGELOG: changelog(releases, maintainer())}
        for path in METAINFO:
            wanted[path] = metainfo(path.read_text(encoding="utf-8"), releases, path.name)
    except (NewsError, OSError) as error:
        print(f"release-notes: {error}", file=sys.stderr)
        return 2
    differ = []
    for path, text in wanted.items():
        old = path.read_text(encoding="utf-8") if path.exists() else None
        if old == text:
            continue
        if args.write:
            path.write_text(text, encoding="utf-8")
            print(f"wrote {path.relative_to(ROOT)}")
        else:
            differ.append(path.relative_to(ROOT))
    for path in differ:
        print(f"release-notes: {path} does not say what NEWS.md says (scripts/release-notes.py --write)",
              file=sys.stderr)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
