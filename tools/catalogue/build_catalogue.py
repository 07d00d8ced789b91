#!/usr/bin/env python3
"""Build the cartridge catalogue tables (data/records.tsv, data/details.tsv).

Reads the raw public sources (default: ../shared/catalogue-sources seen from
the project root) and writes two tab-separated UTF-8 tables with a header
line. Only the Python standard library is used, and the output depends on
nothing but the input files, so running it again reproduces the committed
tables byte for byte.

Record rows: one per game-name entry that has an identification key, a title
and a known PRG/CHR split. The name list gives whole-ROM CRCs (PRG followed
by CHR); the split CRCs come from the two cartridge databases, joined by
combining their PRG and CHR CRCs into the whole-ROM CRC. Entries without CHR
ROM need no join: their whole-ROM CRC is the PRG CRC. Mirroring, battery and
mapper come from the entry's own iNES header.

Details rows: Japanese releases, with Japanese title, release date, Japanese
publisher, board mirroring, sizes, mapper and save memory, keyed by PRG CRC.

NES 2.0 rows (data/nes2.tsv): for each record row, in the same order, what
the entry's NES 2.0 header says beyond iNES 1.0: submapper and the RAM sizes
in bytes (header bytes 8, 10 and 11, by the NES 2.0 documentation).

Usage: build_catalogue.py [--sources DIR] [--out DIR]
"""

import argparse
import collections
import difflib
import json
import os
import re
import sys
import unicodedata
import xml.etree.ElementTree as ET

KIB = 1024
PRG_UNIT = 16 * KIB   # iNES counts PRG ROM in 16 KiB units
CHR_UNIT = 8 * KIB    # and CHR ROM in 8 KiB units

# Mirroring codes of the cartridge settings.
MIR_VERTICAL = 0
MIR_HORIZONTAL = 1
MIR_AUTO = 3          # the board switches mirroring itself
MIR_FOUR_SCREEN = 4

RECORD_COLUMNS = ["title", "mirroring", "battery", "prg_crc", "prg_size",
                  "chr_crc", "chr_size", "key", "mapper"]
NES2_COLUMNS = ["key", "prg_crc", "chr_crc", "mapper", "submapper", "prg_ram",
                "prg_nvram", "chr_ram", "chr_nvram"]
DETAILS_COLUMNS = ["english_title", "date", "publisher", "local_title",
                   "mirroring", "prg_crc", "prg_kib", "chr_crc", "chr_kib",
                   "mapper", "save_memory"]

MAX_DATE = 10
MAX_PUBLISHER = 16
MAX_LOCAL_TITLE = 42
MAX_SAVE_MEMORY = 9


# ---------------------------------------------------------------- CRC-32 ----
# zlib.crc32 cannot combine two CRCs, so the GF(2) matrix method is done here:
# appending len2 zero bytes to the first message is a linear map on the CRC
# register, built by repeated squaring of the one-zero-bit operator.

def _gf2_times(mat, vec):
    total = 0
    i = 0
    while vec:
        if vec & 1:
            total ^= mat[i]
        vec >>= 1
        i += 1
    return total


def _gf2_square(mat):
    return [_gf2_times(mat, mat[n]) for n in range(32)]


def crc32_combine(crc1, crc2, len2):
    """CRC-32 of A+B from crc(A), crc(B) and len(B)."""
    if len2 <= 0:
        return crc1
    odd = [0xEDB88320] + [1 << n for n in range(31)]  # one zero bit
    even = _gf2_square(odd)                            # two zero bits
    odd = _gf2_square(even)                            # four zero bits
    while True:
        even = _gf2_square(odd)
        if len2 & 1:
            crc1 = _gf2_times(even, crc1)
        len2 >>= 1
        if not len2:
            break
        odd = _gf2_square(even)
        if len2 & 1:
            crc1 = _gf2_times(odd, crc1)
        len2 >>= 1
        if not len2:
            break
    return crc1 ^ crc2


def crc32_concat(parts):
    """Whole CRC of consecutive pieces given as (crc, length) pairs."""
    crc, _ = parts[0]
    for c, n in parts[1:]:
        crc = crc32_combine(crc, c, n)
    return crc


def self_check_crc():
    # Known joins: PRG CRC + CHR CRC (CHR length) = whole-ROM CRC.
    assert crc32_combine(0x06D1A012, 0xA21D7C2E, 8192) == 0xF863D5BB
    assert crc32_combine(0x30CA59C8, 0xDDA12121, 16384) == 0x6377CB75


# ----------------------------------------------------------- name list ----

Entry = collections.namedtuple(
    "Entry", "name whole_crc key prg_size chr_size mapper mirroring battery nvram nes2")


def parse_header(hdr):
    """Sizes, mapper, mirroring and battery from a 16-byte iNES/NES 2.0 header.

    Returns None for headers this catalogue cannot express."""
    if len(hdr) != 16 or hdr[:4] != b"NES\x1a":
        return None
    nes2 = (hdr[7] & 0x0C) == 0x08
    mapper = (hdr[6] >> 4) | (hdr[7] & 0xF0)
    prg_units, chr_units = hdr[4], hdr[5]
    if nes2:
        mapper |= (hdr[8] & 0x0F) << 8
        prg_hi, chr_hi = hdr[9] & 0x0F, hdr[9] >> 4
        if prg_hi == 0x0F or chr_hi == 0x0F:
            return None  # exponent-multiplier sizes: not whole 16/8 KiB units
        prg_units |= prg_hi << 8
        chr_units |= chr_hi << 8
    if hdr[6] & 0x08:
        mirroring = MIR_FOUR_SCREEN
    elif hdr[6] & 0x01:
        mirroring = MIR_VERTICAL
    else:
        mirroring = MIR_HORIZONTAL
    battery = 1 if hdr[6] & 0x02 else 0
    # NES 2.0 gives battery-backed PRG RAM as a shift count: 64 << n bytes.
    nvram_shift = hdr[10] >> 4 if nes2 else 0
    nvram = 64 << nvram_shift if nvram_shift else 0
    return (prg_units * PRG_UNIT, chr_units * CHR_UNIT, mapper, mirroring, battery, nvram,
            nes2_facts(hdr) if nes2 else None)


def _ram(shift):
    return 64 << shift if shift else 0


def nes2_facts(hdr):
    """Submapper, PRG-RAM, PRG-NVRAM, CHR-RAM, CHR-NVRAM of an NES 2.0 header."""
    return (hdr[8] >> 4, _ram(hdr[10] & 0x0F), _ram(hdr[10] >> 4),
            _ram(hdr[11] & 0x0F), _ram(hdr[11] >> 4))


def read_name_list(path):
    entries = []
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        line = lines[i].rstrip("\r")
        if line.endswith(".nes") and i + 1 < len(lines):
            fields = lines[i + 1].strip().split(",")
            i += 2
            if len(fields) != 3:
                continue
            try:
                whole, key = int(fields[0], 16), int(fields[1], 16)
                hdr = bytes.fromhex(fields[2])
            except ValueError:
                continue
            parsed = parse_header(hdr)
            if parsed is None:
                continue
            entries.append(Entry(line[:-4], whole, key, *parsed))
        else:
            i += 1
    return entries


def read_old_names(path):
    """Game names of the older headered list."""
    with open(path, encoding="utf-8") as f:
        return set(re.findall(r'^\tname "(.*)"$', f.read(), re.M))


def tidy_title(name, old_names):
    # Newer names tag some Japanese releases with a language "(En)"; where
    # the older list knows the game without it, its older name is taken.
    if " (En)" in name and name not in old_names:
        older = name.replace(" (En)", "", 1)
        if older in old_names:
            return older
    return name


# ------------------------------------------------------- split sources ----

Split = collections.namedtuple("Split", "prg_crc prg_size chr_crc chr_size")


def whole_crc(split):
    if split.chr_size == 0:
        return split.prg_crc
    return crc32_combine(split.prg_crc, split.chr_crc, split.chr_size)


def _int_auto(text):
    text = text.strip()
    return int(text, 16) if text else 0


def _mame_area(area):
    """(crc, size) of a ROM data area, or None if a piece was never dumped."""
    pieces = []
    for rom in area.findall("rom"):
        if rom.get("loadflag") in ("reload", "continue", "fill", "ignore"):
            continue
        if rom.get("crc") is None or rom.get("status") == "nodump":
            return None
        pieces.append((_int_auto(rom.get("offset", "0")),
                       int(rom.get("crc"), 16), int(rom.get("size"), 0)))
    if not pieces:
        return None
    pieces.sort()
    return crc32_concat([(c, n) for _, c, n in pieces]), sum(n for _, _, n in pieces)


MameSoft = collections.namedtuple(
    "MameSoft", "name description publisher release alt_title mirroring "
                "bwram slot split japanese")


def read_mame(path):
    softs = []
    root = ET.parse(path).getroot()
    for sw in root.findall("software"):
        infos = {i.get("name"): i.get("value") for i in sw.findall("info")}
        part = sw.find("part")
        if part is None or part.get("interface") != "nes_cart":
            continue
        feats = {f.get("name"): f.get("value") for f in part.findall("feature")}
        areas = {d.get("name"): d for d in part.findall("dataarea")}
        if "prg" not in areas:
            continue
        prg = _mame_area(areas["prg"])
        if prg is None:
            continue
        chr_ = (0, 0)
        if "chr" in areas:
            chr_ = _mame_area(areas["chr"])
            if chr_ is None:
                continue
        bwram = 0
        for name in ("bwram", "mapper_bram"):
            if name in areas:
                bwram = max(bwram, int(areas[name].get("size", "0"), 0))
        desc = sw.findtext("description") or ""
        release = infos.get("release", "")
        regions = re.findall(r"\(([^)]*)\)", desc)
        japanese = (any("Jpn" in r for r in regions)
                    or "(JPN)" in release)
        softs.append(MameSoft(sw.get("name"), desc, sw.findtext("publisher") or "",
                              release, infos.get("alt_title", ""),
                              feats.get("mirroring"), bwram, feats.get("slot", ""),
                              Split(prg[0], prg[1], chr_[0], chr_[1]), japanese))
    return softs


NcdbCart = collections.namedtuple(
    "NcdbCart", "name altname publisher date region revision mapper pads vram "
                "save_memory split whole")


def _ncdb_size(text):
    m = re.fullmatch(r"(\d+)k", text or "")
    return int(m.group(1)) * KIB if m else None


def _ncdb_area(elems):
    pieces = []
    for e in elems:
        size = _ncdb_size(e.get("size"))
        if size is None or e.get("crc") is None:
            return None
        pieces.append((int(e.get("crc"), 16), size))
    if not pieces:
        return (0, 0)
    return crc32_concat(pieces), sum(n for _, n in pieces)


def _ncdb_save_memory(board):
    chips = [c.get("type") for c in board.findall("chip")]
    if "24C02" in chips:
        return "EEP 2Kb"     # 256-byte serial EEPROM
    if "24C01" in chips:
        return "EEP 1Kb"     # 128-byte serial EEPROM
    for w in board.findall("wram"):
        if w.get("battery") == "1":
            size = _ncdb_size(w.get("size"))
            return "SRAM %dKB" % (size // KIB) if size else "?KB"
    return "-"


def read_ncdb(path):
    carts = []
    root = ET.parse(path).getroot()
    for game in root.findall("game"):
        for cart in game.findall("cartridge"):
            board = cart.find("board")
            if board is None:
                continue
            prg = _ncdb_area(board.findall("prg"))
            chr_ = _ncdb_area(board.findall("chr"))
            if prg is None or chr_ is None or prg[1] == 0:
                continue
            pad = board.find("pad")
            pads = None if pad is None else (pad.get("h"), pad.get("v"))
            try:
                mapper = int(board.get("mapper", ""))
            except ValueError:
                mapper = None
            carts.append(NcdbCart(game.get("name"), game.get("altname", ""),
                                  game.get("publisher", ""), game.get("date", ""),
                                  game.get("region", ""), cart.get("revision", ""),
                                  mapper, pads, board.find("vram") is not None,
                                  _ncdb_save_memory(board),
                                  Split(prg[0], prg[1], chr_[0], chr_[1]),
                                  int(cart.get("crc", "0"), 16)))
    return carts


# ------------------------------------------------------------- records ----

Record = collections.namedtuple(
    "Record", "title mirroring battery prg_crc prg_size chr_crc chr_size key mapper nvram nes2")


def build_records(entries, old_names, splits_by_whole):
    records = []
    skipped = collections.Counter()
    for e in entries:
        if e.key == 0:
            skipped["key 0"] += 1
            continue
        if e.mapper > 255:
            skipped["mapper above 255"] += 1
            continue
        if e.prg_size == 0:
            skipped["no PRG"] += 1
            continue
        if e.chr_size == 0:
            split = Split(e.whole_crc, e.prg_size, 0, 0)
        else:
            split = None
            for s in splits_by_whole.get(e.whole_crc, ()):
                if s.prg_size == e.prg_size and s.chr_size == e.chr_size:
                    split = s
                    break
            if split is None:
                skipped["no split"] += 1
                continue
        title = tidy_title(e.name, old_names)
        records.append(Record(title, e.mirroring, e.battery, split.prg_crc,
                              split.prg_size, split.chr_crc, split.chr_size,
                              e.key, e.mapper, e.nvram if e.battery else 0, e.nes2))
    return records, skipped


# ------------------------------------------------------ order of a key ----
# Pirate multicarts and hacks copy whole games, so they share the key of the
# licensed cartridge; the lookup returns the first row of a key, so within
# each key the licensed releases must come first.

# Status tags of rows that are not a licensed release.
TAGGED = re.compile(r"\((?:Aftermarket|Homebrew|Unl|Proto(?: \d+)?|Beta(?: \d+)?|Sample|Pirate)\)")

# Region codes of the software list's release field.
MAME_REGIONS = {"JPN": "Japan", "USA": "USA", "EUR": "Europe"}


def is_tagged(title):
    return TAGGED.search(title) is not None


def title_regions(title):
    """Regions of a name-list title: 'Kung Fu (Japan, USA) (En)' -> {Japan, USA}."""
    m = re.search(r" \(([^)]*)\)", title)
    return set(r.strip() for r in m.group(1).split(",")) if m else set()


def sortable_date(parts):
    """'1986', '10', '??' -> 19861099: unknown digits sort last."""
    return int("".join(parts).replace("?", "9"))


def release_dates(mame_softs, ncdb_carts):
    """Per PRG/CHR split: the (region, date) of every release with that ROM.
    Region None where the source does not say which release it dates."""
    dates = collections.defaultdict(list)
    for s in mame_softs:
        parts = [p.strip() for p in s.release.split(",") if p.strip()]
        for p in parts:
            m = re.fullmatch(r"(\S+)\s*(?:\(\s*(\w+)\s*\))?", p)
            if not m:
                continue
            d = parse_date(m.group(1))
            if d is not None:
                dates[s.split].append((MAME_REGIONS.get(m.group(2)) if m.group(2) else None, d))
    for c in ncdb_carts:
        d = parse_date(c.date)
        if d is not None:
            dates[c.split].append((c.region, d))
    return dates


def record_date(rec, dates):
    """Earliest known release date of this row's own ROM in its regions."""
    regions = title_regions(rec.title)
    split = Split(rec.prg_crc, rec.prg_size, rec.chr_crc, rec.chr_size)
    known = [sortable_date(d) for region, d in dates.get(split, ())
             if region is None or region in regions]
    return min(known) if known else None


def order_key_groups(records, dates):
    """Reorders the rows of each key among the places that key already holds
    in name order: licensed releases first, and of those the rows of the
    region that owns the title (the one that released it first; Japan when
    no date is known, as the dumper's slot is the Famicom's), then the rest
    in name order. The table's other rows do not move."""
    places = collections.defaultdict(list)
    for n, rec in enumerate(records):
        places[rec.key].append(n)
    out = list(records)
    for key, where in places.items():
        if len(where) < 2:
            continue
        rows = [records[n] for n in where]
        licensed = [r for r in rows if not is_tagged(r.title)]
        owner = None
        dated = sorted((d, n) for n, d in enumerate(record_date(r, dates) for r in licensed)
                       if d is not None)
        if dated:
            owner = title_regions(licensed[dated[0][1]].title)
        elif any("Japan" in title_regions(r.title) for r in licensed):
            owner = {"Japan"}

        def rank(item):
            n, r = item
            if is_tagged(r.title):
                return (2, n)
            return (0 if owner and title_regions(r.title) & owner else 1, n)

        ordered = [r for _, r in sorted(enumerate(rows), key=rank)]
        for n, r in zip(where, ordered):
            out[n] = r
    return out


# ------------------------------------------------------------- details ----

_PUNCT = set(" 　・･-－‐ー～~〜:：!！?？.．、。,，'’\"“”&＆()（）「」『』[]［］/／")


def norm_title(text):
    """Key for matching Japanese titles across sources: width-folded, no
    blanks or punctuation, Latin letters in one case."""
    text = unicodedata.normalize("NFKC", text)
    return "".join(ch for ch in text if ch not in _PUNCT).lower()


def clean_local_title(text):
    # Some titles carry the romanised box title after a tilde, or a
    # collector's note on the copy ("modified", "no box or manual").
    text = re.sub(r"\s*~\s.*\(Box\)\s*$", "", text or "")
    text = re.sub(r"\s+(改造品|箱・説明書無し)$", "", text)
    return unicodedata.normalize("NFC", text).strip()


def shorten_publisher(name):
    """Publisher names longer than the column: drop the bracketed company
    behind a brand, then the middle dots."""
    if len(name) > MAX_PUBLISHER:
        name = re.sub(r"\[.*?\]", "", name).strip()
    if len(name) > MAX_PUBLISHER:
        name = name.replace("・", "")
    return name


def parse_date(text):
    """(year, month, day) strings with '?' for unknown digits, or None.

    Accepts 19830715, 198606xx, 1983-07-15, 1985-10, 1987."""
    text = (text or "").strip()
    m = re.fullmatch(r"(\d[\dx?]{3})([\dx?]{2})([\dx?]{2})\??", text)
    if not m:
        m = re.fullmatch(r"(\d[\dx?]{3})(?:-([\dx?]{2})(?:-([\dx?]{2}))?)?", text)
    if not m:
        return None
    year = m.group(1).replace("x", "?")
    month = (m.group(2) or "??").replace("x", "?")
    day = (m.group(3) or "??").replace("x", "?")
    if not year.startswith("19"):
        return None
    return year, month, day


def format_date(parts):
    """'1983/7/15': no leading zeros, '??' for an unknown month or day."""
    year, month, day = parts
    if "?" in month or int(month) == 0:
        return "%s/??/??" % year
    if "?" in day or int(day) == 0:
        return "%s/%d/??" % (year, int(month))
    return "%s/%d/%d" % (year, int(month), int(day))


def iso_date(parts):
    if parts is None or any("?" in p for p in parts):
        return None
    return "%s-%s-%s" % parts


def mame_japanese_release(release):
    """The Japanese date of a release field such as '19830715 (JPN), 198606xx (USA)'."""
    parts = [p.strip() for p in release.split(",") if p.strip()]
    for p in parts:
        if "(JPN)" in p.replace(" ", ""):
            return parse_date(p.split("(")[0])
    if len(parts) == 1 and "(" not in parts[0]:
        return parse_date(parts[0])
    return None


class SoftList:
    """The Japanese release list: title, publisher and date of each release."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            self.items = json.load(f)
        self.by_title = collections.defaultdict(list)
        self.by_date = collections.defaultdict(list)
        for it in self.items:
            self.by_title[norm_title(it["title"])].append(it)
            self.by_date[it["release_date"]].append(it)

    def find(self, titles, dates, publishers):
        """The release of a cartridge known by its Japanese titles, candidate
        release dates ("YYYY-MM-DD") and Japanese publisher guesses."""
        for t in titles:
            hits = self.by_title.get(norm_title(t), [])
            if len(hits) == 1:
                return hits[0]
            for d in dates:
                same_day = [h for h in hits if h["release_date"] == d]
                if same_day:
                    return same_day[0]
        keys = [norm_title(t) for t in titles]
        for d in dates:
            day = self.by_date.get(d, [])
            # Same day and a clearly similar title (subtitles, kana/Latin
            # spellings of one name): the single best one.
            scored = sorted(((max(difflib.SequenceMatcher(None, k, norm_title(h["title"])).ratio()
                                  for k in keys) if keys else 0.0, n)
                             for n, h in enumerate(day)), reverse=True)
            if scored and scored[0][0] >= 0.5 and (len(scored) == 1 or scored[1][0] < scored[0][0]):
                return day[scored[0][1]]
            # Same day and the same publisher, when that is unambiguous.
            by_pub = [h for h in day if h["publisher"] in publishers]
            if len(by_pub) == 1:
                return by_pub[0]
        return None


def revision_rank(title):
    """Order of revisions within one game: base 0, Rev 1/A = 1, ..."""
    m = re.search(r"\(Rev ([0-9A-Z]+)\)", title)
    if not m:
        return 0
    r = m.group(1)
    return int(r) if r.isdigit() else ord(r[0]) - ord("A") + 1


class Candidate:
    """One Japanese cartridge (one PRG CRC) and what the sources say of it."""

    def __init__(self, english, split, ncdb, mame, record, rank, order):
        self.english = english
        self.split = split
        self.ncdb = ncdb
        self.mame = mame
        self.record = record
        self.rank = rank
        self.order = order
        self.titles = [t for t in (clean_local_title(ncdb.altname if ncdb else ""),
                                   clean_local_title(mame.alt_title if mame else "")) if t]
        dates = []
        if mame is not None:
            dates.append(mame_japanese_release(mame.release))
        if ncdb is not None:
            dates.append(parse_date(ncdb.date))
        self.source_dates = [d for d in dates if d is not None]
        self.english_publishers = [x.publisher for x in (ncdb, mame) if x is not None and x.publisher]
        self.release = None

    def iso_dates(self):
        return [d for d in (iso_date(p) for p in self.source_dates) if d]


def mirroring_from(ncdb, mame):
    if ncdb is not None and ncdb.pads is not None:
        # Solder pad H joins the nametable lines for vertical arrangement.
        if ncdb.pads[0] == "1":
            return MIR_VERTICAL
        if ncdb.pads[1] == "1":
            return MIR_HORIZONTAL
    if ncdb is not None and ncdb.vram and ncdb.split.chr_size:
        # Extra VRAM beside CHR ROM only serves as the four nametables.
        return MIR_FOUR_SCREEN
    if mame is not None and mame.mirroring:
        return {"vertical": MIR_VERTICAL, "horizontal": MIR_HORIZONTAL,
                "4screen": MIR_FOUR_SCREEN}.get(mame.mirroring, MIR_AUTO)
    # No pads and no fixed mirroring listed: the mapper drives the
    # nametable lines.
    return MIR_AUTO


def _save_text(size):
    return "SRAM %dKB" % (size // KIB) if size >= KIB and size % KIB == 0 else "?KB"


def save_memory_from(ncdb, mame, record):
    if ncdb is not None:
        return ncdb.save_memory
    if mame.slot == "lz93d50_ep1":
        return "EEP 1Kb"     # 128-byte serial EEPROM
    if mame.slot == "lz93d50_ep2":
        return "EEP 2Kb"     # 256-byte serial EEPROM
    if mame.bwram:
        return _save_text(mame.bwram)
    if record is not None and record.battery:
        # The list entry's own header knows the battery RAM.
        return _save_text(record.nvram)
    return "-"


# The cartridge database numbers some boards with the older, general mapper
# of their family; the name list's headers give the number that was later
# assigned to the exact board, and only with that one do emulators run the
# dump. Per general number, the specific numbers of boards of that family.
SPECIFIC_MAPPERS = {
    1: {155},        # MMC1A: the SRAM cannot be disabled
    4: {118, 119},   # TxSROM (CHR A17 drives the nametables), TQROM (CHR RAM and ROM)
    16: {153, 159},  # Bandai LZ93D50 with 8 KiB SRAM / with a 24C01 EEPROM
    19: {210},       # Namco 175 and 340: no sound, no IRQ, other mirroring
}


def details_mapper(cand):
    """The mapper of a details row: the database's board mapper, unless the
    name list's header gives a more specific number for the same board."""
    ncdb_mapper = cand.ncdb.mapper if cand.ncdb is not None else None
    header_mapper = cand.record.mapper if cand.record is not None else None
    if ncdb_mapper is None:
        return header_mapper
    if header_mapper in SPECIFIC_MAPPERS.get(ncdb_mapper, ()):
        return header_mapper
    return ncdb_mapper


def build_details(records, ncdb_carts, mame_softs, soft_list):
    ncdb_jp = {}
    for c in ncdb_carts:
        if c.region == "Japan":
            ncdb_jp.setdefault(c.split.prg_crc, c)
    mame_jp = {}
    for s in mame_softs:
        if s.japanese:
            mame_jp.setdefault(s.split.prg_crc, s)

    cands = []
    seen = set()
    for rec in records:
        p = rec.prg_crc
        if p in seen or (p not in ncdb_jp and p not in mame_jp):
            continue
        seen.add(p)
        cands.append(Candidate(rec.title.split(" (")[0], Split(rec.prg_crc, rec.prg_size,
                                                                rec.chr_crc, rec.chr_size),
                               ncdb_jp.get(p), mame_jp.get(p), rec,
                               revision_rank(rec.title), len(cands)))
    # Japanese cartridges that no list entry has: the database gives their
    # mapper, so they still describe a board completely.
    orphans = sorted((c for p, c in ncdb_jp.items() if p not in seen and c.mapper is not None),
                     key=lambda c: (c.name, c.revision, c.split.prg_crc))
    for c in orphans:
        english = unicodedata.normalize("NFKD", c.name).encode("ascii", "ignore").decode()
        rank = 0
        if c.revision:
            rank = 1 + (ord(c.revision[0]) - ord("A") if c.revision[0].isalpha() else 0)
        cands.append(Candidate(english, c.split, c, mame_jp.get(c.split.prg_crc), None,
                               rank, len(cands)))

    # The release list is matched twice: first by title and date alone,
    # learning the Japanese spelling of each English publisher name from the
    # matches; then the rest by date and that spelling as well.
    votes = collections.defaultdict(collections.Counter)
    for cand in cands:
        cand.release = soft_list.find(cand.titles, cand.iso_dates(), ())
        if cand.release is not None:
            for ep in cand.english_publishers:
                votes[ep][cand.release["publisher"]] += 1
    publisher_ja = {ep: sorted(v.items(), key=lambda kv: (-kv[1], kv[0]))[0][0]
                    for ep, v in votes.items()}
    for cand in cands:
        if cand.release is None:
            guesses = {publisher_ja[ep] for ep in cand.english_publishers if ep in publisher_ja}
            cand.release = soft_list.find(cand.titles, cand.iso_dates(), guesses)

    details = []
    skipped = collections.Counter()
    for cand in cands:
        rel = cand.release
        local = cand.titles[0] if cand.titles else (rel["title"] if rel else "")
        if len(local) > MAX_LOCAL_TITLE and len(cand.titles) > 1:
            local = min(cand.titles, key=len)
        publisher = rel["publisher"] if rel else None
        if publisher is None:
            publisher = next((publisher_ja[ep] for ep in cand.english_publishers
                              if ep in publisher_ja), None)
        date = parse_date(rel["release_date"]) if rel else \
            (cand.source_dates[0] if cand.source_dates else ("19??", "??", "??"))
        mapper = details_mapper(cand)
        if not local:
            skipped["no Japanese title"] += 1
        elif publisher is None:
            skipped["no Japanese publisher"] += 1
        elif mapper is None or not 0 <= mapper <= 255:
            skipped["no mapper"] += 1
        elif len(local) > MAX_LOCAL_TITLE:
            skipped["Japanese title too long"] += 1
        else:
            details.append(dict(cand=cand, english=cand.english.strip() or local,
                                date=format_date(date),
                                publisher=shorten_publisher(publisher), local=local,
                                mirroring=mirroring_from(cand.ncdb, cand.mame),
                                mapper=mapper,
                                save=save_memory_from(cand.ncdb, cand.mame, cand.record)))

    # Revisions of one game share a Japanese title; a version tag tells them
    # apart, oldest first.
    groups = collections.defaultdict(list)
    for d in details:
        groups[(d["local"], d["publisher"])].append(d)
    for group in groups.values():
        if len(group) < 2:
            continue
        group.sort(key=lambda d: (d["cand"].rank, d["cand"].order))
        for n, d in enumerate(group):
            d["local"] = "%s [V1.%d]" % (d["local"], n)
    return details, skipped

# -------------------------------------------------------------- output ----

def check_text(text, what):
    if not text or any(ord(ch) < 0x20 or ord(ch) == 0x7F for ch in text):
        raise SystemExit("bad %s: %r" % (what, text))


def write_tsv(path, columns, rows):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\t".join(columns) + "\n")
        for row in rows:
            f.write("\t".join(row) + "\n")


def record_fields(r):
    check_text(r.title, "title")
    if not r.title.isascii():
        raise SystemExit("non-ASCII title: %r" % r.title)
    return [r.title, str(r.mirroring), str(r.battery), "%08X" % r.prg_crc,
            str(r.prg_size), "%08X" % r.chr_crc, str(r.chr_size), "%08X" % r.key,
            str(r.mapper)]


# ------------------------------------------------------- save presets ----
# What Info presets for a cartridge's save, the rule of data/README.md: a
# details row's save text decides where there is one, else the record's
# battery flag. The program asks the mapper script's ram_size for the
# EEPROM boards; their texts name the chips those scripts read (EEP 2Kb: a
# 256-byte 24C02, EEP 1Kb: a 128-byte 24C01).

RAM_LIST = (1 * KIB, 2 * KIB, 8 * KIB, 16 * KIB, 32 * KIB, 256, 128)  # the settings' RAM sizes
DEFAULT_RAM = 8 * KIB
EEPROM_BYTES = {"EEP 2Kb": 256, "EEP 1Kb": 128}
# The RAM inside a mapper chip (the Namco 163's), asked for where a battery
# keeps memory that neither the details nor the NES 2.0 row name.
CHIP_RAM = 128


def ram_preset(battery, save_text, prg_nvram=None):
    """The RAM size Info presets, in bytes (0 for none). save_text is the
    details row's save memory, None without a details row; prg_nvram the
    NES 2.0 row's battery memory, None without one."""
    nvram = prg_nvram if prg_nvram and prg_nvram in RAM_LIST else 0
    if save_text is None:
        return DEFAULT_RAM if battery else 0
    if not save_text or save_text.startswith("-"):
        if not battery:
            return 0
        return nvram or CHIP_RAM
    if save_text in EEPROM_BYTES:
        return EEPROM_BYTES[save_text]
    preset = DEFAULT_RAM
    m = re.fullmatch(r"SRAM (\d+)KB", save_text)
    if m and int(m.group(1)) * KIB in RAM_LIST:
        preset = int(m.group(1)) * KIB
    if battery and nvram and nvram < preset:
        preset = nvram
    return preset


def check_save_presets(records, details):
    """Every battery record presets a size of the RAM list. Returns the
    presets by size."""
    save_by_prg = {}
    for d in details:
        save_by_prg.setdefault(d["cand"].split.prg_crc, d["save"])
    presets = collections.Counter()
    for r in records:
        if not r.battery or not r.prg_size:
            continue
        text = save_by_prg.get(r.prg_crc)
        preset = ram_preset(r.battery, text, r.nes2[2] if r.nes2 else None)
        if preset == 0 and not (text or "").startswith("-"):
            raise SystemExit("battery row without a save preset: %r" % r.title)
        if preset and preset not in RAM_LIST:
            raise SystemExit("save preset %d of %r is not a RAM size" % (preset, r.title))
        presets[preset] += 1
    return presets


def nes2_fields(r):
    return (["%08X" % r.key, "%08X" % r.prg_crc, "%08X" % r.chr_crc, str(r.mapper)]
            + [str(v) for v in r.nes2])


def details_fields(d):
    s = d["cand"].split
    for key in ("english", "date", "publisher", "local", "save"):
        check_text(d[key], key)
    assert len(d["date"]) <= MAX_DATE and len(d["save"]) <= MAX_SAVE_MEMORY
    assert len(d["publisher"]) <= MAX_PUBLISHER
    return [d["english"], d["date"], d["publisher"], d["local"], str(d["mirroring"]),
            "%08X" % s.prg_crc, str(s.prg_size // KIB), "%08X" % s.chr_crc,
            str(s.chr_size // KIB), str(d["mapper"]), d["save"]]


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--sources", default=os.path.join(root, "..", "shared", "catalogue-sources"))
    ap.add_argument("--out", default=os.path.join(root, "data"))
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args(argv)

    self_check_crc()
    src = args.sources
    entries = read_name_list(os.path.join(src, "oscr-nes.txt"))
    old_names = read_old_names(os.path.join(src, "no-intro-nes-headered-2022.dat"))
    mame = read_mame(os.path.join(src, "mame-hash-nes.xml"))
    ncdb = read_ncdb(os.path.join(src, "nescartdb-2012-10-22.xml"))
    soft_list = SoftList(os.path.join(src, "famicom-soft-list.json"))

    splits_by_whole = collections.defaultdict(list)
    for c in ncdb:
        splits_by_whole[whole_crc(c.split)].append(c.split)
    for s in mame:
        splits_by_whole[whole_crc(s.split)].append(s.split)

    records, rec_skipped = build_records(entries, old_names, splits_by_whole)
    records = order_key_groups(records, release_dates(mame, ncdb))
    details, det_skipped = build_details(records, ncdb, mame, soft_list)

    presets = check_save_presets(records, details)

    os.makedirs(args.out, exist_ok=True)
    write_tsv(os.path.join(args.out, "records.tsv"), RECORD_COLUMNS,
              [record_fields(r) for r in records])
    write_tsv(os.path.join(args.out, "details.tsv"), DETAILS_COLUMNS,
              [details_fields(d) for d in details])
    write_tsv(os.path.join(args.out, "nes2.tsv"), NES2_COLUMNS,
              [nes2_fields(r) for r in records if r.nes2 is not None])
    if not args.quiet:
        print("records: %d of %d entries (skipped: %s)" % (
            len(records), len(entries), dict(sorted(rec_skipped.items()))))
        print("details: %d (skipped: %s)" % (len(details), dict(sorted(det_skipped.items()))))
        print("battery rows by RAM preset: %s" % dict(sorted(presets.items())))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
