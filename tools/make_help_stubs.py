#!/usr/bin/env python3
"""Writes the placeholder help book into data/html/: index.htm, main_index.htm, the book
file wxOrvex.hhp and one page per help key or fixed page name.

The names come from tools/helpkeys.txt and from the sources: every "STR_..." help key and
every "....htm" page name quoted in a .cpp file. Run by hand after adding dialogs; the build
does not run it. Pages that exist are rewritten only when they are still placeholders, so a
page written by hand is kept."""
import html
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "data" / "html"
MARK = "<!-- placeholder page -->"
SOURCE_DIRS = ["core", "symmetry", "calc", "render2d", "gui", "strfile", "settings", "input", "import",
               "render3d", "output", "view", "display", "diffraction"]


def page_for_key(key):
    """As the program names a dialog's page: first STR_ -> HIDD_, + .HTM, lower case."""
    if key.endswith(".htm"):
        return key
    return (key.replace("STR_", "HIDD_", 1) + ".HTM").lower()


def names():
    found = set()
    for line in (ROOT / "tools" / "helpkeys.txt").read_text().splitlines():
        line = line.strip()
        if line and not line.startswith("#"):
            found.add(line)
    for d in SOURCE_DIRS:
        for src in (ROOT / d).rglob("*.cpp"):
            text = src.read_text(errors="replace")
            found.update(re.findall(r'"(STR_[A-Z0-9_]+)"', text))
            found.update(re.findall(r'"([a-z0-9_]+\.htm)"', text))
    found.discard("STR_")
    return sorted({page_for_key(n) for n in found} - {"index.htm", "main_index.htm"})


def write(name, title, body):
    path = OUT / name
    if path.exists() and MARK not in path.read_text(errors="replace"):
        return  # written by hand
    path.write_text(f"<html>{MARK}\n<head><title>{html.escape(title)}</title></head>\n<body>\n"
                    f"<h2>{html.escape(title)}</h2>\n{body}\n</body>\n</html>\n")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    pages = names()
    links = "\n".join(f'<li><a href="{p}">{html.escape(p[:-4])}</a></li>' for p in pages)
    write("index.htm", "ORVEX Help",
          "<p>ORVEX builds, calculates, draws and analyses crystal and molecular structures.</p>\n"
          "<p>The help pages of the dialogs:</p>\n<ul>\n" + links + "\n</ul>")
    write("main_index.htm", "ORVEX Help: text windows",
          '<p>Text windows show listings and files. See also the <a href="index.htm">contents</a>.</p>')
    for p in pages:
        write(p, p[:-4], '<p>This page has not been written yet.</p>\n<p><a href="index.htm">Contents</a></p>')
    (OUT / "wxOrvex.hhp").write_text("[OPTIONS]\nTitle=ORVEX Help\nDefault topic=index.htm\n\n[FILES]\n" +
                                     "\n".join(["index.htm", "main_index.htm"] + pages) + "\n")
    print(f"{len(pages) + 2} pages in {OUT}")


if __name__ == "__main__":
    main()
