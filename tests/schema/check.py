#!/usr/bin/python3
"""Checks loomcast's catalog schema with a real validator, as an editor would use it.

    check.py jsonschema <schema> <catalog>   python3-jsonschema over Python's tomllib
    check.py taplo <taplo> <schema> <catalog>   Taplo's command line (taplo check)

The catalog (examples/catalog.toml) must pass. Each case below changes one line of it, and the
validator must flag it, at the key's table (jsonschema: the path of the value) with its words.
Exits 0 when all hold, 1 when one does not, and 77 (skipped) without the validator.
"""

import json
import os
import subprocess
import sys
import tempfile

# name, the line of the catalog to change, what it becomes, and what the validator's report of it
# holds: the path to the value (jsonschema) and the words of the report (both validators).
CASES = [
    ("misspelt key in a shared pass", 'linearFilter = true', 'linearFiltre = true',
     ["passLists", "crt", 0], "'linearFiltre' was unexpected"),
    ("misspelt key in a preset's pass", 'scaleSource = "Viewport"\nparams = "lcd-subpixel"',
     'scaleSourse = "Viewport"\nparams = "lcd-subpixel"', ["presets", 7, "passes", 2],
     "'scaleSourse' was unexpected"),
    ("misspelt key in a preset", 'feedbackPassIndex = 1', 'feedbackPassIndx = 1',
     ["presets", 7], "'feedbackPassIndx' was unexpected"),
    ("misspelt key in a parameter", 'defaultValue = 0.91', 'defaultVal = 0.91',
     ["paramLists", "lcd-subpixel", 0], "'defaultVal' was unexpected"),
    ("misspelt top-level key", '[paramLists]', '[paramList]', [],
     "'paramList' was unexpected"),
    ("wrong type: a string for an integer", 'wrapMode = 1', 'wrapMode = "1"',
     ["passLists", "crt", 0, "wrapMode"], "is not of type"),
    ("wrong type: an integer for a boolean", 'linearFilter = true', 'linearFilter = 1',
     ["passLists", "crt", 0, "linearFilter"], "is not of type"),
    ("wrong type: a number for a list", 'params = "lcd-subpixel"', 'params = 3',
     ["presets", 7, "passes", 2, "params"], "is not of type"),
    ("a choice that does not exist", 'scaleSource = "Viewport"\nparams = "lcd-subpixel"',
     'scaleSource = "Viewpoint"\nparams = "lcd-subpixel"',
     ["presets", 7, "passes", 2, "scaleSource"], "is not one of"),
    ("a required key left out", 'shader = "gba-color"\n', '', ["presets", 7, "passes", 0],
     "'shader' is a required property"),
    ("a list name with a blank", 'lcd-ghost = [', '"lcd ghost" = [', ["paramLists"],
     "does not match"),
    ("a value override that is no number", 'ghost_rise = 0.52', 'ghost_rise = "0.52"',
     ["presets", 7, "valueOverrides", "ghost_rise"], "is not of type"),
]


def changed(text, old, new):
    if old not in text:
        raise SystemExit(f"the catalog has no line {old!r} any more: update the case")
    return text.replace(old, new, 1)


def check_jsonschema(schema_path, catalog_path):
    try:
        import jsonschema
        import tomllib
    except ImportError as missing:
        print(f"skipped: {missing} (Debian's python3-jsonschema, Python 3.11 or later)")
        return 77
    with open(schema_path, encoding="ascii") as file:
        schema = json.load(file)
    jsonschema.Draft7Validator.check_schema(schema)
    validator = jsonschema.Draft7Validator(schema)
    with open(catalog_path, encoding="ascii") as file:
        text = file.read()
    failed = 0
    errors = [e.message for e in validator.iter_errors(tomllib.loads(text))]
    if errors:
        print(f"FAIL the catalog itself: {errors}")
        failed += 1
    for name, old, new, path, words in CASES:
        errors = list(validator.iter_errors(tomllib.loads(changed(text, old, new))))
        found = [(list(e.absolute_path), e.message) for e in errors]
        if not any(p == path and words in m for p, m in found):
            print(f"FAIL {name}: wanted {path} {words!r}, got {found}")
            failed += 1
        else:
            print(f"PASS {name}")
    return 1 if failed else 0


def check_taplo(taplo, schema_path, catalog_path):
    if not taplo or not os.access(taplo, os.X_OK):
        print("skipped: no taplo (scripts/test.sh installs @taplo/cli from the npm registry)")
        return 77
    taplo = os.path.abspath(taplo)
    with open(catalog_path, encoding="ascii") as file:
        text = file.read()
    schema = "file://" + os.path.abspath(schema_path)
    with tempfile.TemporaryDirectory() as scratch:
        # One file a case, all checked by one run: each error of the report names its file.
        files = [("the catalog itself", text, None)]
        files += [(name, changed(text, old, new), words) for name, old, new, _, words in CASES]
        paths = []
        for k, (_, body, _) in enumerate(files):
            paths.append(os.path.join(scratch, f"case{k:02d}.toml"))
            with open(paths[-1], "w", encoding="ascii") as file:
                file.write(body)
        result = subprocess.run([taplo, "check", "--schema", schema] + paths, cwd=scratch,
                                capture_output=True, text=True, timeout=300,
                                env=dict(os.environ, NO_COLOR="1", RUST_LOG="error"))
    report = (result.stdout + result.stderr).replace("'", '"')
    errors = report.split("error: ")[1:]
    failed = 0
    for path, (name, _, words) in zip(paths, files):
        mine = [e for e in errors if path + ":" in e]
        if words is None and mine:
            print(f"FAIL {name}: {mine}")
            failed += 1
        elif words is not None and not any(words.replace("'", '"') in e for e in mine):
            print(f"FAIL {name}: wanted {words!r}, got {mine}")
            failed += 1
        else:
            print(f"PASS {name}")
    if result.returncode == 0:
        print("FAIL taplo found no fault")
        failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "jsonschema":
        sys.exit(check_jsonschema(sys.argv[2], sys.argv[3]))
    if len(sys.argv) == 5 and sys.argv[1] == "taplo":
        sys.exit(check_taplo(sys.argv[2], sys.argv[3], sys.argv[4]))
    sys.exit(__doc__)
