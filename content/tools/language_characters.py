#!/usr/bin/env python3
"""Writes content/Raw/language_characters.txt from the translation tables.

Each language's row lists every character its texts can show, so that the
game renders them into the font texture before the first screen: the
characters of its own table, those of the English table (missing ids fall
back to English) and the digits and signs that numbers passed into texts
use. Placeholders ("{0}") and rich-text tags ("<icon_gold>", "<color=...>")
are not shown and are left out.

Run it after changing any "Translations - <id>.txt":
    python3 content/tools/language_characters.py
    python3 content/tools/language_characters.py --check   exits 1 when the table is stale
"""

import pathlib
import re
import sys

from generated_files import write_or_check

RAW = pathlib.Path(__file__).resolve().parent.parent / "Raw"
# The game's language ids, in the order of its supported list.
LANGUAGES = ["en", "pl", "de", "dk", "es", "fr", "id", "it", "jp", "ko", "nl", "pt", "ru", "th", "tr", "zh",
             "ar", "vi"]
# Numbers and amounts formatted into texts: digits, group blank, signs.
NUMBER_CHARACTERS = "0123456789 +-.,:%/()xX"
HIDDEN = re.compile(r"\{\d+[^}]*\}|<[^>]*>")


def shown_characters(table: pathlib.Path) -> set:
    """The characters the `string` cells of a translation table show."""
    lines = re.split(r"\r?\n", table.read_text(encoding="utf-8"))
    header = lines[0].split("\t")
    column = header.index("string")
    found = set()
    for line in lines[1:]:
        cells = line.split("\t")
        if not cells or cells[0] in ("#IGNORE",):
            continue
        if cells[0] == "#EOF":
            break
        text = cells[column] if column < len(cells) else ""
        text = HIDDEN.sub("", text.replace("\\n", "\n"))
        # Doubled braces of a composite format show as one brace.
        text = text.replace("{{", "{").replace("}}", "}")
        found.update(ch for ch in text if ch.isprintable() and ch not in "\t\\")
    return found


def main(argv) -> int:
    english = shown_characters(RAW / "Translations - en.txt")
    rows = ["short_name\tunique_characters"]
    for language in LANGUAGES:
        characters = shown_characters(RAW / f"Translations - {language}.txt") | english | set(NUMBER_CHARACTERS)
        rows.append(language + "\t" + "".join(sorted(characters)))
    # No line break after the last row: an empty last line is not a row.
    return write_or_check({RAW / "language_characters.txt": "\n".join(rows)}, "language_characters.py", argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
