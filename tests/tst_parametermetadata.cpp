/*
 * Checks how a preset's parameters are worked out from its declared passes, its hand-authored
 * overrides and the .glslp text on disk. A test builds a temporary tree, usually puts a text in
 * it, and calls either the two text readers directly or the whole collection in a run that keeps
 * its output. It then compares the return value, the parameter list and the printed bytes. The
 * tables near the top describe one small probe preset that most tests share, and the expected
 * values in the data functions follow from those tables. In expected messages "@" stands for the
 * tree's root and is replaced before comparing.
 */
#include "Catalog.h"
#include "Declarations.h"
#include "Diagnostics.h"
#include "InputRun.h"
#include "ParameterMetadata.h"
#include "Run.h"
#include "Standalone.h"
#include "TestTree.h"
#include "TextEncoding.h"

#include <QtTest>

#include <bit>
#include <cmath>
#include <functional>

#include <unistd.h>

using namespace FirstPartyPresetSource;
using namespace loomcast;
using namespace Qt::StringLiterals;

using ValueMap = QMap<QString, float>;

namespace {

// What a call gave out as notes (standard output) and errors (standard error).
struct Printed {
    QByteArray out;
    QByteArray err;
};

// One call's return value, the list it filled and what it printed, copied out so that they can be
// compared after the run itself is gone.
struct Collected {
    bool result = false;
    QList<PresetParamMeta> params;
    Printed printed;
};

// Collects the parameters of `decl` in a run of its own with the diagnostic settings of one
// command line, keeping what it gives out.
Collected runCollectionWith(const QString& shadersDir, const PresetDecl& decl,
                            const DiagnosticSettings& settings) {
    Run run(shadersDir, settings, Diagnostics::Keep);
    Collected c;
    // The list starts with a stale entry. A collection that appended to its argument instead of
    // replacing it would fail the later comparisons of ids and values.
    c.params = {PresetParamMeta{u"left-over"_s, u"from an earlier call"_s}};
    c.result = collectPresetParameters(run, decl, c.params);
    c.printed = {run.diagnostics.keptNotes(), run.diagnostics.keptErrors()};
    return c;
}

// The default settings mean the plain form, notes printed and no strict checks. The expected bytes
// in collect() and catalogRetired() depend on that.
Collected runCollection(const QString& shadersDir, const PresetDecl& decl) {
    return runCollectionWith(shadersDir, decl, {});
}

// A line of the plain form in the gnu form: the location before its text.
QByteArray located(const QByteArray& location, const QByteArray& plain) {
    // An empty line stays empty, so a stream on which nothing is expected does not gain a lone
    // location. Otherwise the ten bytes "loomcast: " give way to the location: "loomcast: preset
    // 'probe' ..." becomes "@/probe.glslp:1:1: error: preset 'probe' ...", with "@" already
    // replaced by the caller.
    return plain.isEmpty() ? plain : location + plain.mid(int(qstrlen("loomcast: ")));
}

// Keeps the list's order, so comparing with fixed numbers checks the order of the parameters as
// well as their values.
QList<float> initialValues(const QList<PresetParamMeta>& params) {
    QList<float> values;
    for (const PresetParamMeta& p : params)
        values.append(p.initialValue);
    return values;
}

QStringList ids(const QList<PresetParamMeta>& params) {
    QStringList list;
    for (const PresetParamMeta& p : params)
        list.append(p.id);
    return list;
}

// The result is a reference, so a missing preset cannot be passed on as null. qFatal ends the
// whole test program, which makes a renamed catalog entry stop everything instead of failing one
// row.
const PresetDecl& catalogPreset(const char* name) {
    const PresetDecl* preset = findPreset(name);
    if (!preset)
        qFatal("no preset %s in the catalog", name);
    return *preset;
}

// A small preset: "a" declared twice with different metadata, ids differing only in case
// ("B" sorts before "a"), and hand-authored overrides naming "c" twice and an unknown id.
// clang-format off
constexpr ParamDecl kFirstParams[] = {
    // id   description  default min   max   step
    { "a", "Alpha",      1.0f,   0.0f, 2.0f, 0.5f  },
    { "B", "Big",        0.5f,   0.0f, 1.0f, 0.1f  },
};
// This second "a" has a default of 9 and a range of 5 to 10, which does not overlap the first
// one's 0 to 2. Taking the wrong declaration therefore shows both in the initial values and in the
// range checks.
constexpr ParamDecl kSecondParams[] = {
    { "a", "Alpha again", 9.0f,  5.0f, 10.0f, 1.0f  },
    { "c", "Gamma",       3.0f,  0.0f, 4.0f,  0.25f },
};
// The number after each parameter table is its length and must be kept in step by hand. The pass
// without parameters sits between the other two, so a collection that stopped at a null table
// would lose "c".
constexpr PassDecl kTestPasses[] = {
    { "first",  "", false, 0, 1.0f, 1.0f, 0, 0, 0, kFirstParams,  2, false, false, "", 1.0f, false, false, "" },
    { "bare",   "", false, 0, 1.0f, 1.0f, 0, 0, 0, nullptr,       0, false, false, "", 1.0f, false, false, "" },
    { "second", "", false, 0, 1.0f, 1.0f, 0, 0, 0, kSecondParams, 2, false, false, "", 1.0f, false, false, "" },
};
// One pass with no parameters, for presets whose collected list must come out empty.
constexpr PassDecl kBarePasses[] = {
    { "bare",   "", false, 0, 1.0f, 1.0f, 0, 0, 0, nullptr,       0, false, false, "", 1.0f, false, false, "" },
};
// Applied in order, these give a = 1.5 and c = 0.7: the later "c" replaces 0.2, and "zzz" matches
// no declared parameter. "B" is left out on purpose of the expected values, so it shows that an id
// without an override keeps its default of 0.5.
constexpr ValueOverride kTestOverrides[] = {
    { "c",   0.2f },
    { "a",   1.5f },
    { "zzz", 7.0f },
    { "c",   0.7f },
};
// clang-format on

PresetDecl testPreset(const char* extension) {
    // The 3 and the 4 are the lengths of the pass and override tables. A row added to either table
    // needs its count changed here, and a fourth pass or fifth override would be ignored until
    // then.
    return {"probe", -1, kTestPasses, 3, extension, true, kTestOverrides, 4};
}

// The same preset with its .glslp text on disk, for the strict checks of a text: without
// hand-authored values, which the strict checks refuse beside a text.
PresetDecl textPreset() {
    return {"probe", -1, kTestPasses, 3, "glslp", true, nullptr, 0};
}

// The 4 counts entries of the override table, not parameters changed: "c" counts twice and "zzz"
// counts although it sets nothing.
const QByteArray kRetiredProbe =
    "loomcast: preset 'probe' has no .glslp source on disk (retired) -- skipping drift check, "
    "using 4 hand-authored value override(s)\n";

// Both lists must be passed in already sorted and joined with ";". The sort goes by character
// code, so the probe's ids read "B;a;c", and an id that begins with a blank comes before all of
// them.
QByteArray driftMessage(const char* name, const QByteArray& own, const QByteArray& listed) {
    return "loomcast: preset '" + QByteArray(name) + "' ownParams union {" + own +
           "} does not match its .glslp parameters= list {" + listed + "}\n";
}

// A preset whose passes carry aliases, a shader name with "/" and no parameters, for the
// checks of the text's pass list.
constexpr PassDecl kListedPasses[] = {
    passDecl("stock", "src"),
    passDecl("sub/blur"),
    passDecl("final", "out"),
};
// The text is looked for under the preset's name, which is why the expected lines of passList()
// speak of listed.glslp and not of probe.glslp.
constexpr PresetDecl kListedPreset{"listed", -1, kListedPasses, 3, "glslp", true, nullptr, 0};

// What the strict checks in the gnu form print for the .glslp text `glslp` of `decl`, with "@"
// for the tree. A note is added when the result does not follow the line, or when the text fails
// without the strict checks too.
QByteArray strictLine(const PresetDecl& decl, const QByteArray& glslp) {
    TestTree tree;
    tree.write(QString::fromLatin1(decl.name) + u".glslp"_s, glslp);
    const Collected strict = runCollectionWith(tree.root(), decl, {ErrorFormat::Gnu, true, true});
    // Messages hold paths in the local 8-bit encoding, so the root is encoded the same way before
    // it is searched for. Putting "@" in its place keeps the expected lines free of the temporary
    // directory's name.
    QByteArray err = QByteArray(strict.printed.err).replace(tree.root().toLocal8Bit(), "@");
    // Success must go together with an empty error stream. The marker appended on a mismatch
    // cannot occur in an expected line, so the caller's single comparison fails for a wrong result
    // as well as for a wrong message.
    if (strict.result != err.isEmpty())
        err += "<the result does not follow the line>";
    // The same tree is collected again without the strict checks, which must succeed. Texts given
    // to this function therefore have to pass the drift check: a row with an incomplete parameters
    // list would get the second marker.
    const Collected lenient = runCollectionWith(tree.root(), decl, {ErrorFormat::Gnu, true, false});
    if (!lenient.result)
        err += "<fails without the strict checks>";
    return err;
}

// Rows whose .glslp entry is not a written file: none at all, or a directory.
const QByteArray kNoFile = QByteArrayLiteral("\0absent");
// QByteArrayLiteral keeps the leading zero byte because it takes the length from the literal. The
// QByteArray constructor for C strings would stop at that byte and give an empty array, which the
// tables already use for an empty file.
const QByteArray kDirectory = QByteArrayLiteral("\0directory");

// The path of "p.glslp" in the tree, holding `text` unless the text is kNoFile.
QString glslpFile(const TestTree& tree, const QByteArray& text) {
    // For kNoFile the path is only worked out and nothing is created. kDirectory is not handled
    // here: collect() makes that directory itself, and passing the marker to this function would
    // write its bytes as text.
    return text == kNoFile ? tree.path(u"p.glslp"_s) : tree.write(u"p.glslp"_s, text);
}

} // namespace

// Qt Test calls the private slots in the order of declaration. A slot named x_data fills the table
// for the slot x, which then runs once per row, so the two names must stay paired. The test
// functions make their own tree on each run, so no file passes from one row to the next.
class TestParameterMetadata : public QObject {
    Q_OBJECT
private slots:
    void valueOverrides_data();
    void valueOverrides();
    void valuesReadAsToFloat_data();
    void valuesReadAsToFloat();
    void declaredParameterList_data();
    void declaredParameterList();
    void collect_data();
    void collect();
    void strictValues_data();
    void strictValues();
    void strictDrift_data();
    void strictDrift();
    void settingsThatSetNothing_data();
    void settingsThatSetNothing();
    void valuesOutOfRange_data();
    void valuesOutOfRange();
    void settingsSetOnce_data();
    void settingsSetOnce();
    void retiredWithoutValues_data();
    void retiredWithoutValues();
    void overridesBesideText();
    void linesAtCatalogPlaces_data();
    void linesAtCatalogPlaces();
    void passList_data();
    void passList();
    void firstDeclarationWins();
    void presetWithoutParameters_data();
    void presetWithoutParameters();
    void catalogRetired_data();
    void catalogRetired();
    void gbaLcd();
    void stockNeverLooks();
    void unreadableTextThrows();
};

// The expected maps hold the names whose value could be read, whether or not any preset declares
// them. A name that is absent means that its lines were skipped, which is different from a value
// of zero.
void TestParameterMetadata::valueOverrides_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<ValueMap>("expected");

    // The lines for "x" give 0.25, then 0.75, then a word. The word does not convert, so it
    // neither replaces nor removes the 0.75 before it.
    QTest::newRow("last convertible value wins")
        << QByteArray("x = \"0.25\"\ny = \"2\"\nx = \"0.75\"\nx = \"abc\"\n")
        << ValueMap{{u"x"_s, 0.75f}, {u"y"_s, 2.0f}};
    QTest::newRow("unquoted, empty and non-numeric values are skipped")
        << QByteArray("x = \"abc\"\ny = \"\"\nz = 0.5\nshader0 = \"crt.slang\"\n") << ValueMap{};
    QTest::newRow("blanks inside the quotes")
        << QByteArray("x = \" 0.5 \"\ny=\"\t-2\"\n") << ValueMap{{u"x"_s, 0.5f}, {u"y"_s, -2.0f}};
    // Reading stops at the closing quote, so "3" is taken and the second quoted piece on the same
    // line is ignored.
    QTest::newRow("leading blanks and text after the closing quote")
        << QByteArray("  x=\"1e-2\"  ; trailing text\ny = \"3\" \"4\"\n")
        << ValueMap{{u"x"_s, 0.01f}, {u"y"_s, 3.0f}};
    QTest::newRow("names are case-sensitive")
        << QByteArray("X = \"1\"\nx = \"2\"\n") << ValueMap{{u"X"_s, 1.0f}, {u"x"_s, 2.0f}};
    // A hyphen, a leading "#" and a second word before the "=" each keep a line from matching.
    // Letters, digits and underscores make up a name, so "scale_0" is read like a parameter: the
    // reader knows nothing of the format's keys.
    QTest::newRow("a name is one word at the start of the line")
        << QByteArray("my-param = \"1\"\n# x = \"1\"\nx y = \"1\"\nscale_0 = \"2.0\"\n")
        << ValueMap{{u"scale_0"_s, 2.0f}};
    // 1e39 lies above the largest 32-bit float, about 3.4e38, and 1e-50 lies below the smallest
    // one above zero, about 1.4e-45. They are skipped instead of becoming infinity or zero.
    QTest::newRow("non-finite and out-of-range values are skipped")
        << QByteArray("a = \"inf\"\nb = \"-inf\"\nc = \"nan\"\nd = \"NaN\"\ne = \"INF\"\n"
                      "f = \"1e39\"\ng = \"1e-50\"\nh = \"-1e39\"\n")
        << ValueMap{};
    // Of these five only "+.5" converts. A decimal comma, a hexadecimal number, a spelt-out
    // infinity and a trailing "f" are no decimals in the C locale.
    QTest::newRow("only C-locale decimals convert")
        << QByteArray("a = \"1,5\"\nb = \"0x10\"\nc = \"infinity\"\nd = \"0.5f\"\ne = \"+.5\"\n")
        << ValueMap{{u"e"_s, 0.5f}};
    QTest::newRow("a non-finite value leaves the earlier one")
        << QByteArray("x = \"0.5\"\nx = \"inf\"\n") << ValueMap{{u"x"_s, 0.5f}};
    QTest::newRow("windows line endings")
        << QByteArray("x = \"0.5\"\r\ny = \"1\"\r\n") << ValueMap{{u"x"_s, 0.5f}, {u"y"_s, 1.0f}};
    // The three bytes of the mark have to be dropped before the lines are matched. Left in place
    // they would stand in front of "x", and the name would no longer be at the start of its line.
    QTest::newRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBFx = \"1\"") << ValueMap{{u"x"_s, 1.0f}};
    // A surrogate without its partner must not cost the rest of the text. After the closing quote
    // it does no harm, so "x" is read, while inside the quotes it makes the value of "y" no
    // number.
    QTest::newRow("lone surrogate after the value")
        << utf16le(u"x = \"1\" \xD800\ny = \"\xDC00\"\n"_s) << ValueMap{{u"x"_s, 1.0f}};
    QTest::newRow("empty file") << QByteArray() << ValueMap{};
    // A file that does not exist reads like an empty one here, without an exception. Telling the
    // two apart is left to the collection, and a file that exists but cannot be read is the case
    // of unreadableTextThrows().
    QTest::newRow("missing file") << kNoFile << ValueMap{};
}

void TestParameterMetadata::valueOverrides() {
    QFETCH(QByteArray, text);
    QFETCH(ValueMap, expected);
    TestTree tree;
    const QString path = glslpFile(tree, text);
    // The reader gets nothing but a path: no run and no declaration. What it returns is therefore
    // unfiltered, and matching names against declared parameters happens later, in the collection.
    QCOMPARE(presetValueOverrides(path), expected);
}

// A value reads as QStringView::toFloat reads it, bit for bit, when that is finite; plain
// decimals take a shorter way than the rest.
void TestParameterMetadata::valuesReadAsToFloat_data() {
    QTest::addColumn<QString>("value");
    for (const char* value : {"0",
                              "-0",
                              "-0.0",
                              "3",
                              "-12.5",
                              "0.05",
                              "16777217",
                              "0.30000001192092896",
                              "12345678901234567890",
                              "-1234567890123456789",
                              "123456789012345678901",
                              "0.000000000000000000001",
                              "0.1000000000000000055511151231257827",
                              "007",
                              "00.5",
                              "-00",
                              "1.",
                              ".5",
                              "-.5",
                              "1.5e3",
                              "+2",
                              "-",
                              "--1",
                              "1-",
                              "1..2",
                              "0.5.",
                              "\u0661"}) {
        // The value is also the row's name. It is decoded as UTF-8 because the non-ASCII digit
        // takes two bytes, which Latin-1 would turn into two unrelated characters.
        QTest::newRow(value) << QString::fromUtf8(value);
    }
}

void TestParameterMetadata::valuesReadAsToFloat() {
    QFETCH(QString, value);
    TestTree tree;
    const QString path = glslpFile(tree, "x = \"" + value.toUtf8() + "\"\n");
    const QMap<QString, float> read = presetValueOverrides(path);
    bool ok = false;
    // The expectation is computed, not written down, so a row needs just its text. Values that
    // toFloat refuses and values that are not finite must both leave the map empty, as the file
    // holds no other line.
    const float expected = QStringView(value).toFloat(&ok);
    if (!ok || !std::isfinite(expected)) {
        QVERIFY(read.isEmpty());
        return;
    }
    QVERIFY(read.contains(u"x"_s));
    // QCOMPARE treats floats that are nearly equal as equal, which would hide a rounding
    // difference in the last bit. Comparing the bits also tells "-0" (0x80000000) from "0"
    // (0x00000000), which are equal as numbers.
    QCOMPARE(std::bit_cast<quint32>(read.value(u"x"_s)), std::bit_cast<quint32>(expected));
}

// The list comes back in text order, with its duplicates and blanks. The drift check relies on
// this: a reader that trimmed or merged the items would hide the doubled and padded ids that
// collect() expects to be reported.
void TestParameterMetadata::declaredParameterList_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty pieces are dropped")
        << QByteArray("parameters = \"a;b;;c;\"\n") << QStringList{u"a"_s, u"b"_s, u"c"_s};
    QTest::newRow("padded items and duplicates are kept")
        << QByteArray("parameters = \"a; b ;a\"\n") << QStringList{u"a"_s, u" b "_s, u"a"_s};
    QTest::newRow("empty list") << QByteArray("parameters = \"\"\n") << QStringList{};
    QTest::newRow("only separators") << QByteArray("parameters = \";;\"\n") << QStringList{};
    // Here the first line counts, whereas for a parameter's value the last readable one does.
    // Blanks before the keyword and a note after the closing quote do not matter.
    QTest::newRow("only the first parameters line counts")
        << QByteArray("shader0 = \"x.slang\"\n  parameters=\"a;b\" # note\nparameters = \"c\"\n")
        << QStringList{u"a"_s, u"b"_s};
    // None of the three lines counts: the first has a capital letter, the second lacks the quotes,
    // and in the third the keyword is just the end of a longer name.
    QTest::newRow("keyword in lower case, list in quotes")
        << QByteArray("Parameters = \"a\"\nparameters = a\nmy_parameters = \"b\"\n")
        << QStringList{};
    QTest::newRow("windows line endings")
        << QByteArray("x = \"1\"\r\nparameters = \"a;b\"\r\n") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("missing file") << kNoFile << QStringList{};
}

void TestParameterMetadata::declaredParameterList() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, expected);
    TestTree tree;
    const QString path = glslpFile(tree, text);
    QCOMPARE(presetDeclaredParameterList(path), expected);
}

void TestParameterMetadata::collect_data() {
    QTest::addColumn<QByteArray>("extension");
    QTest::addColumn<QByteArray>("glslp");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<float>>("initial");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<QByteArray>("where"); // the gnu form's location of the line printed

    const QByteArray glslp("glslp");
    // The first declarations' defaults in the order of declaration, which is a, B, c. The 9 of the
    // second "a" appears in no row.
    const QList<float> defaults{1.0f, 0.5f, 3.0f};

    // The text is absent, so the overrides are applied on top of the defaults: a goes from 1 to
    // 1.5, B stays at 0.5, and c goes from 3 to 0.2 and then to 0.7.
    QTest::newRow("retired: hand-authored overrides, later duplicate wins")
        << glslp << kNoFile << true << QList<float>{1.5f, 0.5f, 0.7f} << kRetiredProbe
        << QByteArray() << QByteArray("@/probe.glslp: note: ");
    // Once a text is present the overrides are out of play altogether. "c" has no line in the text
    // and falls back to its default of 3, not to the hand-authored 0.7.
    QTest::newRow("present: text values replace defaults and overrides")
        << glslp << QByteArray("parameters = \"a;B;c\"\na = \"0.25\"\nzzz = \"1\"\n") << true
        << QList<float>{0.25f, 0.5f, 3.0f} << QByteArray() << QByteArray() << QByteArray();
    // Without the strict checks values are not held against the declared ranges: -7 is below c's
    // minimum of 0, and 40 is above B's maximum of 1. The list is also in another order than the
    // declarations, which is no drift.
    QTest::newRow("present: out-of-range values pass unchanged")
        << glslp << QByteArray("parameters = \"c;a;B\"\nc = \"-7\"\nB = \"40\"\n") << true
        << QList<float>{1.0f, 40.0f, -7.0f} << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("present: a non-finite value keeps the default")
        << glslp << QByteArray("parameters = \"a;B;c\"\na = \"nan\"\nc = \"inf\"\n") << true
        << defaults << QByteArray() << QByteArray() << QByteArray();
    // Drift makes the call fail but does not cut the collection short. The list is still filled,
    // and the text's 0.25 for "a" is in it.
    QTest::newRow("drift: extra id")
        << glslp << QByteArray("parameters = \"a;B;c;d\"\na = \"0.25\"\n") << false
        << QList<float>{0.25f, 0.5f, 3.0f} << QByteArray()
        << driftMessage("probe", "B;a;c", "B;a;c;d") << QByteArray("@/probe.glslp:1:1: error: ");
    QTest::newRow("drift: missing id")
        << glslp << QByteArray("parameters = \"c;a\"\n") << false << defaults << QByteArray()
        << driftMessage("probe", "B;a;c", "a;c") << QByteArray("@/probe.glslp:1:1: error: ");
    // The comparison counts copies. "a" is declared in two passes yet stands once in the union, so
    // a list that names it twice does not match.
    QTest::newRow("drift: doubled id")
        << glslp << QByteArray("parameters = \"a;B;c;a\"\n") << false << defaults << QByteArray()
        << driftMessage("probe", "B;a;c", "B;a;a;c") << QByteArray("@/probe.glslp:1:1: error: ");
    QTest::newRow("drift: padded id")
        << glslp << QByteArray("parameters = \"a; B;c\"\n") << false << defaults << QByteArray()
        << driftMessage("probe", "B;a;c", " B;a;c") << QByteArray("@/probe.glslp:1:1: error: ");
    QTest::newRow("drift: different case")
        << glslp << QByteArray("parameters = \"a;b;c\"\n") << false << defaults << QByteArray()
        << driftMessage("probe", "B;a;c", "a;b;c") << QByteArray("@/probe.glslp:1:1: error: ");
    // With no parameters line there is no position to give, so the location is the bare path.
    // Under the strict checks the same case points at 1:1, as strictDrift() shows.
    QTest::newRow("drift: no parameters line")
        << glslp << QByteArray("a = \"0.25\"\n") << false << QList<float>{0.25f, 0.5f, 3.0f}
        << QByteArray() << driftMessage("probe", "B;a;c", "")
        << QByteArray("@/probe.glslp: error: ");
    // A directory under that name yields no text but does exist. It is therefore treated as a text
    // without a parameters line, which is drift, and not as a retired preset.
    QTest::newRow("drift: a directory counts as present")
        << glslp << kDirectory << false << defaults << QByteArray()
        << driftMessage("probe", "B;a;c", "") << QByteArray("@/probe.glslp: error: ");
    // With an extension other than "glslp" the initial values are the plain defaults. Neither the
    // text's 0.25 nor the hand-authored 1.5 reaches "a", since overrides belong to the retired
    // case alone.
    QTest::newRow("glsl: a present text is not read")
        << QByteArray("glsl") << QByteArray("parameters = \"x\"\na = \"0.25\"\n") << true
        << defaults << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("glsl: an absent text is no retirement")
        << QByteArray("glsl") << kNoFile << true << defaults << QByteArray() << QByteArray()
        << QByteArray();
    QTest::newRow("extension compared byte for byte")
        << QByteArray("GLSLP") << kNoFile << true << defaults << QByteArray() << QByteArray()
        << QByteArray();
    QTest::newRow("null extension") << QByteArray() << kNoFile << true << defaults << QByteArray()
                                    << QByteArray() << QByteArray();
}

void TestParameterMetadata::collect() {
    QFETCH(QByteArray, extension);
    QFETCH(QByteArray, glslp);
    QFETCH(bool, result);
    QFETCH(QList<float>, initial);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(QByteArray, where);

    TestTree tree;
    // The marker has to be recognised before the write below, which would otherwise store its
    // bytes as the text of a regular file.
    if (glslp == kDirectory)
        QVERIFY(QDir(tree.root()).mkdir(u"probe.glslp"_s));
    else if (glslp != kNoFile)
        tree.write(u"probe.glslp"_s, glslp);

    // constData() of a null QByteArray points at an empty string. The row with a null extension
    // therefore needs the explicit nullptr to test what its name says.
    const Collected c = runCollection(
        tree.root(), testPreset(extension.isNull() ? nullptr : extension.constData()));
    // QCOMPARE leaves the function at the first mismatch. With the printed text compared before
    // the result, a failing row shows the message and not just true against false.
    QCOMPARE(c.printed.err, err);
    QCOMPARE(c.printed.out, out);
    QCOMPARE(c.result, result);
    // The ids are the same in all rows, whatever the outcome: order of first declaration, "a"
    // once, and the stale entry from runCollectionWith() gone.
    QCOMPARE(ids(c.params), (QStringList{u"a"_s, u"B"_s, u"c"_s}));
    QCOMPARE(initialValues(c.params), initial);

    // The same lines in the gnu form, located; without notes, none on standard output.
    const QByteArray location = QByteArray(where).replace('@', tree.root().toLocal8Bit());
    const PresetDecl decl = testPreset(extension.isNull() ? nullptr : extension.constData());
    const Collected gnu = runCollectionWith(tree.root(), decl, {ErrorFormat::Gnu, true, false});
    // One location column serves both streams, because located() leaves an empty line empty. The
    // text after the location must be the same bytes as in the plain form.
    QCOMPARE(gnu.printed.err, located(location, err));
    QCOMPARE(gnu.printed.out, located(location, out));
    // Turning the notes off may silence standard output but must change neither the errors nor the
    // result. The retired row is the one in which a note disappears.
    const Collected quiet =
        runCollectionWith(tree.root(), decl, {ErrorFormat::Plain, false, false});
    QCOMPARE(quiet.printed.err, err);
    QCOMPARE(quiet.printed.out, QByteArray());
    QCOMPARE(quiet.result, result);
}

// Strict: a line of the text that sets one of the preset's own parameters (a, B, c) must give a
// value that is read; the first such line is reported, after the drift check.
void TestParameterMetadata::strictValues_data() {
    QTest::addColumn<QByteArray>("glslp");
    QTest::addColumn<QByteArray>("err");

    const QByteArray list = "parameters = \"a;B;c\"\n";
    // The position is that of the name, with line and column counted from 1. A leading tab counts
    // as one column, so "B" after a tab is at 2:2.
    const auto notRead = [](const char* at, const char* name) {
        return "@/probe.glslp:" + QByteArray(at) + ": error: preset 'probe' .glslp value of '" +
               name + "' is not read: it is not a finite number in double quotes (@/probe.glslp)\n";
    };
    QTest::newRow("every value read") << list + "a = \"0.5\"\nB=\" 0.25 \"\n" << QByteArray();
    QTest::newRow("other names are free") << list + "shader0 = vulkan/x.slang\nscale0 = \"x\"\n"
                                          << QByteArray();
    QTest::newRow("no quotes") << list + "a = 0.7\n" << notRead("2:1", "a");
    QTest::newRow("a decimal comma") << list + "a = \"0,7\"\n" << notRead("2:1", "a");
    QTest::newRow("no closing quote") << list + "a = \"0.7\n" << notRead("2:1", "a");
    QTest::newRow("not finite") << list + "c = \"inf\"\n" << notRead("2:1", "c");
    QTest::newRow("no value at all") << list + "\tB =\n" << notRead("2:2", "B");
    QTest::newRow("whatever other lines say, the first in text order")
        << list + "a = \"0.5\"\nc = 1\na = x\n"
        << notRead("3:1", "c");
    QTest::newRow("after the drift check")
        << QByteArray("parameters = \"a\"\na = 0.7\n")
        << QByteArray("@/probe.glslp:1:1: error: preset 'probe' ownParams union {B;a;c} does not "
                      "match its .glslp parameters= list {a}; declared but not listed: 'B', "
                      "'c'\n");
}

void TestParameterMetadata::strictValues() {
    QFETCH(QByteArray, glslp);
    QFETCH(QByteArray, err);

    TestTree tree;
    tree.write(u"probe.glslp"_s, glslp);
    const PresetDecl decl = textPreset();
    const Collected strict = runCollectionWith(tree.root(), decl, {ErrorFormat::Gnu, true, true});
    QCOMPARE(strict.printed.err, QByteArray(err).replace('@', tree.root().toLocal8Bit()));
    QCOMPARE(strict.result, err.isEmpty());
    // Without the strict checks only the drift check fails.
    const Collected lenient = runCollectionWith(tree.root(), decl, {ErrorFormat::Gnu, true, false});
    // Of the messages in this table only the drift message contains "ownParams", so the expected
    // text also tells what the run without strict checks must return.
    QCOMPARE(lenient.result, !err.contains("ownParams"));
}

// Strict, in the gnu form: the drift line ends with what differs, each side with its near-misses
// in the other; a text without a parameters line is pointed at, at 1:1. The plain form keeps its
// text.
void TestParameterMetadata::strictDrift_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("located");
    QTest::addColumn<QByteArray>("difference");

    // "a" and "c" are one edit away from "B", yet neither is suggested. Near-misses are sought
    // among the ids left over on the other side, and here nothing is left over there.
    QTest::newRow("one missing") << QByteArray("parameters = \"a;c\"\n")
                                 << QByteArray("@/probe.glslp:1:1: ")
                                 << QByteArray("; declared but not listed: 'B'");
    QTest::newRow("one extra, far from every declared id")
        << QByteArray("x = \"1\"\n  parameters = \"a;B;c;zzzz\"\n")
        << QByteArray("@/probe.glslp:2:3: ") << QByteArray("; listed but not declared: 'zzzz'");
    QTest::newRow("misspelt on the list")
        << QByteArray("parameters = \"a;bb;c\"\n") << QByteArray("@/probe.glslp:1:1: ")
        << QByteArray("; declared but not listed: 'B' (did you mean 'bb'?); listed but not "
                      "declared: 'bb' (did you mean 'B'?)");
    // The union has one "a" and the list two, so the spare copy is what differs. Nothing declared
    // is missing, so it gets no suggestion.
    QTest::newRow("listed twice") << QByteArray("parameters = \"a;B;c;a\"\n")
                                  << QByteArray("@/probe.glslp:1:1: ")
                                  << QByteArray("; listed but not declared: 'a'");
    QTest::newRow("a blank kept") << QByteArray("parameters = \"a; B;c\"\n")
                                  << QByteArray("@/probe.glslp:1:1: ")
                                  << QByteArray("; declared but not listed: 'B' (did you mean ' "
                                                "B'?); listed but not declared: ' B' (did you "
                                                "mean 'B'?)");
    QTest::newRow("no parameters line, at the text's start")
        << QByteArray("a = \"1\"\n") << QByteArray("@/probe.glslp:1:1: ")
        << QByteArray("; declared but not listed: 'B', 'a', 'c'");
}

void TestParameterMetadata::strictDrift() {
    QFETCH(QByteArray, list);
    // Inside this function the fetched column hides the helper function of the same name, so the
    // gnu line has to be put together by hand below.
    QFETCH(QByteArray, located);
    QFETCH(QByteArray, difference);

    TestTree tree;
    tree.write(u"probe.glslp"_s, list);
    const PresetDecl decl = testPreset("glslp");
    const QByteArray root = tree.root().toLocal8Bit();
    const Collected plain = runCollectionWith(tree.root(), decl, {ErrorFormat::Plain, true, true});
    QVERIFY(!plain.result);
    QVERIFY(plain.printed.err.startsWith("loomcast: preset 'probe' ownParams union {B;a;c}"));
    // The plain line must stop at the closing brace even under the strict checks, so that the list
    // of differences stays confined to the gnu form.
    QVERIFY(plain.printed.err.endsWith("}\n"));
    const Collected gnu = runCollectionWith(tree.root(), decl, {ErrorFormat::Gnu, true, true});
    // The expected gnu line is built from the plain one: cut "loomcast: " off the front and the
    // newline off the end, then add the location before it and the difference after it. A changed
    // wording of the shared part thus needs no edit here.
    QCOMPARE(gnu.printed.err, QByteArray(located).replace('@', root) + "error: " +
                                  plain.printed.err.mid(qstrlen("loomcast: ")).chopped(1) +
                                  difference + '\n');
}

// Strict: every «name =» line of the text, quoted or not, sets one of the preset's own parameters
// (a, B, c), a key of the format, or a texture that its textures line lists; a name within two
// edits of an own id is named.
void TestParameterMetadata::settingsThatSetNothing_data() {
    QTest::addColumn<QByteArray>("glslp");
    QTest::addColumn<QByteArray>("err");

    const QByteArray list = "parameters = \"a;B;c\"\n";
    const auto nothing = [](const char* at, const char* name) {
        return "@/probe.glslp:" + QByteArray(at) + ": error: preset 'probe' .glslp sets '" + name +
               "', which is no parameter of the preset, no key of the format and no texture it "
               "lists (@/probe.glslp)\n";
    };
    // This wording replaces the one above when an own id is near enough. It leaves out the
    // format's keys and the textures and offers the id instead.
    const auto meant = [](const char* at, const char* name, const char* id) {
        return "@/probe.glslp:" + QByteArray(at) + ": error: preset 'probe' .glslp sets '" + name +
               "', which is no parameter of the preset: did you mean '" + id +
               "'? (@/probe.glslp)\n";
    };
    // Keys that belong to a pass need a number attached, which may have several digits, as in
    // alias12. The last line starts with "#" and so sets nothing, although "zzz" is no known name.
    QTest::newRow("own ids and keys of the format")
        << list + "a = \"1\"\nB = \"0.5\"\nshader0 = \"x.slang\"\nalias12 = x\n"
                  "filter_linear0 = true\nwrap_mode1 = \"clamp_to_edge\"\nmipmap_input2 = false\n"
                  "float_framebuffer0 = false\nsrgb_framebuffer0 = false\nframe_count_mod0 = 0\n"
                  "scale_type0 = source\nscale_type_x0 = viewport\nscale_type_y0 = absolute\n"
                  "scale0 = 1\nscale_x0 = 2\nscale_y0 = 3\ntextures = \"\"\n# zzz = 1\n"
        << QByteArray();
    // The blank before "Noise" is dropped when the textures line is split. The parameters line is
    // stricter: there a blank stays part of the id and counts as drift.
    QTest::newRow("textures and their settings")
        << list + "textures = \"lut; Noise\"\nlut = \"lut.png\"\nlut_linear = true\n"
                  "Noise_wrap_mode = repeat\nNoise_mipmap = false\n"
        << QByteArray();
    // "lut" is listed, but "lut_filter" is neither the texture's own name nor one of the settings
    // accepted above, such as lut_linear.
    QTest::newRow("a texture setting of no listed texture")
        << list + "textures = \"lut\"\nlut_filter = true\n"
        << nothing("3:1", "lut_filter");
    QTest::newRow("texture names are case-sensitive")
        << list + "textures = \"lut\"\nLUT = \"x.png\"\n"
        << nothing("3:1", "LUT");
    QTest::newRow("a pass key without its number") << list + "shader = \"x.slang\"\n"
                                                   << nothing("2:1", "shader");
    // The number is there, but "scale_z" is no key: the accepted row has scale_x and scale_y. Two
    // blanks put the name at column 3.
    QTest::newRow("a pass key with no digits") << list + "  scale_z0 = 1\n"
                                               << nothing("2:3", "scale_z0");
    QTest::newRow("another preset's parameter, unquoted") << list + "crt_gamma_out = 2.2\n"
                                                          << nothing("2:1", "crt_gamma_out");
    QTest::newRow("one edit from an own id") << list + "a = \"1\"\nab = \"0.6\"\n"
                                             << meant("3:1", "ab", "a");
    // One replaced letter would turn "b" into "a" or "c" just as well. The id that differs only in
    // case is the one suggested.
    QTest::newRow("an own id in another case") << list + "b = \"0.6\"\n" << meant("2:1", "b", "B");
    QTest::newRow("two edits from an own id") << list + "axy = \"0.6\"\n"
                                              << meant("2:1", "axy", "a");
    QTest::newRow("three edits: no near-miss") << list + "axyz = \"0.6\"\n"
                                               << nothing("2:1", "axyz");
    // Three letters that share nothing with a one-letter id are three edits away from it, so names
    // such as "zz1" get the wording without a suggestion.
    QTest::newRow("the first in the text") << list + "zz1 = 1\nzz2 = 1\n" << nothing("2:1", "zz1");
    QTest::newRow("after the check of unread values")
        << list + "zzz = 1\na = 0.5\n"
        << QByteArray("@/probe.glslp:3:1: error: preset 'probe' .glslp value of 'a' is not read: "
                      "it is not a finite number in double quotes (@/probe.glslp)\n");
}

void TestParameterMetadata::settingsThatSetNothing() {
    QFETCH(QByteArray, glslp);
    QFETCH(QByteArray, err);
    QCOMPARE(strictLine(textPreset(), glslp), err);
}

// Strict: a value that is read for an own id lies within the first declaration's range, ends
// included, compared as 32-bit floats: a [0, 2] (declared again as [5, 10]), B [0, 1], c [0, 4].
void TestParameterMetadata::valuesOutOfRange_data() {
    QTest::addColumn<QByteArray>("glslp");
    QTest::addColumn<QByteArray>("err");

    const QByteArray list = "parameters = \"a;B;c\"\n";
    // The value is quoted as it stands in the text, with its blanks and its spelling, and not as
    // the number read from it.
    const auto outside = [](const char* at, const char* text, const char* id, const char* range) {
        return "@/probe.glslp:" + QByteArray(at) + ": error: preset 'probe' .glslp value \"" +
               text + "\" of '" + id + "' is outside its range " + range + " (@/probe.glslp)\n";
    };
    QTest::newRow("each end of the range") << list + "a = \"0\"\nB = \"1\"\nc = \"4.0\"\n"
                                           << QByteArray();
    // Above 4 the 32-bit floats are 2^-21 apart, about 0.00000048. 4.0000005 rounds to the next
    // one after 4 and is outside.
    QTest::newRow("above by a 32-bit float's step") << list + "c = \"4.0000005\"\n"
                                                    << outside("2:1", "4.0000005", "c", "0 to 4");
    // Above 1 the step is 2^-23, about 0.00000012. 1.00000001 is much closer to 1 than to the next
    // float, so it reads as exactly 1 and is inside.
    QTest::newRow("above, but the same 32-bit float as the end") << list + "B = \"1.00000001\"\n"
                                                                 << QByteArray();
    QTest::newRow("below the lower end") << list + "  B = \" -0.01 \"\n"
                                         << outside("2:3", " -0.01 ", "B", "0 to 1");
    // 9 would fit the second declaration's range of 5 to 10. The message shows that the first
    // one's range is used, like its default.
    QTest::newRow("the first declaration's range") << list + "a = \"9\"\n"
                                                   << outside("2:1", "9", "a", "0 to 2");
    // The 7 would not take effect, because "c" is set to 1 on the next line, but it is still
    // reported. That "c" is set twice stays unmentioned, since that check comes later.
    QTest::newRow("every line counts, the first is named")
        << list + "c = \"7\"\nc = \"1\"\nB = \"3\"\n"
        << outside("2:1", "7", "c", "0 to 4");
    QTest::newRow("names that are no own id are not compared") << list + "scale0 = \"90\"\n"
                                                               << QByteArray();
    QTest::newRow("after the names that set nothing")
        << list + "a = \"9\"\nzzzz = 1\n"
        << QByteArray("@/probe.glslp:3:1: error: preset 'probe' .glslp sets 'zzzz', which is no "
                      "parameter of the preset, no key of the format and no texture it lists "
                      "(@/probe.glslp)\n");
}

void TestParameterMetadata::valuesOutOfRange() {
    QFETCH(QByteArray, glslp);
    QFETCH(QByteArray, err);
    QCOMPARE(strictLine(textPreset(), glslp), err);
}

// Strict: no name is set by two lines, whichever the reader would take (the last value of a
// parameter, the first parameters line); reported at the second, naming the first, after every
// other check of the text. The probe's passes are first, bare and second.
void TestParameterMetadata::settingsSetOnce_data() {
    QTest::addColumn<QByteArray>("glslp");
    QTest::addColumn<QByteArray>("err");

    const QByteArray list = "parameters = \"a;B;c\"\n";
    // The first position is where the error is reported, at the second setting; the other, inside
    // the message, is where the name was set first.
    const auto twice = [](const char* at, const char* name, const char* first) {
        return "@/probe.glslp:" + QByteArray(at) + ": error: preset 'probe' .glslp sets '" + name +
               "' twice, first at " + first + " (@/probe.glslp)\n";
    };
    // The shaders line switches on the comparison with the catalog's passes, so the shader names
    // have to be the probe's own. The commented-out "a" does not count as a second setting.
    QTest::newRow("every name once")
        << list + "a = \"1\"\nB = \"0.5\"\nshaders = 3\nshader0 = first.slang\n"
                  "shader1 = bare.slang\nshader2 = second.slang\nscale0 = 1\nscale1 = 1\n"
                  "textures = \"lut\"\nlut = lut.png\nlut_linear = true\n# a = \"2\"\n"
        << QByteArray();
    QTest::newRow("a parameter, whose last value is read")
        << list + "a = \"0.5\"\nc = \"1\"\na = \"1.5\"\n"
        << twice("4:1", "a", "2:1");
    QTest::newRow("the parameters line, whose first is read")
        << list + "B = \"0.5\"\nparameters = \"a;B;c\"\n"
        << twice("3:1", "parameters", "1:1");
    // The text has to agree with the probe's passes, or the pass list check would report first.
    // The repeated shader1 line changes nothing and is an error all the same.
    QTest::newRow("a key of the format, with the same value")
        << list + "shaders = 3\nshader0 = first.slang\nshader1 = bare.slang\n"
                  "shader2 = second.slang\nshader1 = bare.slang\n"
        << twice("6:1", "shader1", "4:1");
    QTest::newRow("a texture") << list + "textures = \"lut\"\nlut = a.png\n  lut = b.png\n"
                               << twice("4:3", "lut", "3:1");
    QTest::newRow("at the second of three, each at its name")
        << list + "\tB = \"0.1\"\n  B=\"0.2\"\nB = \"0.3\"\n"
        << twice("3:3", "B", "2:2");
    QTest::newRow("the first pair in the text")
        << list + "c = \"1\"\na = \"1\"\na = \"1\"\nc = \"1\"\n"
        << twice("4:1", "a", "3:1");
    QTest::newRow("after the range check")
        << list + "c = \"1\"\nc = \"9\"\n"
        << QByteArray("@/probe.glslp:3:1: error: preset 'probe' .glslp value \"9\" of 'c' is "
                      "outside its range 0 to 4 (@/probe.glslp)\n");
}

void TestParameterMetadata::settingsSetOnce() {
    QFETCH(QByteArray, glslp);
    QFETCH(QByteArray, err);
    QCOMPARE(strictLine(textPreset(), glslp), err);
}

// Strict: a preset with parameters, without hand-authored values and without its .glslp on disk
// could only start at its defaults; one line names the .glslp expected, after the retired note.
void TestParameterMetadata::retiredWithoutValues_data() {
    QTest::addColumn<bool>("parameters");
    QTest::addColumn<bool>("overrides");
    QTest::addColumn<QByteArray>("extension");
    QTest::addColumn<bool>("fails");

    QTest::newRow("parameters, no overrides") << true << false << QByteArray("glslp") << true;
    QTest::newRow("parameters and overrides") << true << true << QByteArray("glslp") << false;
    QTest::newRow("no parameters") << false << false << QByteArray("glslp") << false;
    // A preset with another extension expects no .glslp text, so the missing file is no retirement
    // and its defaults are in order.
    QTest::newRow("a plain shader text") << true << false << QByteArray("glsl") << false;
}

void TestParameterMetadata::retiredWithoutValues() {
    QFETCH(bool, parameters);
    QFETCH(bool, overrides);
    QFETCH(QByteArray, extension);
    QFETCH(bool, fails);

    TestTree tree;
    PresetDecl decl = testPreset(extension.constData());
    if (!parameters)
        decl = {"probe", -1, kBarePasses, 1, extension.constData(), true, nullptr, 0};
    // Table and count are cleared together, since a count of 4 beside a null table would describe
    // entries that do not exist.
    if (!overrides) {
        decl.valueOverrides = nullptr;
        decl.valueOverrideCount = 0;
    }
    const QByteArray root = tree.root().toLocal8Bit();
    const Collected gnu = runCollectionWith(tree.root(), decl, {ErrorFormat::Gnu, false, true});
    QCOMPARE(gnu.result, !fails);
    // There is no text to point into, so the location is the path alone, without line and column.
    // The path named is the one at which the text was expected.
    QCOMPARE(gnu.printed.err,
             fails ? root +
                         "/probe.glslp: error: preset 'probe' has no .glslp source on disk and "
                         "no hand-authored value overrides, so every parameter would start at "
                         "its default (" +
                         root + "/probe.glslp)\n"
                   : QByteArray());
    const Collected plain = runCollectionWith(tree.root(), decl, {ErrorFormat::Plain, true, true});
    QCOMPARE(plain.result, !fails);
    // Both forms share the sentence from "preset 'probe' has no" onwards. The expected plain line
    // is that part of the gnu line behind "loomcast: ", which also shows that the printed note did
    // not end up among the errors.
    if (fails)
        QCOMPARE(plain.printed.err, "loomcast: " + gnu.printed.err.mid(gnu.printed.err.indexOf(
                                                       "preset 'probe' has no")));
    // Without the strict checks the preset is retired, as it always was.
    const Collected lenient = runCollectionWith(tree.root(), decl, {ErrorFormat::Gnu, true, false});
    QVERIFY(lenient.result);
}

// Strict: hand-authored values beside a .glslp text on disk would be ignored; the line names the
// text. Without the strict checks the text's values are taken, as they always were.
void TestParameterMetadata::overridesBesideText() {
    // The built-in catalog: a retired preset whose text is back is revived, its text's values
    // taken; a catalog file's overrides beside a text are refused (linesAtCatalogPlaces).
    QCOMPARE(strictLine(testPreset("glslp"), "parameters = \"a;B;c\"\nc = \"2\"\n"), QByteArray());
    TestTree tree;
    tree.write(u"probe.glslp"_s, "parameters = \"a;B;c\"\nc = \"2\"\n");
    const Collected strict =
        runCollectionWith(tree.root(), testPreset("glslp"), {ErrorFormat::Gnu, true, true});
    QVERIFY(strict.result);
    // The text sets only "c", to 2. "a" is back at its default of 1 although the override table
    // holds 1.5, so the overrides were really left aside.
    QCOMPARE(initialValues(strict.params), QList<float>({1.0f, 0.5f, 2.0f}));
}

// With a catalog file, a line about what the catalog names is at its place there, in both
// forms: the overrides beside a text at the first of them, a preset that can be neither read
// nor retired at its name. "@" stands for the tree.
void TestParameterMetadata::linesAtCatalogPlaces_data() {
    // The expected text starts with the place in the catalog file and has no "error: " yet,
    // because the two forms put their own words around it.
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("overrides");
    QTest::addColumn<QByteArray>("located");

    QTest::newRow("overrides beside the text")
        << true << true
        << QByteArray("c.toml:9:3: preset 'probe' has hand-authored value overrides, which are not "
                      "used while its .glslp source is on disk (@/probe.glslp)");
    QTest::newRow("neither a text nor overrides")
        << false << false
        << QByteArray("c.toml:2:8: preset 'probe' has no .glslp source on disk and no "
                      "hand-authored value overrides, so every parameter would start at its "
                      "default (@/probe.glslp)");
}

void TestParameterMetadata::linesAtCatalogPlaces() {
    QFETCH(bool, text);
    QFETCH(bool, overrides);
    QFETCH(QByteArray, located);

    TestTree tree;
    if (text)
        tree.write(u"probe.glslp"_s, "parameters = \"a;B;c\"\n");
    PresetDecl decl = testPreset("glslp");
    if (!overrides)
        decl = textPreset();
    // Places are registered by the address of the field they describe. The declaration passed to
    // the collection must therefore be this very object, and its override table kTestOverrides
    // itself: equal values at another address would have no place.
    CatalogPlaces places;
    places.file = "c.toml";
    places.setField(&decl.name, {2, 8});
    places.setField(&kTestOverrides[0].id, {9, 3});
    const QByteArray expected = QByteArray(located).replace('@', tree.root().toLocal8Bit());
    for (const ErrorFormat format : {ErrorFormat::Gnu, ErrorFormat::Plain}) {
        // A run of its own for each form keeps the first form's line out of the second comparison.
        // The places are declared outside the loop because the run just points at them.
        Run run(tree.root(), {format, false, true}, Diagnostics::Keep);
        run.catalogPlaces = &places;
        QList<PresetParamMeta> params;
        QVERIFY(!collectPresetParameters(run, decl, params));
        // Finds where the location ends. The colons inside "c.toml:9:3" have no blank after them,
        // so the first ": " is at index 10 and the message starts at 12. The gnu form gets "error:
        // " at that point, the plain form gets "loomcast: " in front of everything.
        const qsizetype text = expected.indexOf(": ") + 2;
        QCOMPARE(run.diagnostics.keptErrors(),
                 (format == ErrorFormat::Gnu ? expected.left(text) + "error: " + expected.mid(text)
                                             : "loomcast: " + expected) +
                     '\n');
    }
}

// Strict: a text with a shaders line lists the catalog's passes of the preset: their count (the
// appended final pass is not one), each pass N's shader in shaderN (its last extension removed,
// the whole value or after a "/") and its alias in aliasN (no line: no alias). The first line in
// the text that disagrees is named; a missing shaderN at the shaders line, a missing aliasN at the
// shaderN line. The preset "listed" has stock (alias src), sub/blur, final (alias out).
void TestParameterMetadata::passList_data() {
    QTest::addColumn<QByteArray>("glslp");
    QTest::addColumn<QByteArray>("err");

    const QByteArray good = "shaders = \"3\"\n"
                            "shader0 = \"vulkan/components/stock.slang\"\nalias0 = \"src\"\n"
                            "shader1 = \"vulkan/components/sub/blur.frag\"\nalias1 = \"\"\n"
                            "shader2 = final\nalias2 = out\n";
    const auto line = [](const char* at, const QByteArray& text) {
        return "@/listed.glslp:" + QByteArray(at) + ": error: preset 'listed' .glslp " + text +
               " (@/listed.glslp)\n";
    };
    // Replaces all occurrences of the piece in a copy of the good text. The piece must be long
    // enough to match in one place, and a piece that matches nowhere would leave the row testing
    // the unchanged text.
    const auto edit = [&good](const char* from, const char* to) {
        return QByteArray(good).replace(from, to);
    };
    QTest::newRow("the catalog's passes, a .frag among them") << good << QByteArray();
    // The shaders line is what turns this comparison on. Without it a shader of another name
    // passes.
    QTest::newRow("no shaders line: nothing compared")
        << QByteArray("shader0 = \"other.slang\"\n") << QByteArray();
    QTest::newRow("a count without quotes, a path without an extension")
        << edit("\"3\"", "3").replace("stock.slang", "stock") << QByteArray();
    QTest::newRow("the final pass is not counted")
        << edit("\"3\"", "\"4\"")
        << line("1:1", "shaders = \"4\" does not match the 3 passes the catalog declares for it");
    QTest::newRow("a count that is no decimal integer")
        << edit("\"3\"", "\"3.0\"")
        << line("1:1", "shaders = \"3.0\" does not match the 3 passes the catalog declares for it");
    // Taking off ".bak" leaves "stock.slang", which is not "stock". Extensions are not removed
    // repeatedly until the name fits.
    QTest::newRow("only the last extension is removed")
        << edit("stock.slang", "stock.slang.bak")
        << line("2:1", "shader0 = \"vulkan/components/stock.slang.bak\" is not pass 0's shader "
                       "'stock'");
    // The shader's name must be the whole value or follow a "/". In "mystock" it follows a "y".
    QTest::newRow("a name that only ends like the shader")
        << edit("components/stock", "components/mystock")
        << line("2:1", "shader0 = \"vulkan/components/mystock.slang\" is not pass 0's shader "
                       "'stock'");
    // The catalog's name is "sub/blur", so its directory part must be in the path as well. The
    // last component alone is not enough.
    QTest::newRow("a shader name with a slash, cut short")
        << edit("components/sub/blur.frag", "components/blur.frag")
        << line("4:1", "shader1 = \"vulkan/components/blur.frag\" is not pass 1's shader "
                       "'sub/blur'");
    QTest::newRow("passes swapped: the first line that disagrees")
        << edit("sub/blur.frag", "final.slang").replace("shader2 = final", "shader2 = sub/blur")
        << line("4:1", "shader1 = \"vulkan/components/final.slang\" is not pass 1's shader "
                       "'sub/blur'");
    QTest::newRow("a pass without its shader line")
        << edit("shader2 = final\n", "") << line("1:1", "has no shader2 line for pass 2 ('final')");
    QTest::newRow("an alias line missing, at the shader line")
        << edit("alias2 = out\n", "") << line("6:1", "has no alias2 line for pass 2's alias 'out'");
    QTest::newRow("another alias") << edit("alias0 = \"src\"", "alias0 = \"SRC\"")
                                   << line("3:1", "alias0 = \"SRC\" is not pass 0's alias 'src'");
    QTest::newRow("an alias for a pass without one")
        << edit("alias1 = \"\"", "alias1 = \"blurred\"")
        << line("5:1", "alias1 = \"blurred\" is not pass 1's alias ''");
}

void TestParameterMetadata::passList() {
    QFETCH(QByteArray, glslp);
    QFETCH(QByteArray, err);
    QCOMPARE(strictLine(kListedPreset, glslp), err);
}

void TestParameterMetadata::firstDeclarationWins() {
    TestTree tree;
    tree.write(u"probe.glslp"_s, "parameters = \"a;B;c\"\n");
    // The root is passed with a slash at its end, and the text must still be found. If it were
    // not, the preset would count as retired and start with the overrides 1.5 and 0.7.
    const Collected c = runCollection(tree.root() + u'/', testPreset("glslp"));
    QVERIFY(c.result);
    // The two equal numbers after the description are the default and the initial value, which
    // agree because the text sets nothing. For "a" the description, default, range and step all
    // come from the first declaration; nothing is mixed in from the second.
    const QList<PresetParamMeta> expected{
        {u"a"_s, u"Alpha"_s, 1.0f, 1.0f, 0.0f, 2.0f, 0.5f},
        {u"B"_s, u"Big"_s, 0.5f, 0.5f, 0.0f, 1.0f, 0.1f},
        {u"c"_s, u"Gamma"_s, 3.0f, 3.0f, 0.0f, 4.0f, 0.25f},
    };
    QCOMPARE(c.params, expected);
}

void TestParameterMetadata::presetWithoutParameters_data() {
    QTest::addColumn<QByteArray>("glslp");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("present without a parameters line")
        << QByteArray("shader0 = \"bare.slang\"\n") << true << QByteArray() << QByteArray();
    QTest::newRow("present listing an id") << QByteArray("parameters = \"x\"\n") << false
                                           << QByteArray() << driftMessage("bare", "", "x");
    // The retired note does not depend on there being parameters: it is printed here too, with a
    // count of 0.
    QTest::newRow("retired without overrides")
        << kNoFile << true
        << QByteArray("loomcast: preset 'bare' has no .glslp source on disk (retired) -- "
                      "skipping drift check, using 0 hand-authored value override(s)\n")
        << QByteArray();
}

void TestParameterMetadata::presetWithoutParameters() {
    QFETCH(QByteArray, glslp);
    QFETCH(bool, result);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);

    TestTree tree;
    if (glslp != kNoFile)
        tree.write(u"bare.glslp"_s, glslp);
    const PresetDecl bare{"bare", -1, kBarePasses, 1, "glslp", true, nullptr, 0};
    const Collected c = runCollection(tree.root(), bare);
    QCOMPARE(c.printed.err, err);
    QCOMPARE(c.printed.out, out);
    QCOMPARE(c.result, result);
    // The stale entry put in by runCollectionWith() must be gone even when there is nothing to
    // replace it with.
    QVERIFY(c.params.isEmpty());
}

// These counts mirror the built-in catalog. A change to the parameters or overrides of one of
// these presets has to be repeated here. The last row also shows that a retired preset without
// overrides is accepted while the strict checks are off.
void TestParameterMetadata::catalogRetired_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("distinctIds");
    QTest::addColumn<int>("overrides");

    QTest::newRow("crt-pvm") << QByteArray("crt-pvm") << 36 << 26;
    QTest::newRow("crt-bw") << QByteArray("crt-bw") << 36 << 28;
    QTest::newRow("crt-consumer") << QByteArray("crt-consumer") << 42 << 33;
    QTest::newRow("gba-lcd") << QByteArray("gba-lcd") << 7 << 6;
    QTest::newRow("gameboy-lcd") << QByteArray("gameboy-lcd") << 8 << 7;
    QTest::newRow("rewind") << QByteArray("rewind") << 5 << 0;
}

// Without .glslp texts every catalog preset is retired and reports its declared override
// count; shared tables and repeated ids still give one entry per distinct id.
void TestParameterMetadata::catalogRetired() {
    QFETCH(QByteArray, name);
    QFETCH(int, distinctIds);
    QFETCH(int, overrides);

    TestTree tree;
    const PresetDecl& decl = catalogPreset(name.constData());
    const Collected c = runCollection(tree.root(), decl);
    QVERIFY(c.result);
    QCOMPARE(c.printed.err, QByteArray());
    QCOMPARE(c.printed.out, "loomcast: preset '" + name +
                                "' has no .glslp source on disk (retired) -- skipping drift "
                                "check, using " +
                                QByteArray::number(overrides) +
                                " hand-authored value override(s)\n");
    QCOMPARE(c.params.size(), distinctIds);
}

// Goes through three states of one tree: no text, a text that lists two of the seven ids, and a
// text that lists all of them in another order. The steps depend on this sequence, because the
// first one needs the text to be absent and the third replaces what the second wrote.
void TestParameterMetadata::gbaLcd() {
    const PresetDecl& gba = catalogPreset("gba-lcd");
    TestTree tree;
    const Collected retired = runCollection(tree.root(), gba);
    QVERIFY(retired.result);
    QCOMPARE(initialValues(retired.params),
             (QList<float>{1.0f, 0.52f, 0.37f, 2.5f, 0.88f, 0.96f, 0.55f}));

    tree.write(u"gba-lcd.glslp"_s, "parameters = \"ghost_rise;ghost_fall\"\r\n"
                                   "ghost_rise = \"0.9\"\r\n");
    const Collected drifted = runCollection(tree.root(), gba);
    QVERIFY(!drifted.result);
    QCOMPARE(drifted.printed.out, QByteArray());
    QCOMPARE(drifted.printed.err,
             driftMessage("gba-lcd",
                          "LCD_COLOR_PROFILE;ghost_fall;ghost_hdr_speed;ghost_rise;lcd_aperture_x;"
                          "lcd_aperture_y;lcd_diffuse",
                          "ghost_fall;ghost_rise"));
    // The list keeps the order of declaration even though the drift line above shows the same ids
    // sorted. A failed check does not remove the parameters that the text forgot.
    QCOMPARE(
        ids(drifted.params),
        (QStringList{u"LCD_COLOR_PROFILE"_s, u"ghost_rise"_s, u"ghost_fall"_s, u"ghost_hdr_speed"_s,
                     u"lcd_aperture_x"_s, u"lcd_aperture_y"_s, u"lcd_diffuse"_s}));
    // The text's value wins over the hand-authored 0.52; the others fall back to defaults.
    QCOMPARE(initialValues(drifted.params),
             (QList<float>{1.0f, 0.9f, 0.4f, 1.0f, 0.91f, 0.97f, 0.6f}));

    tree.write(u"gba-lcd.glslp"_s, "parameters = \"lcd_diffuse;ghost_rise;ghost_fall;"
                                   "ghost_hdr_speed;lcd_aperture_x;lcd_aperture_y;"
                                   "LCD_COLOR_PROFILE\"\n");
    const Collected matching = runCollection(tree.root(), gba);
    QVERIFY(matching.result);
    QCOMPARE(matching.printed.err, QByteArray());
}

// "stock" has a plain shader text: nothing is looked for, even a .glslp text on disk.
void TestParameterMetadata::stockNeverLooks() {
    TestTree tree;
    // "x" is not declared by the preset, so reading this text would print a drift error and make
    // the call fail.
    tree.write(u"stock.glslp"_s, "parameters = \"x\"\n");
    const Collected c = runCollection(tree.root(), catalogPreset("stock"));
    QVERIFY(c.result);
    QVERIFY(c.params.isEmpty());
    QCOMPARE(c.printed.out, QByteArray());
    QCOMPARE(c.printed.err, QByteArray());
}

// A .glslp text that may be there but cannot be read is no retired text and no empty one:
// the readers and the collection throw ReadFailure for the driver to report, printing nothing.
void TestParameterMetadata::unreadableTextThrows() {
    TestTree tree;
    const QString path = tree.path(u"probe.glslp"_s);
    // The link points at itself, so the entry exists but opening it fails with a loop of links.
    // Unlike a file without read permission, this fails for the root user as well.
    QVERIFY(::symlink("probe.glslp", QFile::encodeName(path).constData()) == 0);
    QVERIFY_THROWS_EXCEPTION(ReadFailure, presetValueOverrides(path));
    QVERIFY_THROWS_EXCEPTION(ReadFailure, presetDeclaredParameterList(path));
    // The run is created outside the throwing call, so its kept output can still be inspected
    // after the exception has been caught.
    Run run(tree.root(), {}, Diagnostics::Keep);
    QList<PresetParamMeta> params;
    QVERIFY_THROWS_EXCEPTION(ReadFailure,
                             collectPresetParameters(run, testPreset("glslp"), params));
    QCOMPARE(run.diagnostics.keptNotes(), QByteArray());
    QCOMPARE(run.diagnostics.keptErrors(), QByteArray());
}

// Supplies a main() that creates no application object, so tests added here must not rely on one.
// The included file after it holds the meta-object code for the class, which is needed because a
// class with Q_OBJECT is defined in a source file and not in a header.
QTEST_APPLESS_MAIN(TestParameterMetadata)
#include "tst_parametermetadata.moc"
