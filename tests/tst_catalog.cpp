#include "Catalog.h"
#include "CatalogFields.h"
#include "Declarations.h"
#include "FirstPartyPresets.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QtTest>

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

// The first declaration of each id, which is the one the parameter list takes.
QHash<QByteArray, const ParamDecl*> firstDeclarations(const PresetDecl& preset) {
    QHash<QByteArray, const ParamDecl*> result;
    forEachParamDecl(preset, [&result](const ParamDecl& param) {
        if (!result.contains(param.id))
            result.insert(param.id, &param);
    });
    return result;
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
    void breaksNoRule();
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

// The catalog's rules (catalogRuleFailures(), whose every rule tst_catalogreader shows at its
// line) hold for the built-in catalog: ranges, value overrides, aliases, constant black and
// caching, ids declared again.
void TestCatalog::breaksNoRule() {
    QByteArray lines;
    for (const loomcast::Diagnostic& failure :
         loomcast::catalogRuleFailures(loomcast::builtInCatalog()))
        lines += failure.text + '\n';
    QCOMPARE(lines, QByteArray());
}

// crt-consumer is the CRT chain behind a composite-signal pass, in a table of its own.
void TestCatalog::consumerRepeatsCrtPasses() {
    const PresetDecl* crt = findPreset("crt-pvm");
    const PresetDecl* consumer = findPreset("crt-consumer");
    QVERIFY(crt && consumer);
    QCOMPARE(consumer->passCount, crt->passCount + 1);
    QVERIFY(consumer->passes + 1 != crt->passes);
    QCOMPARE(consumer->passes[0].shader, "crt-consumer-composite");
    for (int pass = 0; pass < crt->passCount; ++pass) {
        const PassDecl& repeated = consumer->passes[pass + 1];
        const auto* field = loomcast::firstDifference(repeated, crt->passes[pass]);
        QVERIFY2(!field, where(*consumer, pass + 1) + " differs from CRT pass in " +
                             (field ? field->key : ""));
        QCOMPARE(repeated.params, crt->passes[pass].params); // the same tables, not copies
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
        QVERIFY2(uses.value(list.items) > 1, list.name);
        named.insert(list.items);
    }
    QHash<const void*, int> paramUses;
    QSet<const void*> passTables;
    for (const PresetDecl& preset : kPresets) {
        if (passTables.contains(preset.passes))
            continue;
        passTables.insert(preset.passes);
        for (int pass = 0; pass < preset.passCount; ++pass) {
            if (preset.passes[pass].paramCount > 0)
                ++paramUses[preset.passes[pass].params];
        }
    }
    for (const SharedParams& list : kSharedParams) {
        QVERIFY2(paramUses.value(list.items) > 1, list.name);
        named.insert(list.items);
    }
    for (auto it = uses.cbegin(); it != uses.cend(); ++it) {
        const int count = passTables.contains(it.key()) ? it.value() : paramUses.value(it.key());
        QVERIFY(count <= 1 || named.contains(it.key()));
    }
}

// Runs the tests without creating an application object. The moc include below is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestCatalog)
#include "tst_catalog.moc"
