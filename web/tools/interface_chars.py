"""Writes every character the game's sources can show: printable ASCII (numbers, scores and
names built at run time) and each non-ASCII character of the sources under the given folders."""
import os
import sys


def main():
    out, roots = sys.argv[1], sys.argv[2:]
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for root in roots:
        for folder, _, files in os.walk(root):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(folder, name), encoding="utf-8") as f:
                        chars.update(ch for ch in f.read() if ord(ch) >= 0x80)
    text = "".join(sorted(chars))
    # Rewrite only on change, so the font is cut again only when the texts changed.
    try:
        with open(out, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
