// The catalog file: its reader (syntax, keys, types, defaults, shared lists, numbers), every rule
// of the catalog with the place it is reported at, and the printed catalog that reads back.

#include "Catalog.h"
#include "CatalogFields.h"
#include "CatalogReader.h"
#include "CatalogText.h"
#include "CatalogWriter.h"
#include "Diagnostics.h"
#include "Run.h"
#include "TestTree.h"

#include <QtTest>

#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include <sys/stat.h>

using namespace FirstPartyPresetSource;

namespace {

// A preset with one pass, into which a row puts its keys.
const QByteArray kOnePass = "[[presets]]\nname = \"p\"\n[[presets.passes]]\nshader = \"s\"\n";

// What one read gave back: `ok` alone doesn't show which line refused the file, and `err` alone
// doesn't show that the reader returned false, so the tests check both.
struct Read {
    bool ok = false;
    // The kept error lines, each with its newline, with the file's path shortened to "@"; empty
    // when nothing was reported.
    QByteArray err;
};

// Reads `text` as the file "catalog.toml" of a fresh tree, with diagnostics in the gnu form,
// into `catalog`; the file's path in the line is written as "@".
Read readText(const TestTree& tree, const QByteArray& text, loomcast::FileCatalog& catalog,
              loomcast::ErrorFormat format = loomcast::ErrorFormat::Gnu) {
    // The name is fixed, so a second call on the same tree, as in plainForm() and floats(), reads
    // its text from the same path as the first.
    const QString path = tree.write(QStringLiteral("catalog.toml"), text);
    loomcast::DiagnosticSettings settings;
    settings.format = format;
    // Diagnostics::Keep holds the lines in the run, where keptErrors() finds them after the read.
    loomcast::Run run({}, settings, loomcast::Diagnostics::Keep);
    Read result;
    result.ok = loomcast::readCatalogFile(run, path, catalog);
    // The path differs from tree to tree, so it is replaced by "@" to let the rows spell out whole
    // lines. encodeName() gives it in the file system's bytes, the form the line holds it in, and
    // replace() changes its object in place, hence the copy.
    result.err = QByteArray(run.diagnostics.keptErrors()).replace(QFile::encodeName(path), "@");
    return result;
}

// The key of the first field in which two records differ, "" for none.
template <typename Record>
QByteArray differs(const Record& a, const Record& b) {
    // firstDifference() gives a null pointer for equal records. Returning the key lets a failing
    // QCOMPARE against an empty QByteArray print which field differs instead of just "false".
    const auto* field = loomcast::firstDifference(a, b);
    return field ? QByteArray(field->key) : QByteArray();
}

} // namespace

// QtTest runs the private slots in the order declared here, and a slot ending in `_data` fills the
// rows for the slot of the same name without it. The class has no data members: the slots that
// read a file make their own TestTree and catalog, so no row sees what another one left behind.
class TestCatalogReader : public QObject {
    Q_OBJECT

private slots:
    void failures_data();
    void failures();
    void plainForm();
    void wrongType_data();
    void wrongType();
    void typeNames_data();
    void typeNames();
    void leftOutKeysTakeTheirDefaults();
    void givenKeysAreTaken();
    void sharedListsAreOneTable();
    void floats_data();
    void floats();
    void floatFailureOfMemory_data();
    void floatFailureOfMemory();
    void builtInCatalogReadsBack();
    void examplesCatalogIsThePrintedOne();
    void missingFile();
};

// One row per check: the file, and the one line it fails with ("" for none), at its key or
// value, the first failure in the file's order.
void TestCatalogReader::failures_data() {
    // The whole catalog file of the row. Places in `line` count from 1 in this text, so a change
    // to a shared piece such as kOnePass moves the expected places of every row built on it.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("line");

    const QByteArray pass = kOnePass;
    const QByteArray param = pass + "params = [ { id = \"x\", description = \"X\", defaultValue "
                                    "= 0.5, min = 0, max = 1, step = 0.1 } ]\n";
    auto onePass = [&pass](const char* keys) { return pass + keys; };
    // A parameter x in 0..1 whose fields a row replaces.
    auto withParam = [&pass](const char* fields) {
        // The text before the fields is 13 characters long, so the brace is at 5:12 and the first
        // field at 5:14. With `id = "x", ` in front, a description's value is at 5:38.
        return pass + "params = [ { " + fields + " } ]\n";
    };
    // The two keys the range rows have no interest in. After them `defaultValue` starts at column
    // 43 and its value at 58; with one-digit numbers the values of min, max and step follow at 67,
    // 76 and 86.
    const char* x = "id = \"x\", description = \"X\", ";

    // Syntax and bytes.
    QTest::newRow("valid") << pass << QByteArray();
    // The place is that of the character the parser could not take: the second one here, and the
    // third in the next row, where both brackets are taken first.
    QTest::newRow("syntax: [=") << QByteArray("[=")
                                << QByteArray(
                                       "@:1:2: error: Error while parsing key: expected bare "
                                       "key starting character or string delimiter, saw '='");
    QTest::newRow("syntax: [[=") << QByteArray("[[=")
                                 << QByteArray(
                                        "@:1:3: error: Error while parsing key: expected bare "
                                        "key starting character or string delimiter, saw '='");
    // The newline itself is the unexpected character: `name =` fills columns 1 to 6, so it is at
    // column 7. The line quotes it as an escape, which keeps the diagnostic on one line.
    QTest::newRow("syntax: value missing")
        << QByteArray("[[presets]]\nname =\n")
        << QByteArray("@:2:7: error: Error while parsing key-value pair: expected value, saw "
                      "'\\n'");
    // The escape byte follows `name = t`, so it is at column 9. The expected line holds the four
    // characters \x1B and not the raw byte, so that a file can't send control codes to a terminal
    // through an error line.
    QTest::newRow("syntax: a control byte the parser quotes")
        << QByteArray("[[presets]]\nname = t\x1b\n")
        << QByteArray("@:2:9: error: Error while parsing boolean: expected 'true', saw "
                      "'t\\x1B'");
    // The letter is two bytes in UTF-8, and the line names the first of them. The refusal is about
    // the byte, before anything is said of the key it would start.
    QTest::newRow("non-ASCII key")
        << QByteArray("\xc3\xa9 = 1") << QByteArray("@:1:1: error: byte 0xc3 is not ASCII");
    // Columns start again on each line: the quote is at 8, `caf` takes 9 to 11, and the first byte
    // of the letter is at 12.
    QTest::newRow("non-ASCII after ASCII on line 2")
        << QByteArray("# x\nname = \"caf\xc3\xa9\"\n")
        << QByteArray("@:2:12: error: byte 0xc3 is not ASCII");
    // A byte-order mark gets no exception from the ASCII rule, even with a valid catalog behind
    // it.
    QTest::newRow("byte-order mark")
        << QByteArray("\xef\xbb\xbf") + pass << QByteArray("@:1:1: error: byte 0xef is not ASCII");
    // The file is pure ASCII, so the byte check passes it; only the decoded string holds the other
    // letter. The check on strings must therefore look at the parsed value, and it reports the
    // start of the value, not the escape.
    QTest::newRow("escape to a non-ASCII text")
        << onePass("alias = \"caf\\u00e9\"\n")
        << QByteArray("@:5:9: error: 'alias' holds a character that is not printable ASCII");
    // The C++ source doubles the backslash, so the file holds the escape and TOML turns it into a
    // newline inside the string. That is ASCII but not printable, so it is refused as well.
    QTest::newRow("control character in a description")
        << withParam("id = \"x\", description = \"a\\nb\", defaultValue = 0, min = 0, max = 1, "
                     "step = 1")
        << QByteArray("@:5:38: error: 'description' holds a character that is not printable "
                      "ASCII");
    // An array of the right name isn't enough; its elements are checked one by one and the place
    // is the element's, column 12, not the bracket's at 11.
    QTest::newRow("a preset that is no table")
        << QByteArray("presets = [true]\n")
        << QByteArray("@:1:12: error: a preset is a table, not a boolean");
    // TOML allows an array of mixed types, so a valid first element says nothing about the second,
    // which must be checked too. It starts at column 53, after the whole first table.
    QTest::newRow("a preset that is no table after one that is")
        << QByteArray("presets = [{name = \"p\", passes = [{shader = \"s\"}]}, \"q\"]\n")
        << QByteArray("@:1:53: error: a preset is a table, not a string");
    QTest::newRow("presets that are no array")
        << QByteArray("presets = 1\n")
        << QByteArray("@:1:11: error: 'presets' takes an array of tables ([[presets]]), not an "
                      "integer");
    // An empty text is valid TOML, so this is a rule of the catalog and not a syntax error. There
    // is no key to point at, so the line has the path but no line and column.
    QTest::newRow("empty file") << QByteArray()
                                << QByteArray("@: error: the catalog has no presets ([[presets]])");
    // With the key present the same failure has a place, that of the empty array.
    QTest::newRow("no presets") << QByteArray("presets = []\n")
                                << QByteArray("@:1:11: error: the catalog has no presets "
                                              "([[presets]])");
    // A float beyond the double range, in the parser's words (its string stream's).
    QTest::newRow("float beyond the double range")
        << onePass("scaleX = 1e400\n")
        << QByteArray("@:5:15: error: Error while parsing floating-point: '1e400' could not be "
                      "interpreted as a value");
    // The parser reports the place just after the digits and quotes them without the sign:
    // `-1e400` fills columns 10 to 15, so the column is 16, one more than for `1e400`.
    QTest::newRow("negative float beyond the double range")
        << onePass("scaleX = -1e400\n")
        << QByteArray("@:5:16: error: Error while parsing floating-point: '1e400' could not be "
                      "interpreted as a value");

    // Nesting deeper than the parser can walk, refused at the key part or bracket that goes
    // past 1000 levels, before the parse; the parser's own bound of 256 open brackets stays.
    const QByteArray deep = "\n[[presets]]\nname = \"p\"\n";
    // Makes a key of `parts` parts that is exactly 2 * parts characters long: 2 for `zz` and 2 for
    // each further `.a`. The last part thus sits at column 2 * parts, so 1001 parts end at column
    // 2002.
    const auto dotted = [](int parts) { return "zz" + QByteArray(".a").repeated(parts - 1); };
    const QByteArray deepLine = "error: nested more than 1000 levels deep";
    // Exactly 1000 levels are let through: the text is parsed and fails only because the key is
    // unknown. That comes before the preset without passes in `deep`, which therefore goes
    // unreported here.
    QTest::newRow("dotted key of 1000 parts")
        << dotted(1000) + " = 1\n" + deep
        << QByteArray("@:1:1: error: unknown key 'zz' at the top level");
    // One part more, and the place is that of the part that goes too far, 2 * 1001 = 2002, instead
    // of the start of the key.
    QTest::newRow("dotted key of 1001 parts")
        << dotted(1001) + " = 1\n" + deep << "@:1:2002: " + deepLine;
    // The opening bracket shifts the last part by one, to column 2003.
    QTest::newRow("table header of 1001 parts")
        << "[" + dotted(1001) + "]\n" + deep << "@:1:2003: " + deepLine;
    // The header's 1000 parts would pass alone, but it also opens an element of the array, which
    // is level 1001. The place stays at the last part: 2 brackets and 2000 characters.
    QTest::newRow("array-of-tables header of 1000 parts, one more for its element")
        << "[[" + dotted(1000) + "]]\n" + deep << "@:1:2002: " + deepLine;
    QTest::newRow("a key under a header adds to its parts")
        << "[" + dotted(600) + "]\n" + dotted(401) + " = 1\n" + deep << "@:2:802: " + deepLine;
    // `x` is one level and the inner key 1000 more. `x = { ` is 6 characters, so the last part is
    // at 6 + 2000 = 2006.
    QTest::newRow("a key of an inline table adds to the key that holds it")
        << "x = { " + dotted(1000) + " = 1 }\n" + deep << "@:1:2006: " + deepLine;
    // 900 parts and 101 brackets make 1001 levels. The key ends at column 1800 and the first
    // bracket is at 1804, so bracket 101 is at 1904. The brackets are never closed, which doesn't
    // matter because the refusal comes before the parse.
    QTest::newRow("an array is one level more")
        << dotted(900) + " = " + QByteArray("[").repeated(101) + "\n" + deep
        << "@:1:1904: " + deepLine;
    // Two headers of 1000 parts each: had the count carried over from the first, the second would
    // be refused. The expected line is the one for the unknown key, which shows that both passed
    // the depth check.
    QTest::newRow("a new header starts again")
        << "[" + dotted(1000) + "]\n[y" + QByteArray(".a").repeated(999) + "]\n" + deep
        << QByteArray("@:1:2: error: unknown key 'zz' at the top level");
    // The brackets also go past 1000 levels, but the file must still fail with the parser's
    // message, at bracket 257: 4 characters before the first one, so column 261.
    QTest::newRow("the parser's own bound of open brackets")
        << "x = " + QByteArray("[").repeated(1100) + "\n"
        << QByteArray("@:1:261: error: Error while parsing value: exceeded maximum nested value "
                      "depth of 256 (TOML_MAX_NESTED_VALUES)");
    // Strings of the four kinds and comments hold no parts and no brackets.
    // Read as TOML, each of these would open an inline table with a key of 1001 parts.
    const QByteArray many = "{ " + dotted(1001) + " = [";
    // Puts `many` into a comment on a line of its own, a basic string and a comment behind a
    // value, and adds literal and multi-line strings in valid places. TOML drops the newline right
    // after the opening quotes, so the alias is `A`, which is a valid word. The expected line is
    // empty: the whole file must be accepted.
    QTest::newRow("strings and comments are skipped")
        << "# " + many + "\n" +
               withParam(("id = \"x\", description = \"" + many +
                          "\", defaultValue = 0, min = 0, max = 1, step = 1")
                             .constData()) +
               "[[presets.passes]]\nshader = 't'\nalias = '''\nA'''\n" +
               "[[presets.passes]]\nshader = \"\"\"u\"\"\"\n" +
               "[[presets.passes]]\nshader = 'v' # " + many + "\n"
        << QByteArray();
    QTest::newRow("strings of the four kinds count no parts, and count their lines")
        << "a = '''\n" + many + "\n'''\nb = \"\"\"\n\\\"\"\"" + many + "\n\"\"\"\nc = '" + many +
               "'\nd = \"\\\"" + many + "\"\n" + dotted(1001) + " = 1\n"
        << "@:9:2002: " + deepLine;

    // Keys and types.
    QTest::newRow("unknown key, near miss")
        << onePass("linearFiltre = true\n")
        << QByteArray("@:5:1: error: unknown key 'linearFiltre' in a pass; did you mean "
                      "'linearFilter'?");
    // Keys are matched with their case, but a key that differs in case alone still gets the
    // suggestion.
    QTest::newRow("unknown key, other case")
        << onePass("linearfilter = true\n")
        << QByteArray("@:5:1: error: unknown key 'linearfilter' in a pass; did you mean "
                      "'linearFilter'?");
    // No key of a pass is near enough, so the line ends without a suggestion rather than offering
    // a misleading one.
    QTest::newRow("unknown key, far")
        << onePass("colour = 1\n") << QByteArray("@:5:1: error: unknown key 'colour' in a pass");
    // The top level has its own set of keys and its own words for the place. The bad key stands
    // before the valid preset, which doesn't hide it.
    QTest::newRow("unknown top-level key")
        << QByteArray("preset = 1\n") + pass
        << QByteArray("@:1:1: error: unknown key 'preset' at the top level; did you mean "
                      "'presets'?");
    // The candidates are the keys of the record the key stands in, here a preset's.
    QTest::newRow("unknown preset key")
        << QByteArray("[[presets]]\nname = \"p\"\nvulkanonly = true\npasses = [{shader = \"s\"}]\n")
        << QByteArray("@:3:1: error: unknown key 'vulkanonly' in a preset; did you mean "
                      "'vulkanOnly'?");
    // `default` is five letters short of `defaultValue`, but it is the beginning of it, and a name
    // cut short is offered its full form.
    QTest::newRow("unknown parameter key")
        << withParam("id = \"x\", description = \"X\", default = 0, min = 0, max = 1, step = 1")
        << QByteArray("@:5:43: error: unknown key 'default' in a parameter; did you mean "
                      "'defaultValue'?");
    // The value has the right type but is none of the three words. All of them are listed, so
    // there is no separate suggestion although `Viewport` is close.
    QTest::newRow("scaleSource not one of the three")
        << onePass("scaleSource = \"Viewpoint\"\n")
        << QByteArray("@:5:15: error: 'scaleSource' takes \"Source\", \"Viewport\" or "
                      "\"Absolute\", not \"Viewpoint\"");
    // A string in place of the array is the name of a list under passLists. The refusal is placed
    // at the name, since a list that doesn't exist has no place.
    QTest::newRow("pass list that does not exist")
        << QByteArray("[[presets]]\nname = \"p\"\npasses = \"crt\"\n")
        << QByteArray("@:3:10: error: no pass list named 'crt' (passLists)");
    QTest::newRow("parameter list that does not exist")
        << onePass("params = \"optics\"\n")
        << QByteArray("@:5:10: error: no parameter list named 'optics' (paramLists)");
    // Both lists are close to the name; the nearer one wins. Swapping two letters gives
    // `crt-chain`, while `crt-chains` needs another letter besides.
    QTest::newRow("pass list one edit away")
        << QByteArray("[passLists]\ncrt-chain = [{shader = \"s\"}]\ncrt-chains = [{shader = "
                      "\"s\"}]\n[[presets]]\nname = \"p\"\npasses = \"crt-chian\"\n")
        << QByteArray("@:6:10: error: no pass list named 'crt-chian' (passLists); did you mean "
                      "'crt-chain'?");
    // `opt` begins both names, so neither is nearer. The names are deliberately out of
    // alphabetical order: a search through sorted keys would offer `optics-a`.
    QTest::newRow("parameter list cut short, equally near two: the first in the file")
        << QByteArray("[paramLists]\noptics-b = []\noptics-a = []\n") +
               onePass("params = \"opt\"\n")
        << QByteArray("@:8:10: error: no parameter list named 'opt' (paramLists); did you mean "
                      "'optics-b'?");
    // `optic` is one letter from `optics`, but that is a pass list and couldn't be used here, so
    // nothing is offered.
    QTest::newRow("parameter list: a pass list's name is no candidate")
        << QByteArray("[passLists]\noptics = [{shader = \"s\"}]\n") +
               onePass("params = \"optic\"\n")
        << QByteArray("@:7:10: error: no parameter list named 'optic' (paramLists)");
    // The same check as for presets, one level down, with the place of the element inside the
    // brackets.
    QTest::newRow("a pass that is no table")
        << QByteArray("[[presets]]\nname = \"p\"\npasses = [\"s\"]\n")
        << QByteArray("@:3:11: error: a pass is a table, not a string");
    // 4294967296 is 2 to the power of 32. It fits TOML's 64-bit integers, so the parser takes it
    // and the reader must check the range before narrowing; cut to 32 bits it would silently
    // become 0. scaleSource is given so that the size rule has nothing to report.
    QTest::newRow("integer beyond 32 bits")
        << onePass("scaleSource = \"Absolute\"\nabsoluteWidth = 4294967296\n")
        << QByteArray("@:6:17: error: 'absoluteWidth' value 4294967296 does not fit in 32 bits");
    // The first line breaks a rule about values and the second holds an unknown key. Even if the
    // reader finds them in different steps, the one that comes first in the file must be the one
    // reported.
    QTest::newRow("first failure in file order")
        << onePass("wrapMode = 7\nlinearFiltre = true\n")
        << QByteArray("@:5:12: error: preset 'p' pass 0 ('s'): wrapMode 7 is not 0, 1 or 2");
    QTest::newRow("first failure in file order, keys out of order")
        << onePass("mipmap = 1\nalias = 2\n")
        << QByteArray("@:5:10: error: 'mipmap' takes a boolean, not an integer");

    // Required keys.
    QTest::newRow("preset without a name")
        << QByteArray("[[presets]]\npasses = [{shader = \"s\"}]\n")
        << QByteArray("@:1:1: error: a preset has no 'name'");
    // A missing key has no place of its own, so the record's table is named: its header here, or
    // the opening brace for an inline table, as in the rows for a pass and a parameter.
    QTest::newRow("preset without passes") << QByteArray("[[presets]]\nname = \"p\"\n")
                                           << QByteArray("@:1:1: error: a preset has no 'passes'");
    // The key is there, so this isn't a missing 'passes' but an empty one, and the place is the
    // array's.
    QTest::newRow("preset with an empty pass list")
        << QByteArray("[[presets]]\nname = \"p\"\npasses = []\n")
        << QByteArray("@:3:10: error: preset 'p' has no passes");
    // The inline table's brace is the place, at column 11 after `passes = [`.
    QTest::newRow("pass without a shader")
        << QByteArray("[[presets]]\nname = \"p\"\npasses = [{alias = \"A\"}]\n")
        << QByteArray("@:3:11: error: a pass has no 'shader'");
    // The other five keys are given, so 'step' is the one left to miss. The brace of the parameter
    // is at column 12.
    QTest::newRow("parameter without a step")
        << withParam("id = \"x\", description = \"X\", defaultValue = 0, min = 0, max = 1")
        << QByteArray("@:5:12: error: a parameter has no 'step'");

    // Names, shaders, ids and aliases.
    QTest::newRow("empty name") << QByteArray(
                                       "[[presets]]\nname = \"\"\npasses = [{shader = \"s\"}]\n")
                                << QByteArray("@:2:8: error: a preset's name is empty");
    // The quote that opens the name is at 2:8, and that is where name failures are reported, not
    // at the offending character.
    QTest::newRow("name with a blank")
        << QByteArray("[[presets]]\nname = \"a b\"\npasses = [{shader = \"s\"}]\n")
        << QByteArray("@:2:8: error: preset name 'a b' may hold only letters, digits, '-' and "
                      "'_'");
    QTest::newRow("two presets of one name")
        << pass + "[[presets]]\nname = \"p\"\npasses = [{shader = \"s\"}]\n"
        << QByteArray("@:6:8: error: preset name 'p' is taken by an earlier preset at 2:8");
    // The names differ, so the check for equal names passes them. They are compared once more with
    // '-' turned into '_': both become `a_b`, and the identifiers made from them would clash.
    QTest::newRow("identifier stems collide")
        << QByteArray("[[presets]]\nname = \"a-b\"\npasses = [{shader = \"s\"}]\n"
                      "[[presets]]\nname = \"a_b\"\npasses = [{shader = \"s\"}]\n")
        << QByteArray("@:5:8: error: preset name 'a_b' makes the same identifiers as preset "
                      "'a-b' at 2:8 ('-' becomes '_')");
    // The pass is described by its index and its shader, so an empty shader shows up as a pair of
    // empty quotes in the line.
    QTest::newRow("empty shader")
        << QByteArray("[[presets]]\nname = \"p\"\npasses = [{shader = \"\"}]\n")
        << QByteArray("@:3:21: error: preset 'p' pass 0 (''): shader is empty");
    // A shader is a bare name under the same letters as a preset's name; dots and slashes are out,
    // so it can't carry a directory.
    QTest::newRow("shader with a path")
        << QByteArray("[[presets]]\nname = \"p\"\npasses = [{shader = \"../s\"}]\n")
        << QByteArray("@:3:21: error: preset 'p' pass 0 ('../s'): shader '../s' may hold only "
                      "letters, digits, '-' and '_'");
    // The set is narrower than for names and shaders: '-' is allowed there but not in an alias.
    QTest::newRow("alias that is no word")
        << onePass("alias = \"A-B\"\n")
        << QByteArray("@:5:9: error: preset 'p' pass 0 ('s'): alias 'A-B' is not a word "
                      "(letters, digits and '_')");
    // An empty id can't be quoted usefully, so it has a line of its own and isn't reported as
    // something that is no word.
    QTest::newRow("empty id")
        << withParam("id = \"\", description = \"X\", defaultValue = 0, min = 0, max = 1, "
                     "step = 1")
        << QByteArray("@:5:19: error: a parameter's id is empty");
    // Ids follow the same rule as aliases: letters, digits and '_'.
    QTest::newRow("id that is no word")
        << withParam("id = \"x.y\", description = \"X\", defaultValue = 0, min = 0, max = 1, "
                     "step = 1")
        << QByteArray("@:5:19: error: parameter id 'x.y' is not a word (letters, digits and "
                      "'_')");
    // By now the id is known to be good, so the line can name the parameter by it.
    QTest::newRow("empty description")
        << withParam("id = \"x\", description = \"\", defaultValue = 0, min = 0, max = 1, "
                     "step = 1")
        << QByteArray("@:5:38: error: parameter 'x' has an empty description");

    // Ranges and steps.
    QTest::newRow("min not below max")
        << withParam((QByteArray(x) + "defaultValue = 1, min = 1, max = 1, step = 1").constData())
        << QByteArray("@:5:76: error: parameter 'x': max 1 is not above min 1");
    // The place is the default's value at column 58, not that of the bound it breaks. Defaults
    // equal to min are accepted, as the step rows below show: they have both at 0 and fail at the
    // step only.
    QTest::newRow("default below min")
        << withParam((QByteArray(x) + "defaultValue = -1, min = 0, max = 1, step = 1").constData())
        << QByteArray("@:5:58: error: parameter 'x': defaultValue -1 is outside min 0 to max 1");
    QTest::newRow("default above max")
        << withParam((QByteArray(x) + "defaultValue = 2, min = 0, max = 1, step = 1").constData())
        << QByteArray("@:5:58: error: parameter 'x': defaultValue 2 is outside min 0 to max 1");
    // A step must be above 0 and no more than max - min. The number in parentheses is that
    // difference, 1 - 0 = 1.
    QTest::newRow("step 0")
        << withParam((QByteArray(x) + "defaultValue = 0, min = 0, max = 1, step = 0").constData())
        << QByteArray("@:5:86: error: parameter 'x': step 0 is not above 0 and at most max - min "
                      "(1)");
    // The upper bound is inclusive: 2 is refused for a range of 1, while a step of 1 over the same
    // range passes in the rows on value overrides.
    QTest::newRow("step beyond the range")
        << withParam((QByteArray(x) + "defaultValue = 0, min = 0, max = 1, step = 2").constData())
        << QByteArray("@:5:86: error: parameter 'x': step 2 is not above 0 and at most max - min "
                      "(1)");

    // Extensions.
    QTest::newRow("extension glsl")
        << QByteArray("[[presets]]\nname = \"p\"\nextension = \"glsl\"\npasses = [{shader = "
                      "\"s\"}]\n")
        << QByteArray();
    // `glslpp` is one letter from `glslp` and two from `glsl`, so the nearer is offered.
    QTest::newRow("extension one edit from glslp")
        << QByteArray("[[presets]]\nname = \"p\"\nextension = \"glslpp\"\npasses = [{shader = "
                      "\"s\"}]\n")
        << QByteArray("@:3:13: error: preset 'p' extension 'glslpp' is not \"glslp\" or "
                      "\"glsl\"; did you mean 'glslp'?");
    // The extension must match in case too; here the suggestion is the same word in lower case.
    QTest::newRow("extension in another case")
        << QByteArray("[[presets]]\nname = \"p\"\nextension = \"GLSL\"\npasses = [{shader = "
                      "\"s\"}]\n")
        << QByteArray("@:3:13: error: preset 'p' extension 'GLSL' is not \"glslp\" or "
                      "\"glsl\"; did you mean 'glsl'?");
    // Close to neither, so the line only lists the two that are allowed.
    QTest::newRow("extension far from both")
        << QByteArray("[[presets]]\nname = \"p\"\nextension = \"slang\"\npasses = [{shader = "
                      "\"s\"}]\n")
        << QByteArray("@:3:13: error: preset 'p' extension 'slang' is not \"glslp\" or "
                      "\"glsl\"");
    // An empty string is a given value and not a key left out, so the default doesn't step in.
    QTest::newRow("extension empty")
        << QByteArray("[[presets]]\nname = \"p\"\nextension = \"\"\npasses = [{shader = "
                      "\"s\"}]\n")
        << QByteArray("@:3:13: error: preset 'p' extension '' is not \"glslp\" or \"glsl\"");

    // Sizes, wrap modes, feedback index.
    QTest::newRow("size without Absolute")
        << onePass("absoluteHeight = 4\n")
        << QByteArray("@:5:18: error: preset 'p' pass 0 ('s'): absoluteHeight 4 needs "
                      "scaleSource \"Absolute\"");
    // One of the two sizes is enough once scaleSource is "Absolute"; no rule asks for
    // absoluteHeight as well.
    QTest::newRow("size with Absolute")
        << onePass("scaleSource = \"Absolute\"\nabsoluteWidth = 4\n") << QByteArray();
    // The first value above the allowed 0 to 2; the next row has the first one below.
    QTest::newRow("wrapMode 3") << onePass("wrapMode = 3\n")
                                << QByteArray("@:5:12: error: preset 'p' pass 0 ('s'): wrapMode 3 "
                                              "is not 0, 1 or 2");
    QTest::newRow("wrapMode -1") << onePass("wrapMode = -1\n")
                                 << QByteArray("@:5:12: error: preset 'p' pass 0 ('s'): wrapMode "
                                               "-1 is not 0, 1 or 2");
    // One pass leaves 0 as the only index, so 1 is the first beyond it. The line prints the range
    // for this preset, 0 to passCount - 1.
    QTest::newRow("feedbackPassIndex beyond the passes")
        << QByteArray("[[presets]]\nname = \"p\"\nfeedbackPassIndex = 1\npasses = [{shader = "
                      "\"s\"}]\n")
        << QByteArray("@:3:21: error: preset 'p' feedbackPassIndex 1 is not -1 or a pass index "
                      "(0 to 0)");
    // -1 is the one negative number allowed, so the check can't be just "below 0" or just "not
    // below the pass count".
    QTest::newRow("feedbackPassIndex -2")
        << QByteArray("[[presets]]\nname = \"p\"\nfeedbackPassIndex = -2\npasses = [{shader = "
                      "\"s\"}]\n")
        << QByteArray("@:3:21: error: preset 'p' feedbackPassIndex -2 is not -1 or a pass index "
                      "(0 to 0)");

    // Aliases.
    QTest::newRow("alias twice in a preset")
        << QByteArray("[[presets]]\nname = \"p\"\npasses = [{shader = \"s\", alias = \"A\"}, "
                      "{shader = \"t\", alias = \"A\"}]\n")
        << QByteArray("@:3:63: error: preset 'p' pass 1 ('t'): alias 'A' is carried by an "
                      "earlier pass at 3:34");
    // The alias exists, but on the pass after this one. Only passes before the current one count,
    // so a lookup over the whole preset would wrongly accept it.
    QTest::newRow("extentAlias of a later pass")
        << QByteArray("[[presets]]\nname = \"p\"\npasses = [{shader = \"s\", extentAlias = "
                      "\"A\"}, {shader = \"t\", alias = \"A\"}]\n")
        << QByteArray("@:3:40: error: preset 'p' pass 0 ('s'): extentAlias 'A' is the alias of "
                      "no earlier pass");
    // The candidates for the suggestion are the aliases of the earlier passes, here `BLUR` with
    // two letters swapped.
    QTest::newRow("extentAlias one edit from an earlier alias")
        << QByteArray("[[presets]]\nname = \"p\"\npasses = [{shader = \"s\", alias = \"BLUR\"}, "
                      "{shader = \"t\", extentAlias = \"BLRU\"}]\n")
        << QByteArray("@:3:72: error: preset 'p' pass 1 ('t'): extentAlias 'BLRU' is the alias "
                      "of no earlier pass; did you mean 'BLUR'?");
    // A pass doesn't count as earlier than itself, so its own alias has to be left out of the
    // lookup until the pass is done.
    QTest::newRow("extentAlias of its own pass")
        << onePass("alias = \"A\"\nextentAlias = \"A\"\n")
        << QByteArray("@:6:15: error: preset 'p' pass 0 ('s'): extentAlias 'A' is the alias of "
                      "no earlier pass");

    // Constant black and caching.
    QTest::newRow("constantBlackWhenZero of no parameter")
        << param + "constantBlackWhenZero = \"y\"\n"
        << QByteArray("@:6:25: error: preset 'p' pass 0 ('s'): constantBlackWhenZero 'y' is no "
                      "parameter of the preset");
    // Ids are compared with their case: `X` is not the parameter `x`, only near enough to be
    // offered it.
    QTest::newRow("constantBlackWhenZero in another case")
        << param + "constantBlackWhenZero = \"X\"\n"
        << QByteArray("@:6:25: error: preset 'p' pass 0 ('s'): constantBlackWhenZero 'X' is no "
                      "parameter of the preset; did you mean 'x'?");
    // Two keys are at odds, and the line is placed at constantBlackWhenZero and not at `feedback`,
    // which follows it.
    QTest::newRow("constantBlackWhenZero on a feedback pass")
        << param + "constantBlackWhenZero = \"x\"\nfeedback = true\n"
        << QByteArray("@:6:25: error: preset 'p' pass 0 ('s'): constantBlackWhenZero on a "
                      "feedback pass");
    // A pass is also a feedback pass when the preset's feedbackPassIndex points at it, without
    // `feedback` of its own. The rule must look at both, and the words are the same.
    QTest::newRow("constantBlackWhenZero on the preset's feedback pass")
        << QByteArray("[[presets]]\nname = \"p\"\nfeedbackPassIndex = 0\n[[presets.passes]]\n"
                      "shader = \"s\"\nparams = [ { id = \"x\", description = \"X\", "
                      "defaultValue = 0.5, min = 0, max = 1, step = 0.1 } ]\n"
                      "constantBlackWhenZero = \"x\"\n")
        << QByteArray("@:7:25: error: preset 'p' pass 0 ('s'): constantBlackWhenZero on a "
                      "feedback pass");
    // Again the place is constantBlackWhenZero; `mipmap` alone would be fine.
    QTest::newRow("constantBlackWhenZero on a mipmapped pass")
        << param + "constantBlackWhenZero = \"x\"\nmipmap = true\n"
        << QByteArray("@:6:25: error: preset 'p' pass 0 ('s'): constantBlackWhenZero on a "
                      "mipmapped pass");
    // cacheByParameters needs an "Absolute" size, so scaleSource is given to leave the combination
    // as the only thing to report.
    QTest::newRow("constantBlackWhenZero on a cached pass")
        << param + "scaleSource = \"Absolute\"\nconstantBlackWhenZero = \"x\"\n"
                   "cacheByParameters = true\n"
        << QByteArray("@:7:25: error: preset 'p' pass 0 ('s'): constantBlackWhenZero on a pass "
                      "cached by parameters");
    // The key is a float, but only 0 and 1 are accepted. 0.5 is between them and prints without
    // rounding.
    QTest::newRow("constantBlackAlpha one half")
        << param + "constantBlackWhenZero = \"x\"\nconstantBlackAlpha = 0.5\n"
        << QByteArray("@:7:22: error: preset 'p' pass 0 ('s'): constantBlackAlpha 0.5 is not 0 "
                      "or 1");
    // A value that is allowed by itself still has to have something to act on: without
    // constantBlackWhenZero an alpha of 0 is refused.
    QTest::newRow("constantBlackAlpha 0 without constantBlackWhenZero")
        << onePass("constantBlackAlpha = 0\n")
        << QByteArray("@:5:22: error: preset 'p' pass 0 ('s'): constantBlackAlpha 0 needs a "
                      "constantBlackWhenZero");
    // The counterpart of the row before: with the parameter named, 0 is accepted.
    QTest::newRow("constantBlackAlpha 0 with constantBlackWhenZero")
        << param + "constantBlackWhenZero = \"x\"\nconstantBlackAlpha = 0\n"
        << QByteArray();
    // wrapMode is 1 here so that the missing constantBlackWhenZero is the only condition not met;
    // the next row turns this around.
    QTest::newRow("shareConstantBlack without constantBlackWhenZero")
        << onePass("wrapMode = 1\nshareConstantBlack = true\n")
        << QByteArray("@:6:22: error: preset 'p' pass 0 ('s'): shareConstantBlack needs a "
                      "constantBlackWhenZero");
    // wrapMode is left out and its default isn't 1, so the second condition fails.
    QTest::newRow("shareConstantBlack without wrapMode 1")
        << param + "constantBlackWhenZero = \"x\"\nshareConstantBlack = true\n"
        << QByteArray("@:7:22: error: preset 'p' pass 0 ('s'): shareConstantBlack needs wrapMode "
                      "1");
    // The mirror of the size rule: no scaleSource is given, and the default isn't "Absolute".
    QTest::newRow("cacheByParameters without Absolute")
        << onePass("cacheByParameters = true\n")
        << QByteArray("@:5:21: error: preset 'p' pass 0 ('s'): cacheByParameters needs "
                      "scaleSource \"Absolute\"");
    QTest::newRow("cacheByParameters on a feedback pass")
        << onePass("scaleSource = \"Absolute\"\ncacheByParameters = true\nfeedback = true\n")
        << QByteArray("@:6:21: error: preset 'p' pass 0 ('s'): cacheByParameters on a feedback "
                      "pass");

    // Value overrides.
    QTest::newRow("override of no parameter")
        << param + "[presets.valueOverrides]\ny = 0.5\n"
        << QByteArray("@:7:1: error: preset 'p': value override 'y' is no parameter of the "
                      "preset");
    // An override's id is the key itself, so the place is column 1. The ids the preset declares
    // are the candidates for the suggestion.
    QTest::newRow("override one edit from a parameter")
        << withParam("id = \"gain\", description = \"G\", defaultValue = 0, min = 0, max = 1, "
                     "step = 1") +
               "[presets.valueOverrides]\ngian = 0.5\n"
        << QByteArray("@:7:1: error: preset 'p': value override 'gian' is no parameter of the "
                      "preset; did you mean 'gain'?");
    // The range is that of the parameter's declaration, and this time the place is the value,
    // column 5, since the id is right.
    QTest::newRow("override beyond max")
        << param + "[presets.valueOverrides]\nx = 1.5\n"
        << QByteArray("@:7:5: error: preset 'p': value override 'x' 1.5 is outside min 0 to max "
                      "1");
    // TOML forbids a key twice in one table, so the parser stops here in its own words, and the
    // catalog's rules never see two overrides of one id.
    QTest::newRow("override given twice")
        << param + "[presets.valueOverrides]\nx = 0.5\nx = 0.6\n"
        << QByteArray("@:8:5: error: Error while parsing key-value pair: cannot redefine "
                      "existing floating-point 'x'");

    // An id declared again.
    const QByteArray again = "[[presets]]\nname = \"p\"\n[[presets.passes]]\nshader = \"s\"\n"
                             "params = [ { id = \"x\", description = \"X\", defaultValue = 0.5, "
                             "min = 0, max = 1, step = 0.1 } ]\n[[presets.passes]]\nshader = "
                             "\"t\"\nparams = [ { id = \"x\", ";
    // Passes may repeat a parameter as long as every field agrees; then it is one parameter used
    // in two places.
    QTest::newRow("id again, the same")
        << again + "description = \"X\", defaultValue = 0.5, min = 0, max = 1, step = 0.1 } ]\n"
        << QByteArray();
    // The line sits at the field that differs, in the later declaration, and gives both texts and
    // the place of the first one.
    QTest::newRow("id again, another description")
        << again + "description = \"Y\", defaultValue = 0.5, min = 0, max = 1, step = 0.1 } ]\n"
        << QByteArray("@:8:38: error: preset 'p': parameter 'x' is declared again with another "
                      "description ('Y', first 'X' at 5:38)");
    QTest::newRow("id again, another step")
        << again + "description = \"X\", defaultValue = 0.5, min = 0, max = 1, step = 0.2 } ]\n"
        << QByteArray("@:8:88: error: preset 'p': parameter 'x' is declared again with another "
                      "step (0.2, first 0.1 at 5:88)");
    // The comparison isn't only between passes: two entries of one list are held to the same rule.
    // With an indent of 2 and a brace the fields start at column 5 and not 14, so the default is
    // at 58 - 9 = 49.
    QTest::newRow("id twice in one list, another default")
        << pass + "params = [\n  { id = \"x\", description = \"X\", defaultValue = 0.5, min = 0, "
                  "max = 1, step = 0.1 },\n  { id = \"x\", description = \"X\", defaultValue = "
                  "0.25, min = 0, max = 1, step = 0.1 },\n]\n"
        << QByteArray("@:7:49: error: preset 'p': parameter 'x' is declared again with another "
                      "defaultValue (0.25, first 0.5 at 6:49)");
    QTest::newRow("id again, the later in the file named, not the later pass")
        << QByteArray("[[presets]]\nname = \"p\"\n[[presets.passes]]\nshader = \"s\"\n"
                      "params = \"knobs\"\n[[presets.passes]]\nshader = \"t\"\n"
                      "params = [ { id = \"x\", description = \"Y\", defaultValue = 0.5, min = "
                      "0, max = 1, step = 0.1 } ]\n[paramLists]\nknobs = [ { id = \"x\", "
                      "description = \"X\", defaultValue = 0.5, min = 0, max = 1, step = 0.1 } "
                      "]\n")
        << QByteArray("@:10:37: error: preset 'p': parameter 'x' is declared again with another "
                      "description ('X', first 'Y' at 8:38)");

    // Rules of a shared list no preset uses.
    QTest::newRow("unused pass list")
        << QByteArray("[passLists]\nspare = [{shader = \"s\", wrapMode = 5}]\n") + pass
        << QByteArray("@:2:36: error: pass list 'spare' pass 0 ('s'): wrapMode 5 is not 0, 1 or "
                      "2");
}

// Reads one row's text and compares everything that was reported.
void TestCatalogReader::failures() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, line);
    TestTree tree;
    loomcast::FileCatalog catalog;
    const Read r = readText(tree, text, catalog);
    // The whole output is compared, so a second line would fail the row too: the reader has to
    // stop at, or pick, a single failure. The newline is added here so that the rows don't repeat
    // it.
    QCOMPARE(r.err, line.isEmpty() ? QByteArray() : line + '\n');
    // Success and silence go together: a row without a line must also return true, and a refused
    // file must return false.
    QCOMPARE(r.ok, line.isEmpty());
}

// The plain form keeps the place, after the prefix.
void TestCatalogReader::plainForm() {
    TestTree tree;
    loomcast::FileCatalog catalog;
    // The same text and place as the wrapMode 3 row of failures(), so that only the form differs.
    Read r = readText(tree, kOnePass + "wrapMode = 3\n", catalog, loomcast::ErrorFormat::Plain);
    // Here the program's name comes first and the word "error" is gone, while path, line and
    // column are as in the gnu form.
    QCOMPARE(r.err, QByteArray("loomcast: @:5:12: preset 'p' pass 0 ('s'): wrapMode 3 is not 0, "
                               "1 or 2\n"));
    loomcast::FileCatalog empty;
    // A failure without a place prints just the path, in this form as well.
    r = readText(tree, QByteArray(), empty, loomcast::ErrorFormat::Plain);
    QCOMPARE(r.err, QByteArray("loomcast: @: the catalog has no presets ([[presets]])\n"));
}

// Each key of each record refuses a value of another type, at the value: one row a key, from
// the records' tables of fields, so that a field added has its row.
namespace {

// A value of another type than the member takes, and the words of the line that refuses it.
template <typename Record>
std::pair<QByteArray, QByteArray> wrongValue(const loomcast::Field<Record>& field) {
    using loomcast::ChoiceField;
    using loomcast::ListField;
    // `member` is a variant with one alternative for each kind of field, so the branch is chosen
    // at compile time from the alternative's type. The words have to match the reader's own,
    // including "a" or "an".
    return std::visit(
        [](const auto& m) -> std::pair<QByteArray, QByteArray> {
            using M = std::decay_t<decltype(m)>;
            // A choice such as scaleSource is written as a string in the file, whatever it is
            // stored as, so it refuses an integer just as a text field does. For integers the
            // wrong value is `1.0`: a float isn't taken even when it is whole. An alternative not
            // listed falls to the last branch, which has the words for value overrides.
            if constexpr (std::is_same_v<M, const char * Record::*> ||
                          std::is_same_v<M, ChoiceField<Record>>)
                return {"1", "a string, not an integer"};
            else if constexpr (std::is_same_v<M, bool Record::*>)
                return {"1", "a boolean, not an integer"};
            else if constexpr (std::is_same_v<M, std::int32_t Record::*>)
                return {"1.0", "an integer, not a float"};
            else if constexpr (std::is_same_v<M, float Record::*>)
                return {"\"1\"", "a number, not a string"};
            else if constexpr (std::is_same_v<M, ListField<Record, ParamDecl>>)
                return {"1",
                        "the name of a parameter list or an array of parameters, not an integer"};
            else if constexpr (std::is_same_v<M, ListField<Record, PassDecl>>)
                return {"1", "the name of a pass list or an array of passes, not an integer"};
            else
                return {"1", "a table of ids and values, not an integer"};
        },
        field.member);
}

// The required keys of a record but `key`, with values that pass, as "k = v" texts.
template <typename Record>
QByteArrayList otherRequired(const char* key) {
    // A new required field needs an entry here; without one value() gives an empty text, the row's
    // file has a key without a value, and it fails with a syntax error if the parser gets that
    // far.
    static const QHash<QByteArray, QByteArray> kValues{{"name", "\"p\""},
                                                       {"passes", "[{shader = \"s\"}]"},
                                                       {"shader", "\"s\""},
                                                       {"id", "\"x\""},
                                                       {"description", "\"X\""},
                                                       {"defaultValue", "0"},
                                                       {"min", "0"},
                                                       {"max", "1"},
                                                       {"step", "1"}};
    QByteArrayList keys;
    // Going through the same table the reader's fields come from keeps the keys in step with the
    // records without a second list.
    for (const loomcast::Field<Record>& field : loomcast::RecordFields<Record>::kFields) {
        // The key under test is left out because the caller writes it itself, with the wrong
        // value; giving it twice would be a redefinition in TOML.
        if (field.required && std::strcmp(field.key, key) != 0)
            keys.append(QByteArray(field.key) + " = " + kValues.value(field.key));
    }
    return keys;
}

} // namespace

// Builds a small file for every field of the three records, in which everything except the one
// value is acceptable. The key under test is written first so that its refusal is also the first
// in the file's order.
void TestCatalogReader::wrongType_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("line");
    // The key first in its table, on the line given; the value after "<key> = ".
    const auto row = [](const char* record, const char* key, const QByteArray& text, int line,
                        int column, const QByteArray& words) {
        // The record's name goes into the row's name because keys may repeat across records, and
        // rows need names that tell them apart.
        QTest::newRow(QByteArray(record) + ' ' + key)
            << text
            << "@:" + QByteArray::number(line) + ':' + QByteArray::number(column) + ": error: '" +
                   key + "' takes " + words;
    };
    for (const auto& field : loomcast::RecordFields<PresetDecl>::kFields) {
        const auto [value, words] = wrongValue(field);
        const QByteArray keys = (QByteArray(field.key) + " = " + value + '\n') +
                                otherRequired<PresetDecl>(field.key).join('\n') + '\n';
        row("preset", field.key, "[[presets]]\n" + keys, 2, int(std::strlen(field.key)) + 4, words);
    }
    // As for presets, but two lines further down, below the preset's name and the pass header.
    for (const auto& field : loomcast::RecordFields<PassDecl>::kFields) {
        const auto [value, words] = wrongValue(field);
        // Empty when the field is `shader`, the one key a pass can't do without; then there are no
        // further lines to add.
        const QByteArrayList rest = otherRequired<PassDecl>(field.key);
        const QByteArray keys = QByteArray(field.key) + " = " + value + '\n' +
                                (rest.isEmpty() ? QByteArray() : rest.join('\n') + '\n');
        row("pass", field.key, "[[presets]]\nname = \"p\"\n[[presets.passes]]\n" + keys, 4,
            int(std::strlen(field.key)) + 4, words);
    }
    // These fields sit in an inline table on one line, so they are joined with commas instead of
    // newlines. The 13 characters in front move the column from length + 4 to length + 17: for
    // `id` that is 19.
    for (const auto& field : loomcast::RecordFields<ParamDecl>::kFields) {
        const auto [value, words] = wrongValue(field);
        const QByteArray keys = QByteArray(field.key) + " = " + value + ", " +
                                otherRequired<ParamDecl>(field.key).join(", ");
        row("parameter", field.key, kOnePass + "params = [ { " + keys + " } ]\n", 5,
            int(std::strlen(field.key)) + 17, words);
    }
    // The keys under valueOverrides are ids chosen by the preset, not fields of a record, so the
    // loops above can't produce this row. The line names the id in the place of a key.
    QTest::newRow("override value")
        << QByteArray("[[presets]]\nname = \"p\"\npasses = [{shader = \"s\", params = [{id = "
                      "\"x\", description = \"X\", defaultValue = 0, min = 0, max = 1, step = "
                      "1}]}]\n[presets.valueOverrides]\nx = \"1\"\n")
        << QByteArray("@:5:5: error: 'x' takes a number, not a string");
}

void TestCatalogReader::wrongType() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, line);
    TestTree tree;
    loomcast::FileCatalog catalog;
    // The catalog is passed only because the reader needs one to fill; nothing in it is looked at
    // after a refusal.
    const Read r = readText(tree, text, catalog);
    QCOMPARE(r.err, line + '\n');
    QVERIFY(!r.ok);
}

// A refused value is named by its TOML type.
void TestCatalogReader::typeNames_data() {
    // Values for `mipmap`, which takes a boolean. There is no row for a boolean, since that would
    // be accepted.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("integer") << QByteArray("0") << QByteArray("an integer");
    QTest::newRow("float") << QByteArray("0.5") << QByteArray("a float");
    // The quotes decide: a string that spells a boolean is still a string.
    QTest::newRow("string") << QByteArray("\"true\"") << QByteArray("a string");
    QTest::newRow("array") << QByteArray("[true]") << QByteArray("an array");
    // An empty table is enough, as the type is refused before its contents matter.
    QTest::newRow("table") << QByteArray("{}") << QByteArray("a table");
    QTest::newRow("date") << QByteArray("1979-05-27") << QByteArray("a date");
    QTest::newRow("time") << QByteArray("07:32:00") << QByteArray("a time");
    // TOML has separate types for a date, a time and both together, so each needs its own name.
    QTest::newRow("date-time") << QByteArray("1979-05-27T07:32:00Z") << QByteArray("a date-time");
}

void TestCatalogReader::typeNames() {
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, name);
    TestTree tree;
    loomcast::FileCatalog catalog;
    const Read r = readText(tree, kOnePass + "mipmap = " + value + "\n", catalog);
    // The expected line differs from row to row only in its last words; the column is that of the
    // value after `mipmap = `.
    QCOMPARE(r.err, "@:5:10: error: 'mipmap' takes a boolean, not " + name + '\n');
}

// A key left out takes the value the built-in catalog's tables leave out.
void TestCatalogReader::leftOutKeysTakeTheirDefaults() {
    TestTree tree;
    loomcast::FileCatalog catalog;
    const Read r = readText(tree, kOnePass, catalog);
    QCOMPARE(r.err, QByteArray());
    QVERIFY(r.ok);
    QCOMPARE(catalog.presets.size(), size_t(1));
    // Only the shader is named, so the other fields come from PassDecl itself. Changing a default
    // there changes both the reader's expected result and this record.
    const PassDecl pass{.shader = "s"};
    // The read preset has its own pass table, so its pointer can't equal &pass. That an empty
    // result is expected shows that firstDifference() compares the passes by their contents.
    QCOMPARE(differs(catalog.presets[0], PresetDecl{.name = "p", .passes = &pass, .passCount = 1}),
             QByteArray());
    // An empty list is a null pointer and not an empty table, the same rule tst_catalog checks for
    // the built-in presets.
    QCOMPARE(catalog.presets[0].passes[0].params, nullptr);
    QCOMPARE(catalog.presets[0].valueOverrides, nullptr);
}

// Every key given is taken into its field.
void TestCatalogReader::givenKeysAreTaken() {
    TestTree tree;
    loomcast::FileCatalog catalog;
    // The file has to pass every rule as well: shareConstantBlack needs wrapMode 1 and a
    // constantBlackWhenZero, extentAlias needs the alias of the earlier pass, and the override 3
    // has to lie in -10 to 20.5. The number forms are varied on purpose: 0x1e0 is 480, 1_0 is 10
    // and -1e1 is -10.
    const Read r = readText(
        tree,
        "[[presets]]\nname = \"q\"\nfeedbackPassIndex = 0\nextension = \"glsl\"\n"
        "vulkanOnly = false\n"
        "[[presets.passes]]\nshader = \"first\"\nalias = \"FIRST\"\nfeedback = true\n"
        "[[presets.passes]]\nshader = \"second\"\nalias = \"SECOND\"\nlinearFilter = true\n"
        "scaleSource = \"Absolute\"\nscaleX = 2\nscaleY = 0.5\nabsoluteWidth = 640\n"
        "absoluteHeight = 0x1e0\nwrapMode = 1\nmipmap = false\ncacheByParameters = false\n"
        "constantBlackWhenZero = \"k\"\nconstantBlackAlpha = 0\nshareConstantBlack = true\n"
        "feedback = false\nextentAlias = \"FIRST\"\n"
        "params = [ { id = \"k\", description = \"K\", defaultValue = 1_0, min = -1e1, max = "
        "+20.5, step = 0.25 } ]\n"
        "[presets.valueOverrides]\nk = 3\n",
        catalog);
    QCOMPARE(r.err, QByteArray());
    QVERIFY(r.ok);
    // A single record standing for a list of one: the pass below points at it with a paramCount of
    // 1.
    const ParamDecl k{.id = "k",
                      .description = "K",
                      .defaultValue = 10.0f,
                      .min = -10.0f,
                      .max = 20.5f,
                      .step = 0.25f};
    // Keys given as false in the file don't appear here, because a false that is given has to end
    // up the same as one left out. "Absolute" is stored as 2.
    const PassDecl passes[] = {
        {.shader = "first", .alias = "FIRST", .feedback = true},
        {.shader = "second",
         .alias = "SECOND",
         .linearFilter = true,
         .scaleSource = 2,
         .scaleX = 2.0f,
         .scaleY = 0.5f,
         .absoluteWidth = 640,
         .absoluteHeight = 480,
         .wrapMode = 1,
         .params = &k,
         .paramCount = 1,
         .constantBlackWhenZero = "k",
         .constantBlackAlpha = 0.0f,
         .shareConstantBlack = true,
         .extentAlias = "FIRST"},
    };
    const ValueOverride overrides[] = {{.id = "k", .value = 3.0f}};
    // Comparing the whole preset covers its passes, parameters and overrides in one go, and a
    // failure names the field.
    QCOMPARE(differs(catalog.presets.at(0), PresetDecl{.name = "q",
                                                       .feedbackPassIndex = 0,
                                                       .passes = passes,
                                                       .passCount = 2,
                                                       .extension = "glsl",
                                                       .vulkanOnly = false,
                                                       .valueOverrides = overrides,
                                                       .valueOverrideCount = 1}),
             QByteArray());
}

// A named list is one table, whichever records name it; the names are kept for printing.
void TestCatalogReader::sharedListsAreOneTable() {
    TestTree tree;
    loomcast::FileCatalog catalog;
    // The presets name lists that are only defined further down, and those passes name a parameter
    // list defined later still, so names can't be resolved in a single pass from top to bottom.
    const Read r = readText(
        tree,
        "[[presets]]\nname = \"a\"\npasses = \"chain\"\n"
        "[[presets]]\nname = \"b\"\npasses = \"chain\"\n"
        "[[passLists.chain]]\nshader = \"s\"\nparams = \"knobs\"\n"
        "[[passLists.chain]]\nshader = \"t\"\nparams = \"knobs\"\n"
        "[paramLists]\nknobs = [ { id = \"x\", description = \"X\", defaultValue = 0, min = 0, "
        "max = 1, step = 1 } ]\n",
        catalog);
    QCOMPARE(r.err, QByteArray());
    QVERIFY(r.ok);
    QCOMPARE(catalog.presets.size(), size_t(2));
    // These are addresses: both presets must point at one table, not at two equal ones.
    QCOMPARE(catalog.presets[0].passes, catalog.presets[1].passes);
    QCOMPARE(catalog.presets[0].passCount, 2);
    QCOMPARE(catalog.presets[0].passes[0].params, catalog.presets[0].passes[1].params);
    // Two presets name the list, but it is recorded once. The writer needs this record to print
    // the list by its name again.
    QCOMPARE(catalog.sharedPasses.size(), size_t(1));
    QCOMPARE(catalog.sharedPasses[0].name, "chain");
    QCOMPARE(catalog.sharedParams.size(), size_t(1));
    QCOMPARE(catalog.sharedParams[0].name, "knobs");
    // Ties the name to the table the passes really use; a separate copy under the name would pass
    // the checks above.
    QCOMPARE(catalog.sharedParams[0].items, catalog.presets[0].passes[0].params);
}

// A number is its own text read as a C++ float literal is; beyond a float it is refused. An
// accepted one prints in its shortest form that reads back as the same float, -0 as a float (the
// integer -0 is 0).
void TestCatalogReader::floats_data() {
    // The value `scaleX` is given in the file, spelled as the row wants to test it.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<float>("expected");
    QTest::addColumn<QByteArray>("line");
    // The double nearest to these texts rounds to another float than the literal.
    QTest::newRow("7.038531e-26") << QByteArray("7.038531e-26") << 7.038531e-26f
                                  << QByteArray("7.038531e-26");
    // Neighbouring floats are so far apart at this size that both spellings give the same one. The
    // printed digits are therefore not the ones in the file, but they read back as the same value.
    QTest::newRow("4.1358803e34") << QByteArray("4.1358803e34") << 4.1358803e34f
                                  << QByteArray("4.1358802e+34");
    QTest::newRow("0.1") << QByteArray("0.1") << 0.1f << QByteArray("0.1");
    // Underscores are allowed between digits in TOML but not in the text a C++ conversion takes,
    // so they have to be dropped first.
    QTest::newRow("underscores") << QByteArray("1_000.000_1") << 1000.0001f
                                 << QByteArray("1000.0001");
    QTest::newRow("plus sign") << QByteArray("+0.5") << 0.5f << QByteArray("0.5");
    // 16777217 is 2 to the power of 24 plus 1, the first whole number a float can't hold. It lies
    // midway between two floats and rounds to the even one, 16777216. Lost digits are accepted;
    // only leaving the range is refused.
    QTest::newRow("integer") << QByteArray("16777217") << 16777217.0f << QByteArray("16777216");
    QTest::newRow("hexadecimal integer") << QByteArray("0x10") << 16.0f << QByteArray("16");
    // Below the smallest normal float, about 1.18e-38, but still not 0, so it is kept.
    QTest::newRow("subnormal") << QByteArray("1e-40") << 1e-40f << QByteArray("1e-40");
    QTest::newRow("negative zero") << QByteArray("-0.0") << -0.0f << QByteArray("-0.0");
    // An integer has no negative zero, so the sign survives only because the number is read from
    // its text. It is printed with a fraction to make it a float for the next reader.
    QTest::newRow("negative zero as an integer") << QByteArray("-0") << -0.0f << QByteArray("-0.0");
    // The refusals start with "@:", which is how floats() tells them from printed numbers. The
    // value after `scaleX = ` is at column 10.
    const auto refused = [](const char* line) { return "@:5:10: error: " + QByteArray(line); };
    // Fits a double but is above the largest float, about 3.4e38. The expected value of a refused
    // row isn't used.
    QTest::newRow("1e39") << QByteArray("1e39") << 0.0f
                          << refused("'scaleX' value 1e39 is beyond the range of a float");
    QTest::newRow("-1e39") << QByteArray("-1e39") << 0.0f
                           << refused("'scaleX' value -1e39 is beyond the range of a float");
    // The smallest float above 0 is about 1.4e-45, so this would turn into 0, and the file's
    // number would silently be lost.
    QTest::newRow("1e-50") << QByteArray("1e-50") << 0.0f
                           << refused("'scaleX' value 1e-50 is not 0 but becomes 0 as a float");
    // Beyond the double range towards 0, which the parser's string stream takes as 0.
    QTest::newRow("1e-400") << QByteArray("1e-400") << 0.0f
                            << refused("'scaleX' value 1e-400 is not 0 but becomes 0 as a float");
    // TOML has literals for infinity and NaN, so the parser accepts them and the reader has to
    // refuse them.
    QTest::newRow("inf") << QByteArray("inf") << 0.0f
                         << refused("'scaleX' is not a finite number (inf)");
    QTest::newRow("-inf") << QByteArray("-inf") << 0.0f
                          << refused("'scaleX' is not a finite number (-inf)");
    QTest::newRow("nan") << QByteArray("nan") << 0.0f
                         << refused("'scaleX' is not a finite number (nan)");
}

// `line` is the refusal, or the number as the printed catalog writes it.
void TestCatalogReader::floats() {
    QFETCH(QByteArray, text);
    QFETCH(float, expected);
    QFETCH(QByteArray, line);
    TestTree tree;
    loomcast::FileCatalog catalog;
    const Read r = readText(tree, kOnePass + "scaleX = " + text + "\n", catalog);
    // Nothing was read for a refused number, so the test must end before it looks into the
    // catalog.
    if (line.startsWith("@:")) {
        QCOMPARE(r.err, line + '\n');
        QVERIFY(!r.ok);
        return;
    }
    QCOMPARE(r.err, QByteArray());
    QVERIFY(r.ok);
    const float value = catalog.presets.at(0).passes[0].scaleX;
    // Compared as bytes, because == takes 0.0 and -0.0 for equal and would miss a lost sign.
    QCOMPARE(std::memcmp(&value, &expected, sizeof value), 0);
    const QByteArray printed = loomcast::renderCatalog(catalog.view());
    // The newlines on both sides make it the whole line: `scaleX = 16` must not be found at the
    // start of `scaleX = 16777216`. On a failure the whole printed catalog is shown.
    QVERIFY2(printed.contains("\nscaleX = " + line + '\n'), printed.constData());
    loomcast::FileCatalog again;
    // Closes the circle from file to record to printed text and back. The second catalog is a new
    // one, so its value can't be a leftover of the first read.
    QCOMPARE(readText(tree, printed, again).err, QByteArray());
    const float readBack = again.presets.at(0).passes[0].scaleX;
    QCOMPARE(std::memcmp(&readBack, &expected, sizeof readBack), 0);
}

// The parser converts a float's digits through a string stream, which fails as if they were
// wrong when it cannot allocate: a failure for digits in the double range, or that become 0, is
// exhausted memory; one for a number too large for a double, or any other line, is the file's.
void TestCatalogReader::floatFailureOfMemory_data() {
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<bool>("memory");
    // Rebuilds the parser's line word for word around the given digits. The function under test
    // has only this text to go by, so a change in the parser's wording would show up in failures()
    // and has to be followed here.
    const auto failed = [](const char* digits) {
        return "Error while parsing floating-point: '" + QByteArray(digits) +
               "' could not be interpreted as a value";
    };
    QTest::newRow("2.5") << failed("2.5") << true;
    QTest::newRow("0.96") << failed("0.96") << true;
    // The string stream takes such a number as 0 without failing, so a failure can't come from the
    // digits.
    QTest::newRow("1e-400, which becomes 0") << failed("1e-400") << true;
    QTest::newRow("1e400") << failed("1e400") << false;
    // Just above the largest double, 1.7976931348623157e308, and far enough to round to infinity,
    // so the file is to blame. It sits at the edge, where a check on the exponent alone would go
    // wrong.
    QTest::newRow("1.7976931348623159e308") << failed("1.7976931348623159e308") << false;
    // Without digits there is no number in range to judge, so the line is left to the file.
    QTest::newRow("no digits") << failed("") << false;
    // The same opening words but another reason: the start of the line isn't enough to call it a
    // memory failure.
    QTest::newRow("another line of the parser")
        << QByteArray("Error while parsing floating-point: leading zeroes are prohibited") << false;
}

void TestCatalogReader::floatFailureOfMemory() {
    QFETCH(QByteArray, description);
    QFETCH(bool, memory);
    // The view is given its length, so the function can't count on a terminating zero.
    QCOMPARE(loomcast::floatConversionRanOutOfMemory(
                 std::string_view(description.constData(), size_t(description.size()))),
             memory);
}

// The printed built-in catalog reads back into the same records, and prints the same again.
void TestCatalogReader::builtInCatalogReadsBack() {
    // Unlike the small files above, this one goes through everything the real catalog uses: shared
    // lists, overrides, feedback passes and caching.
    const loomcast::CatalogView builtIn = loomcast::builtInCatalog();
    const QByteArray printed = loomcast::renderCatalog(builtIn);
    TestTree tree;
    loomcast::FileCatalog catalog;
    const Read r = readText(tree, printed, catalog);
    QCOMPARE(r.err, QByteArray());
    QVERIFY(r.ok);
    // Checked first because the loop below uses one index for both lists.
    QCOMPARE(catalog.presets.size(), builtIn.presets.size());
    for (size_t i = 0; i < builtIn.presets.size(); ++i)
        QCOMPARE(differs(catalog.presets[i], builtIn.presets[i]), QByteArray());
    // What is shared stays shared: the five CRT presets point at one pass table.
    QCOMPARE(catalog.presets[1].passes, catalog.presets[5].passes);
    // Equal records alone wouldn't show this: the text is the same only if the list names and the
    // order of everything were kept as well.
    QCOMPARE(loomcast::renderCatalog(catalog.view()), printed);
}

void TestCatalogReader::examplesCatalogIsThePrintedOne() {
    // The source directory comes from the build as a string literal, so the test finds the file
    // from whatever directory it is run in.
    QFile file(QStringLiteral(LOOMCAST_SOURCE_DIR "/examples/catalog.toml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A comparison byte for byte, so a change to the built-in catalog or to the writer's layout
    // makes this fail until the example is written again.
    QVERIFY2(file.readAll() == loomcast::renderCatalog(loomcast::builtInCatalog()),
             "examples/catalog.toml is not what loomcast --print-catalog prints "
             "(scripts/update-golden.sh writes it again)");
}

void TestCatalogReader::missingFile() {
    // One run serves all three reads, so its kept errors pile up in the order of the calls and are
    // compared together at the end.
    TestTree tree;
    loomcast::DiagnosticSettings settings;
    settings.format = loomcast::ErrorFormat::Gnu;
    loomcast::Run run({}, settings, loomcast::Diagnostics::Keep);
    loomcast::FileCatalog catalog;
    // path() is used without a write(), so nothing exists under that name.
    QVERIFY(!loomcast::readCatalogFile(run, tree.path(QStringLiteral("none.toml")), catalog));
    // The tree's root is a directory: it exists, so it needs another line than the missing file.
    QVERIFY(!loomcast::readCatalogFile(run, tree.root(), catalog));
    // A FIFO is not waited for.
    const QString fifo = tree.path(QStringLiteral("fifo.toml"));
    // Nobody opens the other end, so an ordinary blocking open for reading would hang the test
    // here instead of failing it. The result is checked because without a FIFO the next read would
    // just report a missing file.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(!loomcast::readCatalogFile(run, fifo, catalog));
    // The three failures are about the file itself, so no line or column follows the path. The
    // paths are written out in full here, as this test doesn't go through readText().
    QCOMPARE(run.diagnostics.keptErrors(),
             QFile::encodeName(tree.path(QStringLiteral("none.toml"))) +
                 ": error: the catalog file is missing\n" + QFile::encodeName(tree.root()) +
                 ": error: the catalog is not a regular file\n" + QFile::encodeName(fifo) +
                 ": error: the catalog is not a regular file\n");
}

// The tests need no event loop, so main() is made without an application object. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestCatalogReader)
#include "tst_catalogreader.moc"
