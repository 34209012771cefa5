#!/usr/bin/env python3
"""Checks the fact table in editor/FactTexts.cpp: count, lengths, plain ASCII."""
import re, sys, pathlib

src = pathlib.Path(__file__).resolve().parent.parent / "editor" / "FactTexts.cpp"
pairs = re.findall(r'\{\s*"((?:[^"\\]|\\.)*)",\s*"((?:[^"\\]|\\.)*)"\s*\}', src.read_text())
bad = 0
for i, (title, text) in enumerate(pairs):
    for what, s, lo, hi in (("title", title, 1, 33), ("text", text, 78, 178)):
        if not (lo <= len(s) <= hi) or not all(32 <= ord(c) < 127 for c in s) or "\\" in s:
            print(f"{i:2d} {what} {len(s)}: {s}")
            bad += 1
print(f"{len(pairs)} facts, {bad} problems")
sys.exit(0 if len(pairs) == 73 and bad == 0 else 1)
