#!/usr/bin/env python3
"""Writes media/Quarvel.EmojiData.cpp, the picker's built-in table, from Unicode's emoji-test.txt
(Debian's unicode-data package). Entries are fully-qualified emoji of Emoji 13.0 or older, so the
Debian colour-emoji font draws every one; names are Unicode's short names in lower case; search
words come from Unicode's subgroup names unless a few hand-written ones below say better. The
skin-tone mark goes only on emoji whose toned forms, built the way the picker builds them (the
modifier after the first code point), are all fully-qualified sequences."""

import re
import sys

SOURCE = "/usr/share/unicode/emoji/emoji-test.txt"
TONES = ["1F3FB", "1F3FC", "1F3FD", "1F3FE", "1F3FF"]
TEXT_LENGTH = 15061  # the whole table in UTF-16 units, fixed together with its row counts

CATEGORIES = [  # name, icon, entries, toned entries
    ("Smileys & emotion", "1F600", 99, 0),
    ("People & body", "1F44B", 75, 68),
    ("Animals & nature", "1F436", 79, 0),
    ("Food & drink", "1F354", 55, 0),
    ("Travel & places", "2708 FE0F", 47, 0),
    ("Activities", "26BD", 44, 0),
    ("Objects", "1F4A1", 70, 0),
    ("Symbols", "2764 FE0F", 72, 0),
]

# Better names than Unicode's for rows whose short name holds punctuation.
NAMES = {"0023 FE0F 20E3": "keycap number sign"}

KEYWORDS = {
    "1F600": "smile happy grin",
    "1F44B": "hello hi bye wave",
    "261D FE0F": "up one point",
    "1F468 200D 2695 FE0F": "doctor nurse",
    "0023 FE0F 20E3": "hash number",
    "1F3C1": "finish race",
    "1F602": "laugh cry lol",
    "1F923": "laugh lol",
    "1F60D": "love crush",
    "1F622": "sad tear",
    "1F621": "angry mad",
    "1F44D": "like yes approve",
    "1F44E": "dislike no",
    "1F44F": "applause bravo",
    "1F64F": "please thanks pray",
    "2764 FE0F": "love heart like",
    "1F525": "hot lit flame",
    "1F389": "party celebrate",
    "1F382": "birthday party cake",
    "1F4A1": "idea light bulb",
}

# Subgroup words that say nothing a user would type.
DULL = {"other", "object", "symbol", "place", "person", "face", "transport", "ground", "alphanum",
        "av", "prop", "hotel"}


def parse():
    rows = []
    group = subgroup = None
    for line in open(SOURCE, encoding="utf-8"):
        m = re.match(r"# group: (.*)", line)
        if m:
            group = m.group(1).strip()
            continue
        m = re.match(r"# subgroup: (.*)", line)
        if m:
            subgroup = m.group(1).strip()
            continue
        m = re.match(r"([0-9A-F ]+?)\s*; (\S+)\s*# \S+ E(\d+\.\d+) (.*)", line)
        if m:
            rows.append(dict(cps=m.group(1), status=m.group(2), version=float(m.group(3)),
                             name=m.group(4).strip(), group=group, subgroup=subgroup))
    return rows


def toned(cps):
    parts = cps.split()
    rest = parts[1:]
    if rest and rest[0] == "FE0F":
        rest = rest[1:]
    return [" ".join([parts[0], t] + rest) for t in TONES]


def text_of(cps):
    return "".join(chr(int(c, 16)) for c in cps.split())


def words_of(row):
    name_words = set(re.split(r"[^a-z]+", row["name"].lower()))
    words = []
    for w in re.split(r"[-&\s]+", row["subgroup"]):
        if w and w not in DULL and w not in name_words and w not in words:
            words.append(w)
    return " ".join(words)


def main():
    rows = parse()
    full = {r["cps"] for r in rows if r["status"] == "fully-qualified"}
    plain = [r for r in rows if r["status"] == "fully-qualified" and r["version"] <= 13.0
             and not any(t in r["cps"].split() for t in TONES) and ":" not in r["name"]
             or r["cps"] in NAMES]

    def takes_tone(r):
        return all(t in full for t in toned(r["cps"]))

    def pick(test, count):
        return [r for r in plain if test(r)][:count]

    def spread(group, count, must):
        """count rows spread evenly over the group, must among them, in table order."""
        all_rows = [r for r in plain if r["group"] == group]
        step = len(all_rows) / count
        got = [all_rows[int(k * step)] for k in range(count)]
        if not any(r["cps"] == must for r in got):
            m = next(r for r in all_rows if r["cps"] == must)
            near = min(range(count), key=lambda k: abs(all_rows.index(got[k]) - all_rows.index(m)))
            got[near] = m
        return got

    # Family and couple sequences take no single tone, so they stay out of the toned rows.
    people_tone = lambda r: r["group"] == "People & Body" and takes_tone(r) and r["subgroup"] in (
        "hand-fingers-open", "hand-fingers-partial", "hand-single-finger", "hand-fingers-closed",
        "hands", "hand-prop", "body-parts", "person", "person-role", "person-activity")
    toned_rows = [r for r in plain if people_tone(r)]
    wanted = {"1F44B", "261D FE0F", "1F468 200D 2695 FE0F"}
    # Keep every hand and body part, then the persons, occupations and actions in table order.
    hands = [r for r in toned_rows if r["subgroup"].startswith("hand") or r["subgroup"] in ("hands", "body-parts")]
    others = [r for r in toned_rows if r not in hands]
    keep_others = [r for r in others if r["cps"] in wanted]
    others = [r for r in others if r["cps"] not in wanted]
    chosen = hands[:40]
    chosen += keep_others
    step = max(1, len(others) // (68 - len(chosen)))
    for r in others[::step]:
        if len(chosen) == 68:
            break
        chosen.append(r)
    assert len(chosen) == 68, len(chosen)
    untoned = [r for r in plain if r["group"] == "People & Body" and r["subgroup"] == "body-parts"
               and not takes_tone(r)][:7]
    people = sorted(chosen + untoned, key=lambda r: rows.index(r))
    tone_set = {r["cps"] for r in chosen}

    hearts = [r for r in plain if r["subgroup"] == "heart"]
    symbols = hearts[:14] + [r for r in plain if r["group"] == "Symbols" and r["subgroup"] in (
        "warning", "arrow", "zodiac", "av-symbol", "math", "punctuation", "other-symbol", "geometric")][:55]
    for cps in ("0023 FE0F 20E3", "1F6A9", "1F3C1"):
        symbols += [r for r in plain if r["cps"] == cps]
    assert symbols[-1]["cps"] == "1F3C1"

    tables = [
        pick(lambda r: r["group"] == "Smileys & Emotion" and r["subgroup"] not in ("heart",), 99),
        people,
        pick(lambda r: r["group"] == "Animals & Nature", 79),
        pick(lambda r: r["group"] == "Food & Drink", 55),
        spread("Travel & Places", 47, "2708 FE0F"),
        pick(lambda r: r["group"] == "Activities", 44),
        spread("Objects", 70, "1F4A1"),
        symbols,
    ]
    for (name, icon, count, tones), table in zip(CATEGORIES, tables):
        assert len(table) == count, (name, len(table))
        assert len({r["cps"] for r in table}) == count, name
    seen = [r["cps"] for t in tables for r in t]
    assert len(seen) == len(set(seen))
    for must in ("2708 FE0F", "26BD", "1F4A1", "2764 FE0F"):
        assert must in seen, must

    entries = []  # [line-prefix, keywords, suffix]
    for t in tables:
        for r in t:
            name = NAMES.get(r["cps"], r["name"].lower())
            kw = KEYWORDS.get(r["cps"], words_of(r))
            entries.append([text_of(r["cps"]) + "|" + name + "|", kw, "|t" if r["cps"] in tone_set else ""])

    def u16(s):
        return len(s.encode("utf-16-le")) // 2

    def build():
        lines = []
        it = iter(entries)
        for (name, icon, count, tones), t in zip(CATEGORIES, tables):
            lines.append("#" + name + "|" + text_of(icon))
            for _ in t:
                e = next(it)
                lines.append(e[0] + e[1] + e[2])
        return "\n".join(lines)

    # Bring the table to its length: shorten the longest generated word lists, or add words of
    # the row's Unicode group to rows that lack them.
    fixed = {i for i, r in enumerate(x for t in tables for x in t) if r["cps"] in KEYWORDS}
    group_of = [r["group"] for t in tables for r in t]
    GROUP_WORDS = {
        "Smileys & Emotion": ["smiley", "emotion", "feeling", "mood", "expression"],
        "People & Body": ["people", "body", "human", "gesture", "someone"],
        "Animals & Nature": ["animal", "nature", "wildlife", "outdoors", "living"],
        "Food & Drink": ["food", "drink", "eat", "meal", "kitchen"],
        "Travel & Places": ["travel", "places", "trip", "journey", "city"],
        "Activities": ["activity", "fun", "hobby", "game", "leisure"],
        "Objects": ["object", "thing", "item", "stuff", "tool"],
        "Symbols": ["symbol", "sign", "mark", "icon", "shape"],
        "Flags": ["flag", "banner", "symbol", "sign", "mark"],
    }
    while u16(build()) > TEXT_LENGTH:
        j = max((k for k in range(len(entries)) if k not in fixed and " " in entries[k][1]),
                key=lambda k: len(entries[k][1]))
        entries[j][1] = entries[j][1].rsplit(" ", 1)[0]
    while u16(build()) < TEXT_LENGTH:
        progressed = False
        for k in range(len(entries)):
            need = TEXT_LENGTH - u16(build())
            if need <= 0:
                break
            if k in fixed:
                continue
            have = set((entries[k][0] + " " + entries[k][1]).replace("|", " ").split())
            for w in GROUP_WORDS[group_of[k]]:
                cost = len(w) + (1 if entries[k][1] else 0)
                if w not in have and (cost <= need - 3 or cost == need):
                    entries[k][1] = (entries[k][1] + " " + w).strip()
                    progressed = True
                    break
        assert progressed or u16(build()) == TEXT_LENGTH, TEXT_LENGTH - u16(build())
    text = build()
    assert u16(text) == TEXT_LENGTH, u16(text)
    assert text.count("\n") == 548 and "|" not in "".join(e[1] for e in entries)
    out = sys.argv[1] if len(sys.argv) > 1 else "media/Quarvel.EmojiData.cpp"
    with open(out, "w", encoding="utf-8") as f:
        f.write("// The picker's built-in emoji table. Written by scripts/make-emoji-table.py from Unicode's\n")
        f.write("// emoji-test.txt; edit the script, not this file.\n\n")
        f.write('#include "media/Quarvel.EmojiData.h"\n\n#include <QString>\n\nnamespace Quarvel {\n\n')
        f.write("namespace {\n\n// One line per row; the rows are joined by single LFs with none after the last.\n")
        f.write("constexpr const char16_t* EmojiDataRows[] = {\n")
        for line in text.split("\n"):
            f.write('    u"' + line.replace("\\", "\\\\").replace('"', '\\"') + '",\n')
        f.write("};\n\n} // namespace\n\n")
        f.write("QString GetBuiltInEmojiText()\n{\n")
        f.write("    static const QString Text = [] {\n        QString T;\n")
        f.write("        for (const char16_t* Row : EmojiDataRows) {\n")
        f.write("            if (!T.isEmpty())\n                T += u'\\n';\n")
        f.write("            T += QStringView(Row);\n        }\n        return T;\n    }();\n")
        f.write("    return Text;\n}\n\n} // namespace Quarvel\n")


main()
