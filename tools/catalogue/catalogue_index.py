#!/usr/bin/env python3
"""Compile the catalogue tables into a C++ source that loads without parsing.

    catalogue_index.py DATA_DIR OUT.cpp

Reads DATA_DIR/records.tsv with DATA_DIR/homebrew.tsv appended, details.tsv
and nes2.tsv, and writes the rows as constant arrays of fixed-width rows
(catalogue/catalogueindex.h declares them) with every text in one UTF-16
pool, each distinct text once and with a constant string header of its own.
The program builds its tables from these arrays at start instead of
splitting some twelve thousand lines of text, and its texts are strings
over the pool that allocate nothing.

A shipped table is either whole or the build stops: a malformed row (wrong
column count, a number that does not parse, an empty text or one with a
control character, text after the last line feed) is an error naming the
file and line, where the run-time parser of the user's rows would skip it.
The catalogue's self-check parses the same files with that parser and
compares every row with the index, so the two readings cannot drift apart.

Standard library only; the output depends on nothing but the input bytes.
"""

import os
import re
import sys

RECORD_HEADER = "title\tmirroring\tbattery\tprg_crc\tprg_size\tchr_crc\tchr_size\tkey\tmapper"
DETAILS_HEADER = ("english_title\tdate\tpublisher\tlocal_title\tmirroring\tprg_crc\tprg_kib\t"
                  "chr_crc\tchr_kib\tmapper\tsave_memory")
NES2_HEADER = "key\tprg_crc\tchr_crc\tmapper\tsubmapper\tprg_ram\tprg_nvram\tchr_ram\tchr_nvram"

# Column kinds: text, crc (hexadecimal, 32 bits), size (decimal, 32 bits
# unsigned), int (decimal, 32 bits signed).
RECORD_COLUMNS = ["text", "int", "int", "crc", "size", "crc", "size", "crc", "int"]
DETAILS_COLUMNS = ["text", "text", "text", "text", "int", "crc", "int", "crc", "int", "int", "text"]
NES2_COLUMNS = ["crc", "crc", "crc", "int", "int", "int", "int", "int", "int"]

HEX = re.compile(r"[0-9A-Fa-f]{1,8}")
DECIMAL = re.compile(r"-?[0-9]{1,10}")


class TableError(Exception):
    pass


def field(kind, raw, where):
    if kind == "text":
        if not raw:
            raise TableError("%s: empty text" % where)
        if any(b < 0x20 or b == 0x7F for b in raw):
            raise TableError("%s: control character in a text" % where)
        try:
            return raw.decode("utf-8")
        except UnicodeDecodeError:
            raise TableError("%s: text is not UTF-8" % where)
    text = raw.decode("ascii", "replace")
    if kind == "crc":
        if not HEX.fullmatch(text):
            raise TableError("%s: %r is no CRC" % (where, text))
        return int(text, 16)
    if not DECIMAL.fullmatch(text):
        raise TableError("%s: %r is no number" % (where, text))
    value = int(text)
    low, high = (0, 0xFFFFFFFF) if kind == "size" else (-0x80000000, 0x7FFFFFFF)
    if not low <= value <= high:
        raise TableError("%s: %r is out of range" % (where, text))
    return value


def read_table(path, header, columns):
    with open(path, "rb") as f:
        data = f.read()
    lines = data.split(b"\n")
    if lines.pop().strip():
        raise TableError("%s: the last row has no line feed" % path)
    rows = []
    first = True
    for number, line in enumerate(lines, 1):
        if line.endswith(b"\r"):
            line = line[:-1]
        if not line:
            continue
        if first:
            first = False
            if line == header.encode():
                continue
        fields = line.split(b"\t")
        where = "%s:%d" % (path, number)
        if len(fields) != len(columns):
            raise TableError("%s: %d columns, not %d" % (where, len(fields), len(columns)))
        rows.append([field(kind, raw, where) for kind, raw in zip(columns, fields)])
    return rows


def units(text):
    return len(text.encode("utf-16-le")) // 2


class Pool:
    """Every distinct text once, in UTF-16 code units, in order of first use,
    each with its number (the place of its header) and its first unit."""

    def __init__(self):
        self.numbers = {}
        self.texts = []
        self.starts = []
        self.size = 0

    def add(self, text):
        if text not in self.numbers:
            self.numbers[text] = len(self.texts)
            self.texts.append(text)
            self.starts.append(self.size)
            self.size += units(text)
        return "{%d}" % self.numbers[text]


def literal(text):
    """A u"" literal of text that any compiler reads the same: ASCII only,
    and no '?' left bare, so "??/" in a date can never be a trigraph."""
    out = []
    for c in text:
        code = ord(c)
        if c in "\\\"?":
            out.append("\\" + c)
        elif 0x20 <= code < 0x7F:
            out.append(c)
        elif code <= 0xFFFF:
            out.append("\\u%04X" % code)
        else:
            out.append("\\U%08X" % code)
    return 'u"' + "".join(out) + '"'


def number(kind, value):
    if kind == "crc":
        return "0x%08Xu" % value
    if kind == "size":
        return "%du" % value
    return "%d" % value


def row(pool, columns, values):
    return "{" + ", ".join(pool.add(v) if k == "text" else number(k, v) for k, v in zip(columns, values)) + "}"


def generate(data_dir):
    records = read_table(os.path.join(data_dir, "records.tsv"), RECORD_HEADER, RECORD_COLUMNS)
    # Homebrew rows come after the public ones, so a public row with the
    # same key keeps precedence.
    records += read_table(os.path.join(data_dir, "homebrew.tsv"), RECORD_HEADER, RECORD_COLUMNS)
    details = read_table(os.path.join(data_dir, "details.tsv"), DETAILS_HEADER, DETAILS_COLUMNS)
    nes2 = read_table(os.path.join(data_dir, "nes2.tsv"), NES2_HEADER, NES2_COLUMNS)
    # C++ has no arrays of no rows, and a catalogue without them is no build.
    for name, rows in (("records.tsv", records), ("details.tsv", details), ("nes2.tsv", nes2)):
        if not rows:
            raise TableError("%s: no rows" % os.path.join(data_dir, name))

    pool = Pool()
    record_rows = [row(pool, RECORD_COLUMNS, r) for r in records]
    details_rows = [row(pool, DETAILS_COLUMNS, d) for d in details]
    nes2_rows = [row(pool, NES2_COLUMNS, n) for n in nes2]

    # The headers and the units in one object, so that the distance from a
    # header to its text, which the header holds, is a constant.
    out = ["// Generated from data/*.tsv by tools/catalogue/catalogue_index.py. Do not edit.",
           '#include "catalogue/catalogueindex.h"',
           "",
           "#include <cstddef>",
           "",
           "namespace kd::catalogue::index {",
           "",
           "namespace {",
           "",
           "struct Pool {",
           "    QArrayData headers[%d];" % len(pool.texts),
           "    char16_t units[%d];" % (pool.size + 1),
           "};",
           "",
           "#define KD_TEXT(number, start, length) \\",
           "    Q_STATIC_STRING_DATA_HEADER_INITIALIZER_WITH_OFFSET( \\",
           "        length, offsetof(Pool, units) + (start) * sizeof(char16_t) - (number) * sizeof(QArrayData))",
           "",
           "const Pool kPool = {",
           "    {"]
    out += ["        KD_TEXT(%d, %d, %d)," % (n, start, units(t))
            for n, (t, start) in enumerate(zip(pool.texts, pool.starts))]
    out.append("    },")
    out += ["    " + literal(t) for t in pool.texts]
    out[-1] += "};"
    out += ["", "#undef KD_TEXT", "", "} // namespace", "",
            "const QArrayData* const kTextHeaders = kPool.headers;",
            "const std::size_t kTextCount = %d;" % len(pool.texts)]

    def table(type_name, name, rows):
        out.append("")
        out.append("const %s %s[] = {" % (type_name, name))
        out.extend("    %s," % r for r in rows)
        out.append("};")
        out.append("const std::size_t %sCount = %d;" % (name, len(rows)))

    table("RecordRow", "kRecords", record_rows)
    table("DetailsRow", "kDetails", details_rows)
    table("CartridgeNes2", "kNes2", nes2_rows)
    out.append("")
    out.append("} // namespace kd::catalogue::index")
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        text = generate(argv[0])
    except (OSError, TableError) as e:
        print("catalogue_index.py: %s" % e, file=sys.stderr)
        return 1
    # Written whole, then moved over the old file: an interrupted build never
    # leaves half a table behind.
    temporary = argv[1] + ".tmp"
    with open(temporary, "w", encoding="ascii", newline="\n") as f:
        f.write(text)
    os.replace(temporary, argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
