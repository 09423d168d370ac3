#!/usr/bin/env python3
"""Copies of text files of this machine, one line of each to be edited by the editor.

  realfiles.py prepare DIR COUNT   copies COUNT files into DIR (some turned into CR LF, no
                                   final line end, a byte-order mark or Latin-1), picks for
                                   each a word that occurs once in it on a line short enough
                                   to edit whole, and writes the profile that edits them all
                                   (profile.rexx) and what each file must become
  realfiles.py check DIR           counts the files whose bytes differ from what the edit
                                   alone makes of them; exits 1 when there is one

The edit replaces the word by a longer, a shorter or an upper-case one: every byte outside
it must stay as it was, tabs, trailing blanks, line ends and the rest.
"""
import json
import os
import random
import re
import sys

ROOTS = ["/usr/include", "/usr/share/doc", "/etc", "/usr/share/zoneinfo", "/usr/share/perl",
         "/usr/share/perl5", "/usr/share/i18n", "/usr/share/misc", "/usr/share/javascript",
         "/usr/share/vim", "/usr/share/cmake-3.25", "/usr/lib/python3/dist-packages",
         "/usr/share/X11", "/usr/share/common-licenses", "/usr/share/bash-completion"]
BOM = b"\xef\xbb\xbf"
WORD = re.compile(rb"[A-Za-z_][A-Za-z0-9_]{2,}")


def candidates():
    found = []
    for root in ROOTS:
        for folder, dirs, files in os.walk(root):
            dirs.sort()
            for name in sorted(files):
                path = os.path.join(folder, name)
                try:
                    if os.path.islink(path) or not os.path.isfile(path):
                        continue
                    size = os.path.getsize(path)
                except OSError:
                    continue
                if 64 <= size <= 150_000:
                    found.append(path)
    return found


def readable(path):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return None
    # Text: no NUL, no end-of-file Ctrl+Z, few other control bytes.
    if b"\0" in data or b"\x1a" in data:
        return None
    controls = sum(1 for b in data if b < 32 and b not in (9, 10, 13, 12))
    return data if controls * 100 <= len(data) else None


def kinds(data):
    lines = data.split(b"\n")
    return {
        "tabs": b"\t" in data,
        "crlf": b"\r\n" in data,
        "nofinal": not data.endswith(b"\n"),
        "long": any(len(line) > 511 for line in lines),
        "bom": data.startswith(BOM),
        "latin1": not utf8(data),
        "utf8": utf8(data) and any(b > 127 for b in data),
    }


def utf8(data):
    try:
        data.decode("utf-8")
        return True
    except UnicodeDecodeError:
        return False


def pickedit(data, chooser):
    """A word occurring once in the file (in any case, also as a part of another word) on a line
    short enough to edit whole."""
    lowered = data.lower()
    counts = {}
    for match in WORD.finditer(lowered):
        counts[match.group()] = counts.get(match.group(), 0) + 1
    choices = []
    start = 0
    body = data[len(BOM):] if data.startswith(BOM) else data
    offset = len(data) - len(body)
    for line in body.split(b"\n"):
        text = line[:-1] if line.endswith(b"\r") else line
        columns = len(text) + 7 * text.count(b"\t")
        if columns <= 400 and b"\r" not in text:
            for match in WORD.finditer(text):
                word = match.group()
                # Once in the file, also inside other words: LOCATE finds this line.
                if counts.get(word.lower()) == 1 and lowered.count(word.lower()) == 1:
                    choices.append((b"\t" in text, word))
        start += len(line) + 1
    if not choices:
        return None
    # Lines with tabs first: they are what a rewrite would spoil.
    tabbed = [word for tab, word in choices if tab]
    return chooser.choice(tabbed if tabbed and chooser.random() < 0.7 else [word for _, word in choices])


def newword(word, index):
    if index % 3 == 0:
        return word + b"Zq"
    if index % 3 == 1 and len(word) > 3:
        return word[:-1]
    upper = word.upper()
    return upper if upper != word else word + b"Q"


def prepare(folder, count):
    chooser = random.Random(30)
    pool = candidates()
    chooser.shuffle(pool)
    picked = []
    seen = {k: 0 for k in ("tabs", "crlf", "nofinal", "long", "bom", "latin1", "utf8")}
    quota = {"long": count // 12, "utf8": count // 8, "tabs": count // 3}
    rest = []
    for path in pool:
        data = readable(path)
        if data is None:
            continue
        k = kinds(data)
        for kind, want in quota.items():
            if k[kind] and want > 0:
                quota[kind] -= 1
                picked.append((path, data))
                break
        else:
            if len(rest) < count:
                rest.append((path, data))
        if all(v <= 0 for v in quota.values()) and len(picked) + len(rest) >= count:
            break
    picked += rest[: max(0, count - len(picked))]

    manifest = []
    commands = []
    for index, (path, data) in enumerate(picked):
        # Some copies take a form of their own.
        form = index % 8
        if form == 1 and b"\r" not in data:
            data = data.replace(b"\n", b"\r\n")
        elif form == 2 and data.endswith(b"\n"):
            data = data.rstrip(b"\n")
        elif form == 3 and utf8(data) and not data.startswith(BOM):
            data = BOM + data
        elif form in (0, 4, 6) and kinds(data)["utf8"]:
            # Accented text in an 8-bit encoding: the editor reads it byte by byte.
            try:
                data = data.decode("utf-8").encode("latin-1")
            except UnicodeEncodeError:
                pass
        word = pickedit(data, chooser)
        if word is None:
            continue
        replaced = newword(word, index)
        name = "f%04d%s" % (index, os.path.splitext(path)[1][:8] or ".txt")
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
        expected = data.replace(word, replaced, 1)
        with open(os.path.join(folder, name + ".expected"), "wb") as f:
            f.write(expected)
        for kind, present in kinds(data).items():
            seen[kind] += present
        manifest.append({"name": name, "source": path, "word": word.decode(), "new": replaced.decode()})
        commands += ["EDIT " + name, "TOP", "LOCATE /%s/" % word.decode(),
                     "CHANGE /%s/%s/" % (word.decode(), replaced.decode()), "FILE"]
    with open(os.path.join(folder, "manifest.json"), "w") as f:
        json.dump(manifest, f, indent=1)
    with open(os.path.join(folder, "profile.rexx"), "w") as f:
        f.write("/* Edits one line of each copy; only the run started with -USER go does. */\n")
        f.write("parse arg how\nif how <> 'go' then exit 0\n")
        for command in commands:
            f.write("'%s'\n" % command)
        f.write("'QQUIT'\n")
    print("%d files: %s" % (len(manifest), ", ".join("%s %d" % kv for kv in seen.items())))


def check(folder):
    with open(os.path.join(folder, "manifest.json")) as f:
        manifest = json.load(f)
    wrong = []
    for entry in manifest:
        with open(os.path.join(folder, entry["name"]), "rb") as f:
            got = f.read()
        with open(os.path.join(folder, entry["name"] + ".expected"), "rb") as f:
            want = f.read()
        if got != want:
            wrong.append(entry)
    for entry in wrong[:20]:
        print("changed outside the edit: %s (from %s, %s -> %s)" %
              (entry["name"], entry["source"], entry["word"], entry["new"]))
    print("%d of %d files changed outside the edited columns" % (len(wrong), len(manifest)))
    return 1 if wrong else 0


if __name__ == "__main__":
    if sys.argv[1] == "prepare":
        prepare(sys.argv[2], int(sys.argv[3]))
    else:
        sys.exit(check(sys.argv[2]))
