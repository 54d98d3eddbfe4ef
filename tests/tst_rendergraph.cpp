/*
 * Checks the value types of a Vulkan render graph with Qt Test: which graphs isValid() accepts,
 * what a new pass and graph contain, whether copies stay separate, and which names the format and
 * scale-source functions return. Small builders make passes that start out acceptable, and a
 * callback then edits the fields a row cares about. The validity table feeds those graphs with an
 * expected verdict to a test body that only fetches and compares, so a new rule usually needs just
 * new rows. No row depends on another, because every graph is built afresh.
 */
#include <loomcast/VulkanRenderGraph.h>

#include <QtTest>

#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

using Graph = VulkanRenderGraph;
using Pass = VulkanRenderGraph::Pass;
using ResourceRef = VulkanRenderGraph::ResourceRef;
using PushConstantParam = VulkanRenderGraph::PushConstantParam;
using ScaleSource = VulkanRenderGraph::ScaleSource;

// QTest data columns hold their cells through Qt's meta-type system, so addColumn and QFETCH need
// the graph type known there. The macro has to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(VulkanRenderGraph)

namespace {

// A ResourceRef carries a single index, used both for the position of a pass in the graph and for
// these special images. The short names let rows mix the two in one list, as in inputs({kSource,
// kSource, 0}).
constexpr std::int32_t kFeedback = ResourceRef::FeedbackImage;
constexpr std::int32_t kSource = ResourceRef::SourceImage;

// A pass that breaks no rule on its own: both shaders set, everything else at its default.
Pass plain(const std::function<void(Pass&)>& edit = {}) {
    Pass pass;
    pass.fragmentSpirvResource = u":/shaders/vulkan/spirv/blur.frag.spv"_s;
    pass.vertexSpirvResource = u":/shaders/vulkan/spirv/fullscreen.vert.spv"_s;
    if (edit)
        edit(pass);
    return pass;
}

// Here the flag is set after the edit, unlike in the other builders, so a callback cannot turn it
// off. A row that wants a last pass without the flag must use plain().
Pass finalPass(const std::function<void(Pass&)>& edit = {}) {
    Pass pass = plain(edit);
    pass.isFinalPass = true;
    return pass;
}

// A feedback pass: target and reader, sampling the feedback image.
Pass feedback(const std::function<void(Pass&)>& edit = {}) {
    // Capturing by reference is fine here because plain() calls the lambda before it returns,
    // while the caller's edit still exists. The nested edit comes after the feedback settings, so
    // a row can drop just one of the flags and keep the feedback input.
    return plain([&](Pass& pass) {
        pass.isFeedbackTarget = true;
        pass.isFeedbackReader = true;
        pass.sampledInputs = {ResourceRef{kFeedback}};
        if (edit)
            edit(pass);
    });
}

// A cached pass that satisfies the cached-pass rules.
Pass cached(const std::function<void(Pass&)>& edit = {}) {
    // The size source and the empty input list are what the cached rows vary; 64 by 64 is simply a
    // positive fixed size. The pass keeps the default empty sampledInputs, which the cached rule
    // requires.
    return plain([&](Pass& pass) {
        pass.cacheByParameters = true;
        pass.scaleSource = ScaleSource::Absolute;
        pass.absoluteWidth = 64;
        pass.absoluteHeight = 64;
        if (edit)
            edit(pass);
    });
}

// A constant-black pass on "gain"; the graph must carry "gain" in some pass's params.
Pass constantBlack(const std::function<void(Pass&)>& edit = {}) {
    // Used alone with a plain final pass, this yields an invalid graph, because no pass then
    // declares "gain". Pair it with finalWithGain(), or put the parameter in another pass.
    return plain([&](Pass& pass) {
        pass.constantBlackWhenZero = u"gain"_s;
        if (edit)
            edit(pass);
    });
}

// The default of -1 means no feedback pass is named and matches the default of a new graph, so
// rows without an index behave like an untouched field.
Graph graph(const QList<Pass>& passes, std::int32_t feedbackPassIndex = -1) {
    Graph result;
    result.passes = passes;
    result.feedbackPassIndex = feedbackPassIndex;
    return result;
}

// Makes one parameter per offset. Without an id, each gets a name from its offset, so params({0,
// 14}) yields "p0" and "p14"; with an id, all entries share it. An empty id therefore cannot be
// produced here and has to be written out as a literal.
QList<PushConstantParam> params(const QList<std::uint32_t>& offsets, const QString& id = {}) {
    QList<PushConstantParam> result;
    for (std::uint32_t offset : offsets)
        result.append(PushConstantParam{id.isEmpty() ? u"p%1"_s.arg(offset) : id, offset});
    return result;
}

QList<ResourceRef> inputs(const QList<std::int32_t>& indices) {
    QList<ResourceRef> result;
    for (std::int32_t index : indices)
        result.append(ResourceRef{index});
    return result;
}

// The final pass that supplies the "gain" parameter a constant-black pass names.
Pass finalWithGain() {
    return finalPass([](Pass& p) { p.params = {{u"gain"_s, 0}}; });
}

} // namespace

// QTest finds the private slots through the meta-object and runs a slot named X_data before X,
// then X once per row. Each pair must therefore keep matching names; a slot without a _data
// partner runs once.
class TestRenderGraph : public QObject {
    Q_OBJECT
private slots:
    void isValid_data();
    void isValid();
    void newRecordsHoldTheirDefaults();
    void copiesAreIndependent();
    void formatName_data();
    void formatName();
    void scaleSourceName_data();
    void scaleSourceName();
};

// A rejected row normally takes an acceptable graph and changes one thing, so that its false
// verdict points at one rule, with an accepted counterpart often close by. When adding a rule, add
// rows for both sides of its boundary.
void TestRenderGraph::isValid_data() {
    QTest::addColumn<Graph>("graph");
    QTest::addColumn<bool>("valid");

    // Graph rules and the final pass.
    QTest::newRow("single final pass") << graph({finalPass()}) << true;
    QTest::newRow("empty graph") << graph({}) << false;
    QTest::newRow("empty graph, feedbackPassIndex 0") << graph({}, 0) << false;
    QTest::newRow("no final pass") << graph({plain()}) << false;
    QTest::newRow("two final passes") << graph({finalPass(), finalPass()}) << false;
    QTest::newRow("final pass not last") << graph({finalPass(), plain()}) << false;
    // The lambda is called on the spot, since the graph() helper sets only passes and
    // feedbackPassIndex and the other two fields need assigning by hand.
    QTest::newRow("qrc path and hdr flag play no part") << [] {
        Graph g = graph({finalPass()});
        g.presetQrcPath = u":/shaders/x.glslp"_s;
        g.finalRealPassRespondsToHdr = true;
        return g;
    }() << true;

    // feedbackPassIndex.
    QTest::newRow("feedbackPassIndex names a feedback target")
        << graph({feedback(), finalPass()}, 0) << true;
    // With two passes the valid positions are 0 and 1, so 2 is the first one past the end. The
    // next row shows that -1 is a single special value and not the start of a range of negatives
    // meaning "none".
    QTest::newRow("feedbackPassIndex N") << graph({feedback(), finalPass()}, 2) << false;
    QTest::newRow("feedbackPassIndex -2") << graph({feedback(), finalPass()}, -2) << false;
    QTest::newRow("feedbackPassIndex names a non-target")
        << graph({plain(), finalPass()}, 0) << false;
    QTest::newRow("feedbackPassIndex names the final pass") << graph({finalPass()}, 0) << false;
    // The previous row could fail merely because the final pass is no target. Setting the flag
    // here shows that being a target does not make a final pass eligible.
    QTest::newRow("feedbackPassIndex names a final target")
        << graph({finalPass([](Pass& p) { p.isFeedbackTarget = true; })}, 0) << false;
    // Feedback passes may exist while the graph names none: the index stays -1 and the graph is
    // still valid. The row after it has two targets and names only the second.
    QTest::newRow("feedback reader without feedbackPassIndex")
        << graph({feedback(), finalPass()}) << true;
    QTest::newRow("two feedback targets")
        << graph({feedback(), feedback(), finalPass()}, 1) << true;
    QTest::newRow("feedback reader that is no target")
        << graph({feedback([](Pass& p) { p.isFeedbackTarget = false; }), finalPass()}) << false;
    QTest::newRow("final feedback target")
        << graph({finalPass([](Pass& p) { p.isFeedbackTarget = true; })}) << false;

    // Size reference.
    QTest::newRow("scaleInputPassIndex own index")
        << graph({plain([](Pass& p) { p.scaleInputPassIndex = 0; }), finalPass()}) << false;
    QTest::newRow("scaleInputPassIndex later pass")
        << graph({plain([](Pass& p) { p.scaleInputPassIndex = 1; }), finalPass()}) << false;
    QTest::newRow("scaleInputPassIndex -2")
        << graph({plain([](Pass& p) { p.scaleInputPassIndex = -2; }), finalPass()}) << false;
    QTest::newRow("scaleInputPassIndex earlier pass")
        << graph({plain(), finalPass([](Pass& p) { p.scaleInputPassIndex = 0; })}) << true;

    // auxInput.
    QTest::newRow("auxInput earlier pass")
        << graph({plain(), finalPass([](Pass& p) { p.auxInput = 0; })}) << true;
    QTest::newRow("auxInput own index")
        << graph({plain([](Pass& p) { p.auxInput = 0; }), finalPass()}) << false;
    // The pass may sample the feedback image through sampledInputs, and the index 0 names it
    // correctly, so the auxInput value alone makes this graph invalid. Permission to read feedback
    // does not extend to auxInput.
    QTest::newRow("auxInput -1 in a feedback reader")
        << graph({feedback([](Pass& p) { p.auxInput = kFeedback; }), finalPass()}, 0) << false;

    // Shader resources.
    QTest::newRow("empty fragment path")
        << graph({finalPass([](Pass& p) { p.fragmentSpirvResource.clear(); })}) << false;
    QTest::newRow("empty vertex path")
        << graph({finalPass([](Pass& p) { p.vertexSpirvResource.clear(); })}) << false;

    // Per-pass limits, with repeated inputs allowed.
    QTest::newRow("8 inputs") << graph({finalPass([](Pass& p) {
        // The parentheses select the count-and-value constructor, giving eight equal references.
        // Eight is the highest accepted count, and duplicates count separately, as the row with
        // nine shows.
        p.sampledInputs = QList<ResourceRef>(8, ResourceRef{kSource});
    })}) << true;
    QTest::newRow("9 inputs") << graph({finalPass([](Pass& p) {
        p.sampledInputs = QList<ResourceRef>(9, ResourceRef{kSource});
    })}) << false;
    QTest::newRow("15 params") << graph({finalPass([](Pass& p) {
        p.params = params({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    })}) << true;
    // Sixteen parameters cannot keep to the slot rules either: offsets 0 to 14 give only fifteen
    // distinct slots, so the sixteenth must repeat one or, as here, use 15.
    QTest::newRow("16 params") << graph({finalPass([](Pass& p) {
        p.params = params({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    })}) << false;

    // Parameter slots.
    QTest::newRow("offsets {0, 14}") << graph({finalPass([](Pass& p) {
        p.params = params({0, 14});
    })}) << true;
    QTest::newRow("offsets {15}") << graph({finalPass([](Pass& p) { p.params = params({15}); })})
                                  << false;
    QTest::newRow("offsets {3, 3}") << graph({finalPass([](Pass& p) {
        p.params = params({3, 3});
    })}) << false;
    QTest::newRow("offsets {5, 2}") << graph({finalPass([](Pass& p) {
        p.params = params({5, 2});
    })}) << true;
    // Slot uniqueness is judged within one pass. Both passes use offset 3 here, and neither
    // collides with the other.
    QTest::newRow("same offset in two passes")
        << graph({plain([](Pass& p) { p.params = params({3}); }),
                  finalPass([](Pass& p) { p.params = params({3}); })})
        << true;
    // Ids carry no uniqueness rule: "x" appears twice in the first pass and again in the second,
    // next to an empty id. Only the offsets inside each pass have to differ.
    QTest::newRow("repeated and empty ids") << graph({plain([](Pass& p) {
                                                          p.params = params({0, 1}, u"x"_s);
                                                      }),
                                                      finalPass([](Pass& p) {
                                                          p.params = {{u"x"_s, 0}, {QString(), 1}};
                                                      })})
                                            << true;

    // Shared constant black.
    QTest::newRow("shareConstantBlack with wrapMode 1") << graph({constantBlack([](Pass& p) {
                                                                      p.shareConstantBlack = true;
                                                                      p.wrapMode = 1;
                                                                  }),
                                                                  finalWithGain()})
                                                        << true;
    QTest::newRow("shareConstantBlack with wrapMode 2") << graph({constantBlack([](Pass& p) {
                                                                      p.shareConstantBlack = true;
                                                                      p.wrapMode = 2;
                                                                  }),
                                                                  finalWithGain()})
                                                        << false;
    QTest::newRow("shareConstantBlack with empty id") << graph({plain([](Pass& p) {
                                                                    p.shareConstantBlack = true;
                                                                    p.wrapMode = 1;
                                                                }),
                                                                finalWithGain()})
                                                      << false;

    // Constant-black passes: the id may come from any pass, even a later one.
    QTest::newRow("constant-black id in a later pass")
        << graph({constantBlack(), finalWithGain()}) << true;
    QTest::newRow("constant-black id in an earlier pass") << graph({plain([](Pass& p) {
                                                                        p.params = {{u"gain"_s, 0}};
                                                                    }),
                                                                    constantBlack(), finalPass()})
                                                          << true;
    // The final pass does have a parameter, but its generated id is "p0", so having some
    // parameters is not enough; one must match "gain". The next row covers the graph with no
    // parameters at all.
    QTest::newRow("constant-black id in no pass")
        << graph({constantBlack(), finalPass([](Pass& p) { p.params = params({0}); })}) << false;
    QTest::newRow("constant-black id without any params")
        << graph({constantBlack(), finalPass()}) << false;
    QTest::newRow("constant-black id differs in case")
        << graph({constantBlack([](Pass& p) { p.constantBlackWhenZero = u"Gain"_s; }),
                  finalWithGain()})
        << false;
    // Together with the default alpha of 1.0, which the rows above use, this covers the accepted
    // values. Negative zero passes as well, because it compares equal to 0.0, so a bitwise
    // comparison would break the next row.
    QTest::newRow("constantBlackAlpha 0.0")
        << graph({constantBlack([](Pass& p) { p.constantBlackAlpha = 0.0f; }), finalWithGain()})
        << true;
    QTest::newRow("constantBlackAlpha -0.0")
        << graph({constantBlack([](Pass& p) { p.constantBlackAlpha = -0.0f; }), finalWithGain()})
        << true;
    QTest::newRow("constantBlackAlpha 0.5")
        << graph({constantBlack([](Pass& p) { p.constantBlackAlpha = 0.5f; }), finalWithGain()})
        << false;
    // NaN compares unequal to everything, so accepting only values equal to 0 or 1 refuses it. A
    // check written as "reject if above 0 and below 1" would let it through.
    QTest::newRow("constantBlackAlpha NaN")
        << graph({constantBlack([](Pass& p) {
                      p.constantBlackAlpha = std::numeric_limits<float>::quiet_NaN();
                  }),
                  finalWithGain()})
        << false;
    // Constant-black passes are not counted as final, so a second, ordinary final pass
    // would hide a missing check.
    QTest::newRow("constant-black final pass")
        << graph({constantBlack([](Pass& p) { p.isFinalPass = true; }), finalWithGain()}) << false;
    QTest::newRow("constant-black feedback target")
        << graph({constantBlack([](Pass& p) { p.isFeedbackTarget = true; }), finalWithGain()})
        << false;
    QTest::newRow("constant-black mipmapped")
        << graph({constantBlack([](Pass& p) { p.mipmap = true; }), finalWithGain()}) << false;
    // Starts from cached() so that the fixed size and the missing inputs already satisfy the
    // caching rules. What remains to refuse is the combination of caching with a constant-black
    // id.
    QTest::newRow("constant-black cached")
        << graph({cached([](Pass& p) { p.constantBlackWhenZero = u"gain"_s; }), finalWithGain()})
        << false;
    // Constant-black passes may have inputs under the ordinary order rule. The pass sits at
    // position 1 and samples 0, which is earlier; in the next row it sits at 0 and samples 1,
    // which is later.
    QTest::newRow("constant-black samples an earlier pass")
        << graph({plain(), constantBlack([](Pass& p) { p.sampledInputs = inputs({0}); }),
                  finalWithGain()})
        << true;
    QTest::newRow("constant-black samples a later pass")
        << graph({constantBlack([](Pass& p) { p.sampledInputs = inputs({1}); }), finalWithGain()})
        << false;

    // Cached passes: fixed size, no inputs at all (not even the source image).
    QTest::newRow("cached Absolute without inputs") << graph({cached(), finalPass()}) << true;
    // The absolute width and height are still 64 here. The verdict depends on the scale source,
    // not on whether usable fixed dimensions happen to be filled in.
    QTest::newRow("cached Viewport")
        << graph({cached([](Pass& p) { p.scaleSource = ScaleSource::Viewport; }), finalPass()})
        << false;
    QTest::newRow("cached Source")
        << graph({cached([](Pass& p) { p.scaleSource = ScaleSource::Source; }), finalPass()})
        << false;
    QTest::newRow("cached with the source image as input")
        << graph({cached([](Pass& p) { p.sampledInputs = inputs({kSource}); }), finalPass()})
        << false;
    // The cached pass is at position 1 and samples pass 0, which an ordinary pass may do, so the
    // refusal comes from the caching rule and not from the order rule.
    QTest::newRow("cached with an earlier pass as input")
        << graph({plain(), cached([](Pass& p) { p.sampledInputs = inputs({0}); }), finalPass()})
        << false;
    QTest::newRow("cached final pass")
        << graph({cached([](Pass& p) { p.isFinalPass = true; }), finalPass()}) << false;
    QTest::newRow("cached feedback target")
        << graph({cached([](Pass& p) { p.isFeedbackTarget = true; }), finalPass()}) << false;

    // Sampled inputs.
    QTest::newRow("first pass samples the source image")
        << graph({plain([](Pass& p) { p.sampledInputs = inputs({kSource}); }), finalPass()})
        << true;
    QTest::newRow("first pass samples itself")
        << graph({plain([](Pass& p) { p.sampledInputs = inputs({0}); }), finalPass()}) << false;
    QTest::newRow("first pass samples a later pass")
        << graph({plain([](Pass& p) { p.sampledInputs = inputs({1}); }), finalPass()}) << false;
    // The final pass is at position 2, so 1 and 0 are both earlier. The list {1, 0, 1} also shows
    // that inputs may come in any order and repeat.
    QTest::newRow("samples earlier passes") << graph({plain(), plain(), finalPass([](Pass& p) {
                                                          p.sampledInputs = inputs({1, 0, 1});
                                                      })})
                                            << true;
    QTest::newRow("samples -3") << graph(
                                       {finalPass([](Pass& p) { p.sampledInputs = inputs({-3}); })})
                                << false;
    QTest::newRow("feedback image in a feedback reader")
        << graph({feedback(), finalPass()}, 0) << true;
    // Writing the feedback image does not grant reading it: the pass is still a target and still
    // named by the index, but without the reader flag its feedback input is refused.
    QTest::newRow("feedback image in a target that is no reader")
        << graph({feedback([](Pass& p) { p.isFeedbackReader = false; }), finalPass()}, 0) << false;
    QTest::newRow("feedback image in an ordinary pass")
        << graph({feedback(), finalPass([](Pass& p) { p.sampledInputs = inputs({kFeedback}); })}, 0)
        << false;
    // The only pass is at position 0, so the last input refers to the pass itself. Putting it
    // behind two valid references makes sure that validation goes through the whole list and does
    // not stop at the first good entry.
    QTest::newRow("bad input after good ones") << graph({finalPass([](Pass& p) {
        p.sampledInputs = inputs({kSource, kSource, 0});
    })}) << false;

    // Fields no rule looks at.
    QTest::newRow("free-form scalar fields")
        << graph({plain([](Pass& p) {
                      p.format = VulkanRenderGraph::Format{200};
                      p.scaleSource = ScaleSource{7};
                      p.scaleX = -3.0f;
                      p.scaleY = std::numeric_limits<float>::quiet_NaN();
                      p.absoluteWidth = -1;
                      p.wrapMode = 42;
                      p.constantBlackAlpha = 0.5f;
                      p.auxFlag = true;
                      p.auxValue = 9.0f;
                  }),
                  finalPass()})
        << true;
}

void TestRenderGraph::isValid() {
    // QFETCH declares a local variable named after the column, so both names must match the
    // addColumn strings. Inside this function the local graph hides the helper of the same name.
    QFETCH(Graph, graph);
    QFETCH(bool, valid);
    QCOMPARE(graph.isValid(), valid);
}

// The builders set only a few fields and rely on these defaults for the rest, so changing a
// default can alter verdicts throughout the validity table.
void TestRenderGraph::newRecordsHoldTheirDefaults() {
    const Pass pass;
    QVERIFY(pass.fragmentSpirvResource.isEmpty());
    QVERIFY(pass.vertexSpirvResource.isEmpty());
    QVERIFY(pass.debugName.isEmpty());
    // Compared as a number because 0 is not one of the format enumerators; the name table below
    // runs from 1 to 4.
    QCOMPARE(std::uint8_t(pass.format), std::uint8_t(0));
    QCOMPARE(pass.scaleSource, ScaleSource::Source);
    QCOMPARE(pass.scaleX, 1.0f);
    QCOMPARE(pass.scaleY, 1.0f);
    QCOMPARE(pass.absoluteWidth, 0);
    QCOMPARE(pass.absoluteHeight, 0);
    QCOMPARE(pass.scaleInputPassIndex, -1);
    QCOMPARE(pass.linearFilter, true);
    QCOMPARE(pass.mipmap, false);
    QCOMPARE(pass.cacheByParameters, false);
    QVERIFY(pass.constantBlackWhenZero.isEmpty());
    QCOMPARE(pass.constantBlackAlpha, 1.0f);
    QCOMPARE(pass.shareConstantBlack, false);
    QCOMPARE(pass.wrapMode, 0);
    QCOMPARE(pass.isFeedbackTarget, false);
    QCOMPARE(pass.isFeedbackReader, false);
    QCOMPARE(pass.isFinalPass, false);
    // The unset value is -2 here, while scaleInputPassIndex uses -1 and its -2 is refused. The two
    // fields cannot share one "none" constant.
    QCOMPARE(pass.auxInput, -2);
    QCOMPARE(pass.auxFlag, false);
    QCOMPARE(pass.auxValue, 0.0f);
    QVERIFY(pass.sampledInputs.isEmpty());
    QVERIFY(pass.params.isEmpty());

    const Graph graph;
    QVERIFY(graph.passes.isEmpty());
    QCOMPARE(graph.feedbackPassIndex, -1);
    QVERIFY(graph.presetQrcPath.isEmpty());
    QCOMPARE(graph.finalRealPassRespondsToHdr, false);
    QVERIFY(!graph.isValid());
}

// Edits a copy at every nesting level, from the graph down to entries inside a pass's lists, and
// then checks the source. QList shares its storage between copies until one is written to, so the
// test covers the separation that has to happen on that first write.
void TestRenderGraph::copiesAreIndependent() {
    Graph source = graph({plain([](Pass& p) {
                              p.debugName = u"blur"_s;
                              p.params = {{u"gain"_s, 4}};
                          }),
                          finalPass([](Pass& p) { p.sampledInputs = inputs({0}); })});
    source.presetQrcPath = u":/shaders/blur.glslp"_s;
    // This snapshot is itself a copy, so a write that leaked into all copies would leave it equal
    // to the source. The later comparisons with literal values catch that case.
    const Graph original = source;

    Graph copy = source;
    // Compared before any edit, to show that the copy took over the full contents. Without this,
    // an empty copy could go unnoticed until the indexing below.
    QCOMPARE(copy, source);
    copy.passes[0].debugName = u"sharpen"_s;
    copy.passes[0].params[0].id = u"boost"_s;
    copy.passes[0].params[0].floatOffset = 7;
    // Changes an existing entry and then appends one, so the copy's list goes from {0} to
    // {kSource, 0}. The source must still hold {0}, with two passes where the copy ends up with
    // three.
    copy.passes[1].sampledInputs[0].index = kSource;
    copy.passes[1].sampledInputs.append(ResourceRef{0});
    copy.passes[1].scaleX = 2.0f;
    copy.passes.append(finalPass());
    copy.presetQrcPath = u":/shaders/sharpen.glslp"_s;
    copy.feedbackPassIndex = 0;

    QCOMPARE(source, original);
    QCOMPARE(source.passes[0].debugName, u"blur"_s);
    QCOMPARE(source.passes[0].params[0].id, u"gain"_s);
    QCOMPARE(source.passes[1].sampledInputs, inputs({0}));
    QCOMPARE(source.passes.size(), 2);

    // Changing the source afterwards leaves an earlier copy alone as well.
    Pass passCopy = source.passes[0];
    source.passes[0].params.clear();
    QCOMPARE(passCopy.params.size(), 1);
    QCOMPARE(passCopy.params[0].id, u"gain"_s);
}

// Each enumerator by its own name; a value no enumerator has is named as the generator treats
// it: the default format of a new pass (0) and any other format as R11G11B10F.
void TestRenderGraph::formatName_data() {
    // The column is an int so that rows can hold numbers without an enumerator. The values 0 and 5
    // lie just outside the named range 1 to 4, and both must give the fallback name.
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("RGBA16F") << 1 << QByteArray("RGBA16F");
    QTest::newRow("RGBA8") << 2 << QByteArray("RGBA8");
    QTest::newRow("RGBA32F") << 3 << QByteArray("RGBA32F");
    QTest::newRow("R11G11B10F") << 4 << QByteArray("R11G11B10F");
    QTest::newRow("0, a new pass's") << 0 << QByteArray("R11G11B10F");
    QTest::newRow("5") << 5 << QByteArray("R11G11B10F");
    QTest::newRow("255") << 255 << QByteArray("R11G11B10F");
}

void TestRenderGraph::formatName() {
    QFETCH(int, value);
    QFETCH(QByteArray, name);
    // Both sides are QByteArray, so QCOMPARE checks the text and prints both names when they
    // differ.
    QCOMPARE(QByteArray(loomcast::formatName(VulkanRenderGraph::Format(value))), name);
}

// An unknown scale source is named as the source, which is how the compiler takes it.
void TestRenderGraph::scaleSourceName_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("Source") << 0 << QByteArray("Source");
    QTest::newRow("Viewport") << 1 << QByteArray("Viewport");
    QTest::newRow("Absolute") << 2 << QByteArray("Absolute");
    // The first value past Absolute, which must fall back to "Source". Unlike with formats, 0 is a
    // real enumerator here and also the default of a new pass.
    QTest::newRow("3") << 3 << QByteArray("Source");
    QTest::newRow("255") << 255 << QByteArray("Source");
}

void TestRenderGraph::scaleSourceName() {
    QFETCH(int, value);
    QFETCH(QByteArray, name);
    QCOMPARE(QByteArray(loomcast::scaleSourceName(ScaleSource(value))), name);
}

// Runs the tests without creating an application object, which suffices for plain value types. The
// moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestRenderGraph)
#include "tst_rendergraph.moc"
