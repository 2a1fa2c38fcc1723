#!/usr/bin/env python3
"""Writes the HTML form of the user's guide (the page Help > Contents opens) from its Markdown.

Usage: python3 tools/user_guide_html.py [--check] [guide.md [guide.html]]
(default: docs/user-guide.md and docs/user-guide.html beside it). With --check nothing is written;
the exit status is 1 when the HTML is not what the Markdown gives.

The guide keeps to a small part of Markdown, which is all this reads: headings (#, ##, ###),
paragraphs, lists ("- " and "1. ", continued by indented lines), tables, code blocks indented by
four blanks, and inline `code`, **strong**, *emphasis* and [links](address).
"""

import html
import re
import sys
from pathlib import Path

STYLE = """\
body { font-family: sans-serif; max-width: 52em; margin: 2em auto; padding: 0 1em; line-height: 1.45; }
code, pre { font-family: monospace; background: #f3f3f0; }
pre { padding: 0.6em 0.8em; overflow-x: auto; }
table { border-collapse: collapse; margin: 0.8em 0; }
th, td { border: 1px solid #bbb; padding: 0.25em 0.6em; text-align: left; vertical-align: top; }
h2 { border-bottom: 1px solid #ccc; margin-top: 1.8em; }
"""

INLINE = re.compile(r"`([^`]+)`|\*\*(.+?)\*\*|\*(.+?)\*|\[([^\]]+)\]\(([^)\s]+)\)")


def inline(text):
    """Escapes text and turns its inline marks into HTML."""
    out = []
    pos = 0
    for match in INLINE.finditer(text):
        out.append(html.escape(text[pos:match.start()], quote=False))
        code, strong, emphasis, label, address = match.groups()
        if code is not None:
            out.append("<code>" + html.escape(code, quote=False) + "</code>")
        elif strong is not None:
            out.append("<strong>" + inline(strong) + "</strong>")
        elif emphasis is not None:
            out.append("<em>" + inline(emphasis) + "</em>")
        else:
            if address.endswith(".md"):  # another guide page is not shipped; its HTML form is
                address = address[:-3] + ".html"
            out.append('<a href="' + html.escape(address) + '">' + inline(label) + "</a>")
        pos = match.end()
    out.append(html.escape(text[pos:], quote=False))
    return "".join(out)


def anchor(title):
    return re.sub(r"[^a-z0-9]+", "-", title.lower()).strip("-")


def table_cells(line):
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def convert(markdown):
    lines = markdown.splitlines()
    body = []
    title = "User's guide"
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.strip():
            i += 1
            continue
        heading = re.match(r"(#{1,3}) (.*)", line)
        if heading:
            level = len(heading.group(1))
            text = heading.group(2).strip()
            if level == 1:
                title = text
            body.append(f'<h{level} id="{anchor(text)}">{inline(text)}</h{level}>')
            i += 1
        elif line.startswith("    "):
            block = []
            while i < len(lines) and (lines[i].startswith("    ") or not lines[i].strip()):
                block.append(lines[i][4:])
                i += 1
            while block and not block[-1].strip():
                block.pop()
            body.append("<pre>" + html.escape("\n".join(block), quote=False) + "</pre>")
        elif line.startswith("|"):
            rows = []
            while i < len(lines) and lines[i].startswith("|"):
                rows.append(table_cells(lines[i]))
                i += 1
            body.append("<table>")
            body.append("<tr>" + "".join(f"<th>{inline(c)}</th>" for c in rows[0]) + "</tr>")
            for row in rows[2:]:
                body.append("<tr>" + "".join(f"<td>{inline(c)}</td>" for c in row) + "</tr>")
            body.append("</table>")
        elif re.match(r"(- |\d+\. )", line):
            tag = "ul" if line.startswith("- ") else "ol"
            items = []
            while i < len(lines) and (re.match(r"(- |\d+\. )", lines[i]) or lines[i].startswith("  ")):
                item = re.match(r"(- |\d+\. )?\s*(.*)", lines[i])
                if item.group(1):
                    items.append(item.group(2))
                else:
                    items[-1] += " " + item.group(2)
                i += 1
            body.append(f"<{tag}>" + "".join(f"<li>{inline(item)}</li>" for item in items) + f"</{tag}>")
        else:
            paragraph = []
            while i < len(lines) and lines[i].strip() and not re.match(r"(#{1,3} |\||- |\d+\. |    )", lines[i]):
                paragraph.append(lines[i].strip())
                i += 1
            body.append("<p>" + inline(" ".join(paragraph)) + "</p>")
    return (
        "<!DOCTYPE html>\n"
        '<html lang="en">\n<head>\n<meta charset="utf-8">\n'
        f"<title>{html.escape(title)}</title>\n<style>\n{STYLE}</style>\n</head>\n<body>\n"
        + "\n".join(body)
        + "\n</body>\n</html>\n"
    )


def main(arguments):
    check = "--check" in arguments
    paths = [a for a in arguments if a != "--check"]
    source = Path(paths[0]) if paths else Path(__file__).resolve().parent.parent / "docs" / "user-guide.md"
    target = Path(paths[1]) if len(paths) > 1 else source.with_suffix(".html")
    wanted = convert(source.read_text(encoding="utf-8"))
    if check:
        if not target.exists() or target.read_text(encoding="utf-8") != wanted:
            print(f"{target} is not up to date: run python3 tools/user_guide_html.py", file=sys.stderr)
            return 1
        return 0
    target.write_text(wanted, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
