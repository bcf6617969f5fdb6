#!/usr/bin/python3
"""Builds the location catalogue (data/countries.csv, districts.csv, cities.csv)
and the names the settings dialog's city search also knows (data/city-names.csv)
from the GeoNames cities of 15,000 people and more that Debian ships.

Sources, all Debian 12 packages (scripts/catalogue/install-deps installs them):
  libgeonames0        the cities as a GVariant array a(sssssssudd) in a GResource
                      inside the library: id, name, admin1 code, admin1 name,
                      country code, country name, time zone, population,
                      latitude, longitude
  libgeonames-common  Russian names in geonames.mo, keyed by GeoNames id, by
                      country code and by "CC.ADMIN1"; the same for other
                      languages, whose names of cities go to the search names
  iso-codes           ISO 3166 numeric codes, Russian country names, and Russian
                      names of subdivisions (matched by their English name for
                      regions that geonames.mo does not name)
  tzdata              the links that map old time-zone names to canonical ones

Identifiers: a city is its GeoNames id, a country its ISO 3166 numeric code, a
region keeps the id it has in the districts file already there (matched by its
"CC.ADMIN1" code); new regions are numbered after the highest id in use.
Keep data/districts.csv committed, or the region ids will change.

Search names: city-names.csv holds, one row per name, the dataset's own name of
each city and its names in other languages that GeoNames gives (Cyrillic ones
from languages near Russian, Latin ones from the major European languages),
where they differ from the catalogue's name. Debian ships no Russian names
beyond geonames.mo's, so cities without one keep their Latin name; the dialog
matches a name typed in Russian against them by sound.

Run it with the system's Python (it needs python3-gi):
    /usr/bin/python3 scripts/catalogue/generate.py [--out DIR]
"""

import argparse
import collections
import csv
import gettext
import glob
import json
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

from gi.repository import GLib

RESOURCE = "/com/lomiri/geonames/cities.compiled"
GEONAMES_MO = "/usr/share/locale/ru/LC_MESSAGES/geonames.mo"
ISO_JSON = "/usr/share/iso-codes/json/iso_3166-1.json"
ISO_MO = "/usr/share/locale/ru/LC_MESSAGES/iso_3166-1.mo"
ISO2_JSON = "/usr/share/iso-codes/json/iso_3166-2.json"
ISO2_MO = "/usr/share/locale/ru/LC_MESSAGES/iso_3166-2.mo"
TZDATA = "/usr/share/zoneinfo/tzdata.zi"

# A country whose cities are listed only under a chosen region: the list of
# all its cities would be too long to pick from.
REGION_REQUIRED_MIN_CITIES = 100

# Names that neither source gives in the form a Russian user expects.
COUNTRY_NAME_OVERRIDES = {
    "BN": "Бруней",
    "CD": "Демократическая Республика Конго",
    "CF": "Центральноафриканская Республика",
    "CG": "Республика Конго",
    "DO": "Доминиканская Республика",
    "GB": "Великобритания",
    "MP": "Северные Марианские Острова",
    "RU": "Россия",
    "SH": "Остров Святой Елены",
    "TR": "Турция",
    "US": "США",
    "WF": "Уоллис и Футуна",
    "ZA": "ЮАР",
}
# Countries that ISO 3166 gives no numeric code.
COUNTRY_ID_OVERRIDES = {"XK": 983}

# Latin letters that some Russian names carry in place of Cyrillic ones.
HOMOGLYPHS = str.maketrans("aceopxyABCEHKMOPTX", "асеорхуАВСЕНКМОРТХ")

# Words that subdivision names carry in one source and not in the other.
GENERIC_WORDS = re.compile(
    r"\b(autonomous|county|department|district|fu|governorate|ken|municipality|oblast|of"
    r"|prefecture|province|region|sheng|shi|state|the|zizhiqu)\b")

MAX_VALUE_LENGTH = 254

# Languages whose names of a city the search knows as well: Cyrillic names of
# languages near Russian, and Latin names of languages many people type.
SEARCH_LANGUAGES_CYRILLIC = ["uk", "be", "bg", "sr", "mk", "kk"]
SEARCH_LANGUAGES_LATIN = ["en", "de", "fr", "es", "it", "pl", "pt"]


def fail(message):
    sys.exit("generate.py: " + message)


def load_cities():
    libraries = sorted(glob.glob("/usr/lib/*/libgeonames.so.0*"))
    if not libraries:
        fail("libgeonames0 is not installed (run scripts/catalogue/install-deps)")
    try:
        raw = subprocess.run(["gresource", "extract", libraries[-1], RESOURCE],
                             check=True, capture_output=True).stdout
    except (OSError, subprocess.CalledProcessError) as error:
        fail(f"cannot extract {RESOURCE} from {libraries[-1]}: {error}")
    variant = GLib.Variant.new_from_bytes(GLib.VariantType("a(sssssssudd)"),
                                          GLib.Bytes.new(raw), False)
    City = collections.namedtuple(
        "City", "id name admin1 admin1_name country country_name zone population lat lon")
    return [City(*row) for row in variant.unpack()]


def load_catalog(path):
    try:
        with open(path, "rb") as file:
            return gettext.GNUTranslations(file)._catalog
    except OSError as error:
        fail(f"cannot read {path}: {error}")


def has_cyrillic(text):
    return any("CYRILLIC" in unicodedata.name(c, "") for c in text)


def mend_mixed_script(text):
    """Replaces Latin look-alikes inside otherwise Cyrillic words."""
    words = text.split(" ")
    return " ".join(w.translate(HOMOGLYPHS) if has_cyrillic(w) else w for w in words)


def russian(translations, key, fallback):
    name = translations.get(key, "")
    return mend_mixed_script(name) if has_cyrillic(name) else fallback


def clean(value):
    """One line of at most the catalogue's value length."""
    value = " ".join(value.replace("\0", " ").split())
    return value[:MAX_VALUE_LENGTH]


def sort_key(name):
    """Russian alphabetical order: Cyrillic names first, ё with е, accents ignored."""
    folded = []
    for c in name.casefold():
        if "CYRILLIC" in unicodedata.name(c, ""):
            folded.append("е" if c == "ё" else c)
        else:
            folded.extend(d for d in unicodedata.normalize("NFKD", c)
                          if not unicodedata.combining(d))
    text = "".join(folded)
    start = next((i for i, c in enumerate(text) if c.isalnum()), 0)
    return (0 if has_cyrillic(text[start:start + 1]) else 1, text[start:], name)


def canonical_zones():
    links = {}
    zones = set()
    with open(TZDATA, encoding="utf-8") as file:
        for line in file:
            parts = line.split()
            if len(parts) >= 3 and parts[0] == "L":
                links[parts[2]] = parts[1]
            elif len(parts) >= 2 and parts[0] == "Z":
                zones.add(parts[1])

    def resolve(name):
        seen = set()
        while name in links and name not in seen:
            seen.add(name)
            name = links[name]
        if name not in zones:
            print(f"warning: unknown time zone {name}", file=sys.stderr)
        return name

    return resolve


def country_names(cities, geonames):
    with open(ISO_JSON, encoding="utf-8") as file:
        iso = {entry["alpha_2"]: entry for entry in json.load(file)["3166-1"]}
    iso_ru = load_catalog(ISO_MO)
    result = {}
    for code, english in sorted({(c.country, c.country_name) for c in cities}):
        entry = iso.get(code)
        if code in COUNTRY_ID_OVERRIDES:
            number = COUNTRY_ID_OVERRIDES[code]
        elif entry:
            number = int(entry["numeric"])
        else:
            fail(f"country {code} has no numeric code; add it to COUNTRY_ID_OVERRIDES")
        name = COUNTRY_NAME_OVERRIDES.get(code)
        if not name and entry:
            name = russian(iso_ru, entry.get("common_name", entry["name"]), "")
        if not name:
            name = russian(geonames, code, english)
        result[code] = (number, clean(name))
    return result


def subdivision_key(name):
    text = "".join(c for c in unicodedata.normalize("NFKD", name.casefold())
                   if not unicodedata.combining(c))
    return re.sub(r"[^a-z0-9]+", "", GENERIC_WORDS.sub(" ", text))


def subdivision_names():
    """Russian subdivision names by (country code, matching key); ambiguous keys left out."""
    with open(ISO2_JSON, encoding="utf-8") as file:
        entries = json.load(file)["3166-2"]
    translations = load_catalog(ISO2_MO)
    found = collections.defaultdict(set)
    for entry in entries:
        name = translations.get(entry["name"], "")
        if has_cyrillic(name):
            found[(entry["code"][:2], subdivision_key(entry["name"]))].add(name)
    return {key: names.pop() for key, names in found.items() if len(names) == 1}


def previous_region_ids(path):
    ids = {}
    try:
        with open(path, encoding="utf-8", newline="") as file:
            rows = csv.reader(file)
            next(rows, None)
            for row in rows:
                if len(row) >= 4 and row[0].strip().isdigit():
                    ids[row[3]] = int(row[0])
    except FileNotFoundError:
        pass
    return ids


def search_names(cities, shown):
    """(city id, name) rows: other names of each city than the one shown."""
    catalogs = []
    for languages, cyrillic in ((SEARCH_LANGUAGES_LATIN, False), (SEARCH_LANGUAGES_CYRILLIC, True)):
        for language in languages:
            path = GEONAMES_MO.replace("/ru/", f"/{language}/")
            catalogs.append((load_catalog(path), cyrillic))
    rows = []
    for c in cities:
        seen = {shown[c.id].casefold()}
        names = [c.name] + [catalog.get(c.id, "") for catalog, cyrillic in catalogs
                            if has_cyrillic(catalog.get(c.id, "")) == cyrillic]
        for name in names:
            name = clean(name)
            if name and name.casefold() not in seen:
                seen.add(name.casefold())
                rows.append([int(c.id), name])
    rows.sort(key=lambda row: row[0])
    return rows


def quoted(value):
    value = str(value)
    if "," in value or '"' in value:
        return '"' + value.replace('"', '""') + '"'
    return value


def write_table(path, header, rows):
    folder = os.path.dirname(path)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", newline="", dir=folder,
                                     delete=False) as file:
        for row in [header] + rows:
            file.write(",".join(quoted(v) for v in row) + "\r\n")
    os.chmod(file.name, 0o644)
    os.replace(file.name, path)


def coordinate(value):
    text = f"{value:.4f}"
    return "0.0000" if text == "-0.0000" else text


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
    parser.add_argument("--out", default=os.path.normpath(default_out))
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)

    cities = load_cities()
    geonames = load_catalog(GEONAMES_MO)
    zone = canonical_zones()
    countries = country_names(cities, geonames)

    city_count = collections.Counter(c.country for c in cities)
    country_rows = sorted(
        ([number, name, int(city_count[code] >= REGION_REQUIRED_MIN_CITIES), code]
         for code, (number, name) in countries.items()),
        key=lambda row: (sort_key(row[1]), row[0]))

    subdivisions = subdivision_names()
    region_ids = previous_region_ids(os.path.join(out, "districts.csv"))
    next_id = max(region_ids.values(), default=0) + 1
    regions = {}
    for code, country, admin1_name in sorted(
            {(f"{c.country}.{c.admin1}", c.country, c.admin1_name) for c in cities}):
        if code in regions:
            continue
        if code not in region_ids:
            region_ids[code] = next_id
            next_id += 1
        fallback = subdivisions.get((country, subdivision_key(admin1_name)), admin1_name)
        name = clean(russian(geonames, code, fallback) or code)
        regions[code] = [region_ids[code], countries[country][0], name, code]
    district_rows = sorted(regions.values(), key=lambda row: (sort_key(row[2]), row[0]))

    city_rows = []
    shown = {}
    for c in cities:
        name = clean(russian(geonames, c.id, c.name)) or c.id
        shown[c.id] = name
        city_rows.append([int(c.id), regions[f"{c.country}.{c.admin1}"][0],
                          countries[c.country][0], name, coordinate(c.lat), coordinate(c.lon),
                          zone(c.zone), c.population])
    city_rows.sort(key=lambda row: (sort_key(row[3]), row[0]))

    write_table(os.path.join(out, "countries.csv"),
                ["id", "name", "regions_required", "code"], country_rows)
    write_table(os.path.join(out, "districts.csv"),
                ["id", "country_id", "name", "code"], district_rows)
    write_table(os.path.join(out, "cities.csv"),
                ["id", "district_id", "country_id", "name", "latitude", "longitude",
                 "timezone", "population"], city_rows)
    name_rows = search_names(cities, shown)
    write_table(os.path.join(out, "city-names.csv"), ["id", "name"], name_rows)
    latin_only = sum(1 for row in city_rows if not has_cyrillic(row[3]))
    print(f"{len(country_rows)} countries, {len(district_rows)} regions, "
          f"{len(city_rows)} cities ({latin_only} without a Russian name) and "
          f"{len(name_rows)} search names written to {out}")


if __name__ == "__main__":
    main()
