/*
 * Checks the built-in preset catalog as plain data, with no shader compiled and no file read.
 * Compile-time assertions pin the record types and the number of presets; the slots then walk
 * kPresets. QtTest runs a slot once for each row of its _data twin, and outside presetTable a row
 * holds just an index into kPresets. The helpers flatten a preset's parameters and pick the first
 * declaration of each id, on which the checks of counts, metadata and references build. The last
 * three slots look at table addresses, since sharing is part of what they check.
 */
#include "Declarations.h"
#include "FirstPartyPresets.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QtTest>

#include <cstring>
#include <iterator>
#include <type_traits>

using namespace FirstPartyPresetSource;

// The records must stay plain aggregates so that the catalog can be constant-initialised. The
// catalog itself cannot be inspected in a constant expression from here (kPresets is an extern
// array); its definition is constinit, so the compiler rejects any table that would need code
// to run before main.
static_assert(std::is_aggregate_v<PresetDecl> && std::is_trivially_copyable_v<PresetDecl>);
static_assert(std::is_aggregate_v<PassDecl> && std::is_trivially_copyable_v<PassDecl>);
static_assert(std::is_aggregate_v<ParamDecl> && std::is_trivially_copyable_v<ParamDecl>);
static_assert(std::is_aggregate_v<ValueOverride> && std::is_trivially_copyable_v<ValueOverride>);
// std::size works on the extern array because its declaration carries the bound; an unsized
// declaration would not compile here.
static_assert(std::size(kPresets) == 13);

namespace {

// Every parameter declaration of a preset, in pass order.
QList<const ParamDecl*> declarations(const PresetDecl& preset) {
    QList<const ParamDecl*> result;
    // The list holds addresses, not copies, so a caller can tell one record from another with
    // equal contents, as repeatedIdsAgree does.
    forEachParamDecl(preset, [&result](const ParamDecl& param) { result.append(&param); });
    return result;
}

// The first declaration of each id, which is the one the parameter list takes.
QHash<QByteArray, const ParamDecl*> firstDeclarations(const PresetDecl& preset) {
    QHash<QByteArray, const ParamDecl*> result;
    // QHash::insert replaces the value of a key it already holds, so without the contains test the
    // last declaration would win. Keys compare by text, not by address.
    for (const ParamDecl* param : declarations(preset)) {
        if (!result.contains(param->id))
            result.insert(param->id, param);
    }
    return result;
}

bool sameText(const char* a, const char* b) {
    // Two nulls are equal, a null and a text are not, and strcmp runs only when both pointers are
    // set.
    return a == b || (a && b && std::strcmp(a, b) == 0);
}

// Names of the fields in which two passes differ; texts compare by content, tables by pointer.
QStringList differingFields(const PassDecl& a, const PassDecl& b) {
    QStringList fields;
    // Collects every difference instead of stopping at the first, so one failure message names all
    // the fields that have drifted apart.
    auto check = [&fields](bool same, const char* field) {
        if (!same)
            fields.append(QLatin1StringView(field));
    };
    check(sameText(a.shader, b.shader), "shader");
    check(sameText(a.alias, b.alias), "alias");
    check(a.linearFilter == b.linearFilter, "linearFilter");
    check(a.scaleSource == b.scaleSource, "scaleSource");
    check(a.scaleX == b.scaleX, "scaleX");
    check(a.scaleY == b.scaleY, "scaleY");
    check(a.absoluteWidth == b.absoluteWidth, "absoluteWidth");
    check(a.absoluteHeight == b.absoluteHeight, "absoluteHeight");
    check(a.wrapMode == b.wrapMode, "wrapMode");
    // An equal copy of a parameter table still counts as a difference here, so the two passes must
    // point at the very same table.
    check(a.params == b.params, "params");
    check(a.paramCount == b.paramCount, "paramCount");
    check(a.mipmap == b.mipmap, "mipmap");
    check(a.cacheByParameters == b.cacheByParameters, "cacheByParameters");
    check(sameText(a.constantBlackWhenZero, b.constantBlackWhenZero), "constantBlackWhenZero");
    check(a.constantBlackAlpha == b.constantBlackAlpha, "constantBlackAlpha");
    check(a.shareConstantBlack == b.shareConstantBlack, "shareConstantBlack");
    check(a.feedback == b.feedback, "feedback");
    check(sameText(a.extentAlias, b.extentAlias), "extentAlias");
    return fields;
}

QByteArray where(const PresetDecl& preset, int pass) {
    return QByteArray(preset.name) + " pass " + QByteArray::number(pass);
}

} // namespace

class TestCatalog : public QObject {
    Q_OBJECT

    // One row per catalog entry, named after the preset, for the checks that hold for all.
    static void addPresetRows() {
        QTest::addColumn<int>("index");
        // newRow needs a tag, so a null name gets a placeholder and is left for presetTable to
        // report.
        for (int i = 0; i < kPresetCount; ++i)
            QTest::newRow(kPresets[i].name ? kPresets[i].name : "(null)") << i;
    }

private slots:
    void presetTable_data();
    void presetTable();
    void repeatedIdsAgree_data() { addPresetRows(); }
    void repeatedIdsAgree();
    void valuesInRange_data() { addPresetRows(); }
    void valuesInRange();
    void valueOverrides_data() { addPresetRows(); }
    void valueOverrides();
    void passReferences_data() { addPresetRows(); }
    void passReferences();
    void consumerRepeatsCrtPasses();
    void sharedTables();
    void sharedTablesAreNamed();
};

void TestCatalog::presetTable_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("feedbackPassIndex");
    QTest::addColumn<QByteArray>("extension");
    QTest::addColumn<bool>("vulkanOnly");
    QTest::addColumn<QList<int>>("paramCounts"); // one per pass, so passCount is its size
    QTest::addColumn<int>("valueOverrideCount");
    QTest::addColumn<int>("distinctIds");

    // Rows in catalog order: the row number is the preset's index in kPresets.
    int index = 0;
    // Fills the first two columns and returns the row, so each line below streams the other six in
    // column order. The counter ties a row to its index, so reordering the lines breaks the match.
    auto row = [&index](const char* name) -> QTestData& {
        return QTest::newRow(name) << index++ << QByteArray(name);
    };
    // 17 passes with 51 declarations but 36 distinct ids. Passes 11 and 12 point at the table of
    // pass 3, which accounts for 12 of the 15 declarations that add no id.
    const QList<int> crt{8, 0, 0, 6, 0, 0, 3, 13, 0, 0, 0, 6, 6, 0, 0, 2, 7};
    // One pass with 6 parameters in front makes 18 passes, and the distinct ids rise from 36 to
    // 42, so none of the six repeats a CRT id.
    const QList<int> consumer = QList<int>{6} + crt;
    const QByteArray glslp("glslp");
    row("gc-player-signal") << -1 << glslp << true << QList<int>{4} << 0 << 4;
    row("crt-pvm") << -1 << glslp << true << crt << 26 << 36;
    row("crt-bvm") << -1 << glslp << true << crt << 26 << 36;
    row("crt-arcade") << -1 << glslp << true << crt << 26 << 36;
    row("crt-pc") << -1 << glslp << true << crt << 26 << 36;
    row("crt-bw") << -1 << glslp << true << crt << 28 << 36;
    row("crt-consumer") << -1 << glslp << true << consumer << 33 << 42;
    // 1 + 3 + 4 gives 8 declarations for 7 ids, so one id is declared twice. Feedback index 1 is
    // the second pass.
    row("gba-lcd") << 1 << glslp << true << QList<int>{1, 3, 4} << 6 << 7;
    row("gameboy-lcd") << 1 << glslp << true << QList<int>{2, 3, 4} << 7 << 8;
    row("dmg-lcd") << 1 << glslp << true << QList<int>{1, 3, 3} << 7 << 7;
    row("no-pixels") << -1 << glslp << true << QList<int>{0, 0, 2, 0, 1, 0, 0} << 0 << 3;
    row("rewind") << -1 << glslp << false << QList<int>{2, 3} << 0 << 5;
    row("stock") << -1 << QByteArray("glsl") << false << QList<int>{0} << 0 << 0;
    // Fails when a preset is added to the catalog without a row here, or the other way round.
    QCOMPARE(index, kPresetCount);
}

void TestCatalog::presetTable() {
    QFETCH(int, index);
    QFETCH(QByteArray, name);
    QFETCH(int, feedbackPassIndex);
    QFETCH(QByteArray, extension);
    QFETCH(bool, vulkanOnly);
    QFETCH(QList<int>, paramCounts);
    QFETCH(int, valueOverrideCount);
    QFETCH(int, distinctIds);

    const PresetDecl& preset = kPresets[index];
    // QCOMPARE compares two char pointers by their text, so the name need not be the same literal.
    QCOMPARE(preset.name, name.constData());
    QCOMPARE(preset.feedbackPassIndex, feedbackPassIndex);
    QVERIFY(preset.extension);
    QCOMPARE(preset.extension, extension.constData());
    QCOMPARE(preset.vulkanOnly, vulkanOnly);

    QCOMPARE(preset.passCount, int(paramCounts.size()));
    QVERIFY(preset.passes);
    QList<int> actualParamCounts;
    for (int pass = 0; pass < preset.passCount; ++pass) {
        const PassDecl& decl = preset.passes[pass];
        actualParamCounts.append(decl.paramCount);
        // The pointer is null exactly when the count is 0; a table without a count, or a count
        // without a table, fails.
        QVERIFY2((decl.params != nullptr) == (decl.paramCount > 0), where(preset, pass));
    }
    QCOMPARE(actualParamCounts, paramCounts);

    QCOMPARE(preset.valueOverrideCount, valueOverrideCount);
    QCOMPARE(preset.valueOverrides != nullptr, valueOverrideCount > 0);
    QCOMPARE(int(firstDeclarations(preset).size()), distinctIds);
}

// An id declared by several passes must carry the same metadata each time; otherwise the
// user interface would depend on which pass happens to come first.
void TestCatalog::repeatedIdsAgree() {
    QFETCH(int, index);
    const PresetDecl& preset = kPresets[index];
    const auto first = firstDeclarations(preset);
    for (const ParamDecl* param : declarations(preset)) {
        const ParamDecl* reference = first.value(param->id);
        // Skips the first declaration itself and also a shared table met again, such as that of
        // CRT pass 11, where the record is the same object.
        if (reference == param)
            continue;
        QVERIFY2(sameText(param->description, reference->description), param->id);
        QVERIFY2(param->defaultValue == reference->defaultValue, param->id);
        QVERIFY2(param->min == reference->min, param->id);
        QVERIFY2(param->max == reference->max, param->id);
        QVERIFY2(param->step == reference->step, param->id);
    }
}

void TestCatalog::valuesInRange() {
    QFETCH(int, index);
    for (const ParamDecl* param : declarations(kPresets[index])) {
        // Comes first because the checks below pass the id as their failure message.
        QVERIFY(param->id && *param->id);
        QVERIFY2(param->description && *param->description, param->id);
        QVERIFY2(param->min < param->max, param->id);
        QVERIFY2(param->min <= param->defaultValue && param->defaultValue <= param->max, param->id);
        // The step may equal the whole range: for 0 to 1 a step of 1 passes, while 0 and 2 fail.
        QVERIFY2(param->step > 0.0f && param->step <= param->max - param->min, param->id);
    }
}

void TestCatalog::valueOverrides() {
    QFETCH(int, index);
    const PresetDecl& preset = kPresets[index];
    const auto declared = firstDeclarations(preset);
    QSet<QByteArray> seen;
    for (int i = 0; i < preset.valueOverrideCount; ++i) {
        const ValueOverride& entry = preset.valueOverrides[i];
        QVERIFY(entry.id);
        QVERIFY2(!seen.contains(entry.id), entry.id);
        seen.insert(entry.id);
        // value() gives a null pointer for an id that is not in the hash, which the next check
        // turns into a failure before the range is read.
        const ParamDecl* param = declared.value(entry.id);
        QVERIFY2(param, QByteArray(entry.id) + " is not declared by any pass");
        QVERIFY2(param->min <= entry.value && entry.value <= param->max, entry.id);
    }
}

// The cross-references that the compiler resolves, and the combinations that graph
// validation accepts.
void TestCatalog::passReferences() {
    QFETCH(int, index);
    const PresetDecl& preset = kPresets[index];
    const auto declared = firstDeclarations(preset);
    QSet<QByteArray> earlierAliases;
    // Passes are walked in order and a pass adds its alias only at the end, so earlierAliases
    // never holds the alias of the current pass or a later one.
    for (int pass = 0; pass < preset.passCount; ++pass) {
        const PassDecl& decl = preset.passes[pass];
        const QByteArray at = where(preset, pass);
        QVERIFY2(decl.shader && *decl.shader, at);
        // This and the next two checks rule out null before the fields are dereferenced below; an
        // empty text means the field is not used.
        QVERIFY2(decl.alias, at);
        QVERIFY2(decl.extentAlias, at);
        QVERIFY2(decl.constantBlackWhenZero, at);
        // 2 is the value for absolute sizes; with 0 or 1 both absolute extents must stay 0.
        QVERIFY2(decl.scaleSource >= 0 && decl.scaleSource <= 2, at);
        if (decl.scaleSource != 2)
            QVERIFY2(decl.absoluteWidth == 0 && decl.absoluteHeight == 0, at);
        QVERIFY2(decl.wrapMode >= 0 && decl.wrapMode <= 2, at);

        if (*decl.extentAlias)
            QVERIFY2(earlierAliases.contains(decl.extentAlias), at + " extentAlias");

        if (*decl.constantBlackWhenZero) {
            QVERIFY2(declared.contains(decl.constantBlackWhenZero), at + " constantBlackWhenZero");
            QVERIFY2(!decl.feedback && !decl.mipmap && !decl.cacheByParameters, at);
        }
        // Alpha is 0 or 1, and 0 is accepted only together with a constantBlackWhenZero; without
        // one it must keep the value 1.
        QVERIFY2(decl.constantBlackAlpha == 0.0f || decl.constantBlackAlpha == 1.0f, at);
        if (!*decl.constantBlackWhenZero)
            QVERIFY2(decl.constantBlackAlpha == 1.0f, at);
        if (decl.shareConstantBlack)
            QVERIFY2(*decl.constantBlackWhenZero && decl.wrapMode == 1, at);
        if (decl.cacheByParameters)
            QVERIFY2(decl.scaleSource == 2 && !decl.feedback, at);

        if (*decl.alias) {
            QVERIFY2(!earlierAliases.contains(decl.alias), at + " repeats alias " + decl.alias);
            // Must stay after the extentAlias check above, or a pass could take its extent from
            // its own alias.
            earlierAliases.insert(decl.alias);
        }
    }
}

// crt-consumer is the CRT chain behind a composite-signal pass, in a table of its own.
void TestCatalog::consumerRepeatsCrtPasses() {
    const PresetDecl* crt = findPreset("crt-pvm");
    const PresetDecl* consumer = findPreset("crt-consumer");
    QVERIFY(crt && consumer);
    QCOMPARE(consumer->passCount, crt->passCount + 1);
    // Confirms that the consumer table is separate storage and not the CRT table seen from one
    // element earlier.
    QVERIFY(consumer->passes + 1 != crt->passes);
    QCOMPARE(consumer->passes[0].shader, "crt-consumer-composite");
    for (int pass = 0; pass < crt->passCount; ++pass) {
        // The extra first pass shifts the indices by one: consumer pass 1 is held against CRT pass
        // 0, and 17 against 16.
        const QStringList fields = differingFields(consumer->passes[pass + 1], crt->passes[pass]);
        QVERIFY2(fields.isEmpty(),
                 qPrintable(QStringLiteral("consumer pass %1 differs from CRT pass %2 in %3")
                                .arg(pass + 1)
                                .arg(pass)
                                .arg(fields.join(QStringLiteral(", ")))));
    }
}

// Recurring passes and parameters are one table each, pointed to from every place they recur.
void TestCatalog::sharedTables() {
    const PresetDecl* pvm = findPreset("crt-pvm");
    QVERIFY(pvm);
    for (const char* name : {"crt-bvm", "crt-arcade", "crt-pc", "crt-bw"}) {
        const PresetDecl* preset = findPreset(name);
        QVERIFY2(preset && preset->passes == pvm->passes, name);
    }
    const PassDecl* crt = pvm->passes;
    // Pins what index 3 stands for, so that a shifted chain fails here and not in the pointer
    // comparisons that follow.
    QCOMPARE(crt[3].shader, "crt-abl");
    QCOMPARE(crt[11].params, crt[3].params);
    QCOMPARE(crt[12].params, crt[3].params);

    const PresetDecl* gba = findPreset("gba-lcd");
    const PresetDecl* gameboy = findPreset("gameboy-lcd");
    const PresetDecl* dmg = findPreset("dmg-lcd");
    QVERIFY(gba && gameboy && dmg);
    // These compare addresses, not contents. The third pass of dmg-lcd is left out: it has 3
    // parameters where gba-lcd has 4, so it cannot be the same table.
    QCOMPARE(gameboy->passes[1].params, gba->passes[1].params);
    QCOMPARE(dmg->passes[1].params, gba->passes[1].params);
    QCOMPARE(gameboy->passes[2].params, gba->passes[2].params);
    // The feedback pass of each LCD preset is its ghosting pass.
    for (const PresetDecl* lcd : {gba, gameboy, dmg})
        QVERIFY2(QByteArray(lcd->passes[lcd->feedbackPassIndex].shader).endsWith("-ghost"),
                 lcd->name);
}

// Every table that several records point to has a name in the printed catalog, and each name
// stands for a table that is shared.
void TestCatalog::sharedTablesAreNamed() {
    // Counts a pass table once per preset that uses it; the CRT table reaches 5. Parameter tables
    // are counted per preset too, which is too often for judging them, so paramUses counts those
    // again.
    QHash<const void*, int> uses;
    for (const PresetDecl& preset : kPresets) {
        ++uses[preset.passes];
        for (int pass = 0; pass < preset.passCount; ++pass) {
            if (preset.passes[pass].paramCount > 0)
                ++uses[preset.passes[pass].params];
        }
    }
    // A pass table serves its presets once each; its parameter tables count once per table.
    QSet<const void*> named;
    for (const SharedPasses& list : kSharedPasses) {
        QVERIFY2(uses.value(list.passes) > 1, list.name);
        named.insert(list.passes);
    }
    QHash<const void*, int> paramUses;
    QSet<const void*> passTables;
    for (const PresetDecl& preset : kPresets) {
        // Visits each pass table once. A parameter table used by a single pass of the CRT table
        // would otherwise count 5, once per preset, although only one record points to it.
        if (passTables.contains(preset.passes))
            continue;
        passTables.insert(preset.passes);
        for (int pass = 0; pass < preset.passCount; ++pass) {
            if (preset.passes[pass].paramCount > 0)
                ++paramUses[preset.passes[pass].params];
        }
    }
    for (const SharedParams& list : kSharedParams) {
        QVERIFY2(paramUses.value(list.params) > 1, list.name);
        named.insert(list.params);
    }
    for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
        // Pass tables are judged by the number of presets, parameter tables by the number of pass
        // records. A count of 1 needs no name.
        const int count = passTables.contains(it.key()) ? it.value() : paramUses.value(it.key());
        QVERIFY(count <= 1 || named.contains(it.key()));
    }
}

// Runs the tests without creating an application object. The moc include below is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestCatalog)
#include "tst_catalog.moc"
