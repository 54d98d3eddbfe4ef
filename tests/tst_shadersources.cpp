/*
 * Checks the loomcast source scanners by feeding them short shader texts and comparing what they
 * report with hand-written answers. Tests come in pairs: a function ending in _data fills a table
 * of rows, and the slot of the same name without the suffix then runs once per row, fetching the
 * columns by name. Apart from the path joining, which touches no files, the slots build a TestTree
 * per row and hand a path inside it to the scanners, so decoding and line splitting are tested
 * along with the matching. The last pair goes one level up and scans the component files behind
 * the passes of a preset. Rows share no state, so they can be added or reordered freely within a
 * table.
 */
#include "Declarations.h"
#include "Run.h"
#include "ShaderSources.h"
#include "Standalone.h"
#include "TestTree.h"
#include "TextEncoding.h"

#include <QtTest>

#include <algorithm>
#include <new>
#include <vector>

using namespace Qt::StringLiterals;
using FirstPartyPresetSource::PassDecl;
using FirstPartyPresetSource::PresetDecl;

namespace {

// What the scanners find in the file at `path`, in a run of its own.
loomcast::ComponentFacts factsOf(const QString& path) {
    loomcast::Run run;
    return loomcast::componentFacts(run, path);
}

// A QSet iterates in no fixed order, so the indices are put in ascending order before they can be
// compared with a literal list. Expected lists must therefore be written in ascending order too.
QList<int> sorted(const QSet<int>& set) {
    QList<int> list(set.begin(), set.end());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

// Qt Test finds the tests through the private slots. A data function is tied to its test by name
// alone, so renaming one of a pair without the other leaves the test without its rows.
class TestShaderSources : public QObject {
    Q_OBJECT
private slots:
    void joinedPaths_data();
    void joinedPaths();
    void codeLines_data();
    void codeLines();
    void directives_data();
    void directives();
    void misspeltDirectives_data();
    void misspeltDirectives();
    void trailedParams_data();
    void trailedParams();
    void paramSlots_data();
    void paramSlots();
    void frameAndHdrTokens_data();
    void frameAndHdrTokens();
    void presetFrameCount_data();
    void presetFrameCount();
};

// The prefix is what must stand before the appended name: trailing slashes shrink to one, while
// inner double slashes and dot segments stay as given. The path is not normalised in any other
// way.
void TestShaderSources::joinedPaths_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("plain") << u"shaders"_s << u"shaders/"_s;
    QTest::newRow("trailing slash") << u"shaders/"_s << u"shaders/"_s;
    QTest::newRow("root") << u"/"_s << u"/"_s;
    // Both slashes are trailing ones here, yet one has to survive, or the result would turn from
    // an absolute path into a relative one.
    QTest::newRow("double root") << u"//"_s << u"/"_s;
    QTest::newRow("inner double slash") << u"a//b"_s << u"a//b/"_s;
    QTest::newRow("two trailing slashes") << u"a/b//"_s << u"a/b/"_s;
    QTest::newRow("dot") << u"./x/"_s << u"./x/"_s;
    QTest::newRow("dot dot") << u"../x"_s << u"../x/"_s;
    QTest::newRow("absolute") << u"/opt/sh"_s << u"/opt/sh/"_s;
}

void TestShaderSources::joinedPaths() {
    QFETCH(QString, dir);
    QFETCH(QString, prefix);
    QCOMPARE(loomcast::joinShadersPath(dir, u"crt-pvm.glslp"_s), prefix + u"crt-pvm.glslp"_s);
    QCOMPARE(loomcast::slangComponentPath(dir, u"crt-scanline"_s),
             prefix + u"vulkan/components/crt-scanline.slang"_s);
    QCOMPARE(loomcast::fragComponentPath(dir, u"crt-scanline"_s),
             prefix + u"vulkan/components/crt-scanline.frag"_s);
    // The name holds "%2", a place marker of QString::arg. It must come out literally, which fails
    // if the path is built by chained arg calls that fill in the name before a later argument.
    QCOMPARE(loomcast::slangComponentPath(dir, u"sub/%2 X"_s),
             prefix + u"vulkan/components/sub/%2 X.slang"_s);
}

// Comments are cut out, then lines with nothing but white space left are dropped. Lines that
// survive keep their white space exactly, so the expected strings must include leading and
// trailing blanks.
void TestShaderSources::codeLines_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("code");
    QTest::newRow("comments and blanks only")
        << "// a\n\n/* b\n c */\n   \n//! input X\n"_ba << QStringList();
    QTest::newRow("indentation and blank before comment kept")
        << "    x = 1; // note"_ba << QStringList{u"    x = 1; "_s};
    QTest::newRow("untouched line kept whole") << "\t x \t"_ba << QStringList{u"\t x \t"_s};
    // A removed comment leaves no blank behind, so the text on its two sides joins into one word.
    QTest::newRow("comment leaves nothing") << "a/* x */b"_ba << QStringList{u"ab"_s};
    QTest::newRow("only white space left") << "/* a */ // b"_ba << QStringList();
    QTest::newRow("empty block") << "/**/x/**/"_ba << QStringList{u"x"_s};
    // The first closer ends the block whatever openers came before it, so the second closer is
    // left over as code.
    QTest::newRow("no nesting") << "/* a /* b */ c */"_ba << QStringList{u" c */"_s};
    QTest::newRow("closer outside comment is code")
        << "x = a */ b;"_ba << QStringList{u"x = a */ b;"_s};
    QTest::newRow("slash star slash opens")
        << "a /*/ b\nc */ d"_ba << QStringList{u"a "_s, u" d"_s};
    QTest::newRow("line comment first")
        << "x //* y\nz */ w"_ba << QStringList{u"x "_s, u"z */ w"_s};
    QTest::newRow("line comment hides opener") << "// /*\ncode"_ba << QStringList{u"code"_s};
    QTest::newRow("line comment inside block ignored")
        << "/* // */ code"_ba << QStringList{u" code"_s};
    // A block that spans lines does not glue them together: the text before it and the text after
    // it remain separate entries.
    QTest::newRow("across lines") << "a /* b\nc */ d\ne"_ba
                                  << QStringList{u"a "_s, u" d"_s, u"e"_s};
    QTest::newRow("opener at end of line") << "x /*\n\ny\n*/ z"_ba << QStringList{u"x "_s, u" z"_s};
    QTest::newRow("closer then more comments")
        << "/*\n*/ a /* b */ c // d"_ba << QStringList{u" a  c "_s};
    QTest::newRow("closer at end of line") << "/*\nx */\ny"_ba << QStringList{u"y"_s};
    // A block without a closer swallows everything to the end of the source.
    QTest::newRow("never closed") << "a\n/* b\nc\nd"_ba << QStringList{u"a"_s};
    QTest::newRow("lone slashes are code") << "a / b /"_ba << QStringList{u"a / b /"_s};
    // String literals are not recognised, so the two slashes inside the quotes start a comment and
    // cut the line there.
    QTest::newRow("quotes not special") << "s = \"http://x\";"_ba << QStringList{u"s = \"http:"_s};
    QTest::newRow("crlf") << "a\r\n/* b\r\nc */ d\r\n"_ba << QStringList{u"a"_s, u" d"_s};
    QTest::newRow("bom") << "\xEF\xBB\xBF"
                            "x"_ba
                         << QStringList{u"x"_s};
    // White space here goes beyond ASCII: the line and paragraph separators, the no-break and
    // ideographic spaces and the next-line character all leave a line blank.
    QTest::newRow("line separator is white space")
        << "\xE2\x80\xA8/* c */\n\xE2\x80\xA9\n\xC2\xA0\xE3\x80\x80\n\xC2\x85"_ba << QStringList();
    // U+2028 counts as white space but does not end a line, so it stays in front of the x within a
    // single entry.
    QTest::newRow("white space kept around code")
        << "\xE2\x80\xA8x/* c */"_ba << QStringList{u"\u2028x"_s};
    QTest::newRow("information separator is not white space")
        << "/* c */\x1C"_ba << QStringList{u"\u001C"_s};
    QTest::newRow("zero width space is not white space")
        << "\xE2\x80\x8B"_ba << QStringList{u"\u200B"_s};
}

void TestShaderSources::codeLines() {
    QFETCH(QByteArray, source);
    QFETCH(QStringList, code);
    TestTree tree;
    const QString path = tree.write(u"s.slang"_s, source);
    QCOMPARE(loomcast::strippedCodeLines(path), code);
    // A source has code exactly when some line is left once comments are removed.
    QCOMPARE(factsOf(path).hasCode, !code.isEmpty());
}

// A directive must have its line to itself: the marker, a lower-case "input" or "param", and one
// name. Names are listed in the order they first appear.
void TestShaderSources::directives_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("params");
    QTest::newRow("loose spacing") << "  //!input   CRT_BEAM  \n//!\tparam\tgain\t"_ba
                                   << QStringList{u"CRT_BEAM"_s} << QStringList{u"gain"_s};
    // The literal is split before the A because A is a hex digit and would otherwise be read as
    // part of the \x0C escape.
    QTest::newRow("vertical tab and form feed are spacing") << "//!\x0Binput\x0C"
                                                               "A\x0B"_ba
                                                            << QStringList{u"A"_s} << QStringList();
    QTest::newRow("duplicates dropped")
        << "//! input A\n//! param a\n//! param b\n//! input A\n//! param a\n"_ba
        << QStringList{u"A"_s} << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("case-sensitive names")
        << "//! param a\n//! param A\n"_ba << QStringList() << QStringList{u"a"_s, u"A"_s};
    // These lines come close but break the shape: a blank inside the marker, a second word, a
    // capital, trailing text, code in front, no blank before the name, no name, a third slash, and
    // a sign in the name.
    QTest::newRow("almost directives")
        << "// ! param x\n//! param x y\n//! Param x\n//! param x // note\n"
           "x; //! param x\n//! paramx\n//! param\n/// param x\n//! input x-y\n"_ba
        << QStringList() << QStringList();
    // A name with a character outside ASCII is refused as a whole; it is not cut down to "caf".
    QTest::newRow("non-ASCII name")
        << "//! param caf\xC3\xA9\n//! input \xD9\xA1"_ba << QStringList() << QStringList();
    // Directives are looked for in the text with its comments still in place, so a surrounding
    // block comment does not hide them, unlike code.
    QTest::newRow("inside a block comment")
        << "/*\n//! input SRC\n//! param x\n*/"_ba << QStringList{u"SRC"_s} << QStringList{u"x"_s};
    QTest::newRow("crlf") << "//! input A\r\n//! param b\r\n"_ba << QStringList{u"A"_s}
                          << QStringList{u"b"_s};
    QTest::newRow("utf-8 bom") << "\xEF\xBB\xBF//! param x"_ba << QStringList()
                               << QStringList{u"x"_s};
    QTest::newRow("utf-16le bom") << utf16le(u"//! input A\n//! param p_1\n"_s)
                                  << QStringList{u"A"_s} << QStringList{u"p_1"_s};
    // The pattern library matches nothing in invalid UTF-16; a stray surrogate on a line must
    // not hide the directive on the next one, nor a name before it.
    QTest::newRow("lone surrogates around directives")
        << utf16le(u"//! param \xDC00 z\n//! input A\n\xD800//! param b\n//! param c \xD800"_s)
        << QStringList{u"A"_s} << QStringList();
}

void TestShaderSources::directives() {
    QFETCH(QByteArray, source);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, params);
    TestTree tree;
    const QString path = tree.write(u"s.slang"_s, source);
    // Both scanners read the same file, so a row also proves that a name of one kind does not turn
    // up in the list of the other.
    QCOMPARE(loomcast::declaredAliasInputs(path), inputs);
    QCOMPARE(loomcast::declaredParameterIds(path), params);
}

// A line shaped like a directive («//! word name», nothing else) whose word is within one edit
// of "input" or "param", or one of them in another case, is a misspelt directive; the first one
// is kept with where its word stands. An empty word: none.
void TestShaderSources::misspeltDirectives_data() {
    // Line and column count from 1 and point at the word, not at the marker. In "//! inptu" the
    // marker and a blank fill columns 1 to 4, so the word stands at 5.
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("meant");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    // Swapping two neighbours counts as a single edit; as two replacements it would be out of
    // reach.
    QTest::newRow("two neighbours swapped")
        << "//! inptu CRT_LINEARIZED"_ba << u"inptu"_s << u"input"_s << 1 << 5;
    QTest::newRow("a letter left out")
        << "//! parm ghost_rise"_ba << u"parm"_s << u"param"_s << 1 << 5;
    QTest::newRow("a letter too many") << "//! inputs A"_ba << u"inputs"_s << u"input"_s << 1 << 5;
    QTest::newRow("a letter replaced") << "//! paran x"_ba << u"paran"_s << u"param"_s << 1 << 5;
    QTest::newRow("another case") << "//! Input image"_ba << u"Input"_s << u"input"_s << 1 << 5;
    QTest::newRow("all upper case") << "//! PARAM x"_ba << u"PARAM"_s << u"param"_s << 1 << 5;
    QTest::newRow("no blank after the marker, loose spacing")
        << "x;\n  //!inptu\tA  "_ba << u"inptu"_s << u"input"_s << 2 << 6;
    QTest::newRow("inside a block comment")
        << "/*\n//! parma x\n*/"_ba << u"parma"_s << u"param"_s << 2 << 5;
    QTest::newRow("the first of two")
        << "//! param a\n//! parm b\n//! inptu C\n"_ba << u"parm"_s << u"param"_s << 2 << 5;
    // A lone carriage return does not start a new line but does take up a column, so the word
    // moves from 5 to 6.
    QTest::newRow("column after a carriage return")
        << "\r//! parm x\r\n"_ba << u"parm"_s << u"param"_s << 1 << 6;
    // "prama" needs two swaps to become "param", and "Imput" needs both a change of case and a
    // replaced letter. The allowance for case does not add to the one for an edit.
    QTest::newRow("two edits away")
        << "//! inpt_ x\n//! prama x\n//! Imput x\n"_ba << QString() << QString() << 0 << 0;
    QTest::newRow("a documentation comment of more words")
        << "//! Returns the themed frame\n//! Param x y\n"_ba << QString() << QString() << 0 << 0;
    QTest::newRow("a trailing comment")
        << "//! param halation_radius // folded into halation_sigma\n//! parm x // dropped\n"_ba
        << QString() << QString() << 0 << 0;
    QTest::newRow("directives themselves")
        << "//! input A\n//!param b\n"_ba << QString() << QString() << 0 << 0;
    QTest::newRow("not the directive marker")
        << "// ! parm x\n/// parm x\nx; //! parm x\n//! parm x-y\n"_ba << QString() << QString()
        << 0 << 0;
    QTest::newRow("one word only")
        << "//! parm\n//! Input\n"_ba << QString() << QString() << 0 << 0;
}

void TestShaderSources::misspeltDirectives() {
    QFETCH(QByteArray, source);
    QFETCH(QString, word);
    QFETCH(QString, meant);
    QFETCH(int, line);
    QFETCH(int, column);
    TestTree tree;
    const loomcast::ComponentFacts facts = factsOf(tree.write(u"s.slang"_s, source));
    QCOMPARE(bool(facts.misspelt), !word.isEmpty());
    // A row that expects no misspelling ends here, since the checks below dereference the result.
    // A disagreement has already left the function, because a failed QCOMPARE returns.
    if (!facts.misspelt)
        return;
    QCOMPARE(facts.misspelt->word, word);
    QCOMPARE(facts.misspelt->meant, meant);
    QCOMPARE(facts.misspelt->at.line, line);
    QCOMPARE(facts.misspelt->at.column, column);
}

// A line that would be a "//! param" directive but for what follows its id is kept, every one in
// order, with its id and where what follows the id stands (written "id@line:column").
void TestShaderSources::trailedParams_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QStringList>("trailed");

    // The marker, the word and their blanks fill columns 1 to 10, the id 11 to 25 and a blank 26,
    // so the trailing comment starts at 27.
    QTest::newRow("a comment after the id")
        << "//! param halation_radius // folded into halation_sigma"_ba
        << QStringList{u"halation_radius@1:27"_s};
    // The tab counts as one column: the id is at 12, the tab at 13 and the b at 14.
    QTest::newRow("a word after the id") << "  //!param a\tb"_ba << QStringList{u"a@1:14"_s};
    QTest::newRow("a sign right after the id") << "//! param x-y"_ba << QStringList{u"x@1:12"_s};
    QTest::newRow("inside a block comment, after a carriage return")
        << "/*\n\r//! param a b\n*/"_ba << QStringList{u"a@2:14"_s};
    // Repeated ids are kept here, whereas the list of declared parameters drops duplicates.
    QTest::newRow("every one, in order") << "//! param a x\n//! param b y\n//! param a z\n"_ba
                                         << QStringList{u"a@1:13"_s, u"b@2:13"_s, u"a@3:13"_s};
    QTest::newRow("a directive, blanks after it") << "//! param abcdef \t"_ba << QStringList();
    // The id has to be taken whole. A pattern free to back up could settle for "abcde" and report
    // the final f as trailing text.
    QTest::newRow("a directive, a long id not cut short") << "//! param abcdef"_ba << QStringList();
    QTest::newRow("no id") << "//! param // x\n//! param\n"_ba << QStringList();
    QTest::newRow("an input, a misspelt word, no marker")
        << "//! input A // x\n//! parm x // y\n// param x y\n"_ba << QStringList();
}

void TestShaderSources::trailedParams() {
    QFETCH(QByteArray, source);
    QFETCH(QStringList, trailed);
    TestTree tree;
    QStringList found;
    // The loop binds to a data member of the temporary facts, which keeps the whole object alive
    // until the loop ends. Reaching the list through a function that returns a reference would not
    // give that guarantee in every language standard.
    for (const loomcast::TrailedParam& line :
         factsOf(tree.write(u"s.slang"_s, source)).trailedParams)
        found.append(u"%1@%2:%3"_s.arg(line.id).arg(line.at.line).arg(line.at.column));
    QCOMPARE(found, trailed);
}

// Slots are collected from the code left after comments are removed, and only literal decimal
// indices count. Blanks around the dot and the brackets are allowed.
void TestShaderSources::paramSlots_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QList<int>>("indices");
    QTest::newRow("spacing") << "x = pc.params[3] + pc . params [ 12 ];"_ba << QList<int>{3, 12};
    QTest::newRow("line comment") << "// pc.params[7]"_ba << QList<int>();
    QTest::newRow("block comment")
        << "/* pc.params[4]\npc.params[6] */ pc.params[5]"_ba << QList<int>{5};
    QTest::newRow("leading zeros") << "pc.params[007]"_ba << QList<int>{7};
    QTest::newRow("largest int") << "pc.params[2147483647]"_ba << QList<int>{2147483647};
    // 2147483648 is one more than the largest int, so the conversion fails and yields 0. The read
    // is still reported, as slot 0, rather than dropped.
    QTest::newRow("overflow counts as 0") << "pc.params[2147483648]"_ba << QList<int>{0};
    QTest::newRow("eleven nines") << "pc.params[99999999999] pc.params[2]"_ba << QList<int>{0, 2};
    // "0x3" must not be taken as index 0 with something after it; the digits have to run up to the
    // closing bracket.
    QTest::newRow("not literal decimals")
        << "pc.params[i] pc.params[0x3] pc.params[-1] pc.params[\xD9\xA1]"_ba << QList<int>();
    // "mypc" is a different identifier and "params3" a different member, so indices 1 and 4 are
    // left out. A dot or a parenthesis before "pc" is a boundary, which lets 2 and 5 through.
    QTest::newRow("identifier boundary")
        << "mypc.params[1] self.pc.params[2] pc.params3[4] (pc.params[5])"_ba << QList<int>{2, 5};
    QTest::newRow("one line only") << "pc.params[\n8]"_ba << QList<int>();
    // A stray surrogate must not cost the reads on either side of it, since a pattern match over
    // the whole invalid line would find nothing.
    QTest::newRow("lone surrogate on the line")
        << utf16le(u"pc.params[5] \xD800 pc.params[6]"_s) << QList<int>{5, 6};
    // Cutting out the comment brings the two halves together as a valid pair, so text that was
    // invalid before the cut is valid after it. Both slots must be found regardless.
    QTest::newRow("surrogates paired by removing a comment")
        << utf16le(u"pc.params[6] \xD83D/* x */\xDE00 pc.params[7]"_s) << QList<int>{6, 7};
    QTest::newRow("repeats and many lines")
        << "pc.params[1]\n\npc.params[1]; pc.params[0]"_ba << QList<int>{0, 1};
}

void TestShaderSources::paramSlots() {
    QFETCH(QByteArray, source);
    QFETCH(QList<int>, indices);
    TestTree tree;
    QCOMPARE(sorted(loomcast::usedParamSlotIndices(tree.write(u"s.slang"_s, source))), indices);
}

// Frame use covers both the count and the direction, while the HDR flag is reported separately.
// Both scans skip comments and match within one line.
void TestShaderSources::frameAndHdrTokens_data() {
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<bool>("hdr");
    QTest::newRow("none") << "x = pc.params[0];"_ba << false << false;
    QTest::newRow("frame count") << "f = float(pc.frameCount);"_ba << true << false;
    QTest::newRow("frame direction with spaces") << "d = pc . frameDirection;"_ba << true << false;
    QTest::newRow("hdr flag") << "if (pc.hdrOutputActive != 0)"_ba << false << true;
    QTest::newRow("both on later lines")
        << "a;\nb = pc.hdrOutputActive;\nc = pc.frameCount;"_ba << true << true;
    QTest::newRow("longer identifier before")
        << "mypc.frameCount; xpc.hdrOutputActive"_ba << false << false;
    QTest::newRow("member access before")
        << "self.pc.frameCount; self.pc.hdrOutputActive"_ba << true << true;
    QTest::newRow("parenthesis before") << "(pc.frameCount)"_ba << true << false;
    // The identifier boundary knows ASCII only: the accented letter does not count as part of a
    // longer name, so the read is found.
    QTest::newRow("non-ASCII letter before") << "\xC3\xA9pc.frameCount"_ba << true << false;
    QTest::newRow("longer member")
        << "pc.frameCountScale pc.frameDirections pc.hdrOutputActive2"_ba << false << false;
    QTest::newRow("case matters") << "PC.frameCount pc.framecount pc.HdrOutputActive"_ba << false
                                  << false;
    QTest::newRow("in comments")
        << "/* pc.frameCount */\n// pc.hdrOutputActive\n/*\npc.frameDirection\n*/"_ba << false
        << false;
    QTest::newRow("split over lines")
        << "pc.\nframeCount pc\n.hdrOutputActive"_ba << false << false;
}

void TestShaderSources::frameAndHdrTokens() {
    QFETCH(QByteArray, source);
    QFETCH(bool, frame);
    QFETCH(bool, hdr);
    TestTree tree;
    const QString path = tree.write(u"s.slang"_s, source);
    QCOMPARE(loomcast::sourceUsesFrameCount(path), frame);
    QCOMPARE(loomcast::sourceReadsHdrOutputActive(path), hdr);
}

// The entries name components that the test slot creates, apart from "missing", which has no file.
// One pass that reads a frame value is enough to make the answer true.
void TestShaderSources::presetFrameCount_data() {
    QTest::addColumn<QByteArrayList>("shaders");
    QTest::addColumn<bool>("uses");
    QTest::newRow("no passes") << QByteArrayList() << false;
    QTest::newRow("no reads") << QByteArrayList{"plain", "plain"} << false;
    QTest::newRow("first pass reads direction") << QByteArrayList{"direction", "plain"} << true;
    QTest::newRow("later pass reads count") << QByteArrayList{"plain", "count"} << true;
    // An unreadable pass must not end the scan early, so the read in the second pass still has to
    // be found.
    QTest::newRow("missing pass skipped") << QByteArrayList{"missing", "count"} << true;
    // The .frag text does read the frame count, but no .slang file stands beside it, so the answer
    // stays false.
    QTest::newRow("frag-only pass not scanned") << QByteArrayList{"fragonly"} << false;
    QTest::newRow("directory pass skipped") << QByteArrayList{"dir", "count"} << true;
    QTest::newRow("read only in a comment") << QByteArrayList{"commented"} << false;
}

void TestShaderSources::presetFrameCount() {
    QFETCH(QByteArrayList, shaders);
    QFETCH(bool, uses);
    TestTree tree;
    tree.component(u"plain"_s, "x = pc.params[0];\n");
    tree.component(u"direction"_s, "d = pc.frameDirection;\n");
    tree.component(u"count"_s, "f = pc.frameCount;\n");
    tree.component(u"commented"_s, "/* f = pc.frameCount; */\n");
    tree.component(u"fragonly"_s, "f = pc.frameCount;\n", u"frag"_s);
    // Creates a directory where a component file would be, so that the path exists but cannot be
    // read as a source.
    QVERIFY(QDir().mkpath(tree.path(u"vulkan/components/dir.slang"_s)));

    // The declaration carries a raw pointer and a count rather than a container, so this vector,
    // and the names in shaders whose bytes are passed as char pointers, stay in scope until the
    // checks are done.
    std::vector<PassDecl> passes;
    for (const QByteArray& shader : shaders)
        passes.push_back(passDecl(shader.constData()));
    PresetDecl decl = presetDecl(passes);
    // The root is given with a trailing slash here and without one in the last check below.
    QCOMPARE(loomcast::presetUsesFrameCount(tree.root() + u'/', decl), uses);

    // A negative count is no passes; the pointer is not read.
    decl.passes = nullptr;
    decl.passCount = -1;
    QCOMPARE(loomcast::presetUsesFrameCount(tree.root(), decl), false);
}

// This main creates no application object, so code reached from the tests must not depend on
// QCoreApplication or an event loop.
QTEST_APPLESS_MAIN(TestShaderSources)
#include "tst_shadersources.moc"
