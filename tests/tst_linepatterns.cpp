// The line patterns: each of the generator's matchers finds in a line what its regular
// expression finds there, capture for capture (the differential fuzzer fuzz_line_patterns
// tries random lines), and the table says what that is.

#include "LinePatternReference.h"
#include "LinePatterns.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using reference::Found;
using reference::LinePattern;

// Drives a table of lines through two matchers and compares them. For each row
// reference::byLibrary() finds the positions, texts() turns them into strings for comparison with
// the expected column, and then the positions from reference::byGenerator() must equal the
// library's. A second, smaller table checks loomcast::indexOfAscii() alone. Qt Test calls the
// _data function before the test of the same name and runs that test once per row. The metatype
// declaration lets a LinePattern be a column value.
Q_DECLARE_METATYPE(LinePattern)

namespace {

// What a pattern found, as the texts the generator takes of each match: the captures, the
// whole match of ParamsIndex before its digits, and of Assignment the text up to its end.
QList<QStringList> texts(LinePattern pattern, const QString& line, const Found& found) {
    // Each entry of found is one match, held as a flat list of offsets into line. sliced() and
    // first() require offsets inside the line, so a group that took no part in a match could not
    // be passed here as -1.
    QList<QStringList> matches;
    for (const QList<qsizetype>& positions : found) {
        QStringList taken;
        // An Assignment has three offsets instead of pairs: start of the name, end of the name,
        // end of the match. For " x=" they are 1, 2 and 3, giving "x" and " x=". The second text
        // counts from the start of the line, so leading blanks stay in it.
        if (pattern == LinePattern::Assignment) {
            taken << line.sliced(positions[0], positions[1] - positions[0])
                  << line.first(positions[2]);
        } else {
            // Offsets come in pairs of start and exclusive end. A match without offsets skips the
            // loop and adds an empty list, which still counts as a match.
            for (qsizetype i = 0; i + 1 < positions.size(); i += 2)
                taken << line.sliced(positions[i], positions[i + 1] - positions[i]);
        }
        matches.append(taken);
    }
    return matches;
}

} // namespace

class TestLinePatterns : public QObject {
    Q_OBJECT

private slots:
    void sameAsTheRegularExpression_data();
    void sameAsTheRegularExpression();
    void indexOfAscii_data();
    void indexOfAscii();
};

// A row holds a pattern, a line and the expected texts. The expression above each group of rows is
// the one its results follow; \s and \w cover ASCII only there, and $ also holds before one final
// line feed.
void TestLinePatterns::sameAsTheRegularExpression_data() {
    QTest::addColumn<LinePattern>("pattern");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<QStringList>>("expected"); // texts() of what it finds

    using P = LinePattern;
    // No match is an empty outer list, while a match that yields no texts is an outer list holding
    // one empty list. The two must stay distinct, as the token and special target rows tell them
    // apart by nothing else.
    const QList<QStringList> none;
    const QList<QStringList> found{QStringList()};
    // Wraps the texts of a single match. Rows with several matches spell out the outer list
    // themselves.
    const auto one = [](const QStringList& texts) { return QList<QStringList>{texts}; };

    // ^\s*//!\s*input\s+(\w+)\s*$ and ^\s*//!\s*param\s+(\w+)\s*$
    QTest::newRow("input: plain") << P::InputDirective << u"//! input CRT_BEAM"_s
                                  << one({u"CRT_BEAM"_s});
    QTest::newRow("input: loose spacing")
        << P::InputDirective << u"  //!input   CRT_BEAM  "_s << one({u"CRT_BEAM"_s});
    QTest::newRow("input: every ASCII space")
        << P::InputDirective << u"\v\f\t //!\r\tinput\v\fN_1\t\r"_s << one({u"N_1"_s});
    QTest::newRow("input: a final line feed")
        << P::InputDirective << u"//! input A\n"_s << one({u"A"_s});
    // The blanks after the name may include the line feed, but then B is left over, and $ does not
    // hold at a line feed inside the text.
    QTest::newRow("input: a line feed inside") << P::InputDirective << u"//! input A\nB"_s << none;
    QTest::newRow("input: no space before the name")
        << P::InputDirective << u"//! inputA"_s << none;
    QTest::newRow("input: another case") << P::InputDirective << u"//! Input A"_s << none;
    QTest::newRow("input: two names") << P::InputDirective << u"//! input A B"_s << none;
    QTest::newRow("input: a trailing comment")
        << P::InputDirective << u"//! input A // x"_s << none;
    // U+00A0 is white space in Unicode but not for an ASCII \s, so a matcher built on
    // QChar::isSpace() would wrongly accept this row and the next.
    QTest::newRow("input: no-break space before")
        << P::InputDirective << u"\u00A0//! input A"_s << none;
    QTest::newRow("input: no-break space between")
        << P::InputDirective << u"//! input\u00A0A"_s << none;
    QTest::newRow("input: non-ASCII letter") << P::InputDirective << u"//! input A\u00E9"_s << none;
    QTest::newRow("input: marker apart") << P::InputDirective << u"// ! input A"_s << none;
    QTest::newRow("input: digits and underscore")
        << P::InputDirective << u"//! input _0"_s << one({u"_0"_s});
    QTest::newRow("input: empty line") << P::InputDirective << QString() << none;
    QTest::newRow("input: lone surrogate after")
        << P::InputDirective << u"//! input A\xD800"_s << none;
    QTest::newRow("param: tabs") << P::ParamDirective << u"//!\tparam\tgain\t"_s
                                 << one({u"gain"_s});
    QTest::newRow("param: longer keyword") << P::ParamDirective << u"//! params x"_s << none;
    QTest::newRow("param: not input") << P::ParamDirective << u"//! input x"_s << none;

    // ^\s*//!\s*(\w+)\s+(\w+)\s*$
    QTest::newRow("shape: misspelt word") << P::DirectiveShape << u"//! inptu CRT_LINEARIZED"_s
                                          << one({u"inptu"_s, u"CRT_LINEARIZED"_s});
    QTest::newRow("shape: no space after the marker")
        << P::DirectiveShape << u"//!word name"_s << one({u"word"_s, u"name"_s});
    // Any two words fit the shape, in any letter case: the pattern does not check that the first
    // is a known keyword.
    QTest::newRow("shape: loose spacing")
        << P::DirectiveShape << u"  //!  Input   image  "_s << one({u"Input"_s, u"image"_s});
    QTest::newRow("shape: three words") << P::DirectiveShape << u"//! a b c"_s << none;
    QTest::newRow("shape: one word") << P::DirectiveShape << u"//! word"_s << none;
    QTest::newRow("shape: punctuation") << P::DirectiveShape << u"//! word name."_s << none;

    // ^\s*//!\s*param\s+(\w++)\s*+(\S.*)$
    QTest::newRow("trailed: a comment after the id")
        << P::TrailedParam << u"//! param vignette_size // corner radius"_s
        << one({u"vignette_size"_s, u"// corner radius"_s});
    // The id ends at the first character that is no word character, and no blank is needed there.
    // What follows is taken to the end of the line, so the trailing blank stays in "-2 ".
    QTest::newRow("trailed: punctuation right after the id")
        << P::TrailedParam << u"  //!param\tgain-2 "_s << one({u"gain"_s, u"-2 "_s});
    QTest::newRow("trailed: a second word")
        << P::TrailedParam << u"//! param a b"_s << one({u"a"_s, u"b"_s});
    // The possessive \w++ gives nothing back. With a plain \w+ the id would shrink to "ab" and
    // leave "c" as the text after it, and a correct directive would look like a trailed one.
    QTest::newRow("trailed: the id is not cut short")
        << P::TrailedParam << u"//! param abc"_s << none;
    QTest::newRow("trailed: only white space after the id")
        << P::TrailedParam << u"//! param abc \t"_s << none;
    QTest::newRow("trailed: no space before the id")
        << P::TrailedParam << u"//! paramabc x"_s << none;
    QTest::newRow("trailed: no id") << P::TrailedParam << u"//! param -x"_s << none;
    QTest::newRow("trailed: input") << P::TrailedParam << u"//! input a b"_s << none;
    // The dot does not take a line feed and $ holds before the last one, so the text is "b". In
    // the next row the line feed is not last, and the whole match fails.
    QTest::newRow("trailed: a last line feed is not taken")
        << P::TrailedParam << u"//! param a b\n"_s << one({u"a"_s, u"b"_s});
    QTest::newRow("trailed: a line feed inside what follows")
        << P::TrailedParam << u"//! param a b\nc"_s << none;

    // \bpc\s*\.\s*params\s*\[\s*(\d+)\s*\], every match
    QTest::newRow("params: spacing")
        << P::ParamsIndex << u"x = pc.params[3] + pc . params [ 12 ];"_s
        << QList<QStringList>{{u"pc.params[3]"_s, u"3"_s}, {u"pc . params [ 12 ]"_s, u"12"_s}};
    // The digits are compared as text, so leading zeros are kept and nothing is converted to a
    // number.
    QTest::newRow("params: leading zeros")
        << P::ParamsIndex << u"pc.params[007]"_s << one({u"pc.params[007]"_s, u"007"_s});
    // "mypc" has no word boundary before pc, while the dot in "self.pc" makes one. "params3" fails
    // because only white space may stand between params and the bracket.
    QTest::newRow("params: identifier boundary")
        << P::ParamsIndex << u"mypc.params[1] self.pc.params[2] pc.params3[4] (pc.params[5])"_s
        << QList<QStringList>{{u"pc.params[2]"_s, u"2"_s}, {u"pc.params[5]"_s, u"5"_s}};
    QTest::newRow("params: not literal decimals")
        << P::ParamsIndex << u"pc.params[i] pc.params[0x3] pc.params[-1] pc.params[]"_s << none;
    QTest::newRow("params: line feeds are spacing") << P::ParamsIndex << u"pc\n.\nparams\n[\n8\n]"_s
                                                    << one({u"pc\n.\nparams\n[\n8\n]"_s, u"8"_s});
    // The search resumes where the last match ended. The closing bracket is no word character, so
    // the second pc starts at a boundary.
    QTest::newRow("params: adjacent")
        << P::ParamsIndex << u"pc.params[1]pc.params[2]"_s
        << QList<QStringList>{{u"pc.params[1]"_s, u"1"_s}, {u"pc.params[2]"_s, u"2"_s}};
    QTest::newRow("params: after a word character")
        << P::ParamsIndex << u"xpc.params[1] _pc.params[2] 9pc.params[3]"_s << none;
    // To an ASCII \b the accented letter is no word character, so a boundary lies before pc. An
    // ASCII letter in its place, as in the row above, prevents the match.
    QTest::newRow("params: after a non-ASCII letter")
        << P::ParamsIndex << u"\u00E9pc.params[1]"_s << one({u"pc.params[1]"_s, u"1"_s});
    QTest::newRow("params: after a lone surrogate")
        << P::ParamsIndex << u"\xD800pc.params[3]"_s << one({u"pc.params[3]"_s, u"3"_s});
    // A failed candidate must not end the search: the pc inside "pcpc" has no boundary before it,
    // and the lone pc is followed by another word instead of a dot.
    QTest::newRow("params: pc repeated") << P::ParamsIndex << u"pcpc.params[1] pc pc.params[2]"_s
                                         << one({u"pc.params[2]"_s, u"2"_s});

    // \bpc\s*\.\s*(frameCount|frameDirection)\b and \bpc\s*\.\s*hdrOutputActive\b
    QTest::newRow("frame: count") << P::FrameToken << u"f = float(pc.frameCount);"_s << found;
    QTest::newRow("frame: direction with spaces")
        << P::FrameToken << u"d = pc . frameDirection;"_s << found;
    QTest::newRow("frame: longer member") << P::FrameToken << u"pc.frameCountScale"_s << none;
    QTest::newRow("frame: member and underscore") << P::FrameToken << u"pc.frameCount_"_s << none;
    QTest::newRow("frame: longer identifier before")
        << P::FrameToken << u"mypc.frameCount"_s << none;
    QTest::newRow("frame: member access before")
        << P::FrameToken << u"self.pc.frameCount"_s << found;
    QTest::newRow("frame: another case")
        << P::FrameToken << u"PC.frameCount pc.framecount"_s << none;
    QTest::newRow("frame: non-ASCII letter after")
        << P::FrameToken << u"pc.frameCount\u00E9"_s << found;
    // frameDirectionX fails at its closing boundary, and the search has to go on to the second
    // token.
    QTest::newRow("frame: the second of two")
        << P::FrameToken << u"pc.frameDirectionX pc.frameCount"_s << found;
    QTest::newRow("hdr: the flag") << P::HdrToken << u"if (pc.hdrOutputActive != 0)"_s << found;
    QTest::newRow("hdr: at the end") << P::HdrToken << u"pc.hdrOutputActive"_s << found;
    QTest::newRow("hdr: longer member") << P::HdrToken << u"pc.hdrOutputActiveMask"_s << none;

    // ^\s*(\w+)\s*=\s*"([^"]*)"
    QTest::newRow("value: plain") << P::ValueLine << u"smear = \"0.6\""_s
                                  << one({u"smear"_s, u"0.6"_s});
    QTest::newRow("value: text after the quote")
        << P::ValueLine << u"x=\"1e-2\"  ; trailing"_s << one({u"x"_s, u"1e-2"_s});
    // The value is captured with length zero. QString compares null and empty strings as equal, so
    // QString() is a fitting expectation.
    QTest::newRow("value: empty") << P::ValueLine << u"x = \"\""_s << one({u"x"_s, QString()});
    QTest::newRow("value: unquoted") << P::ValueLine << u"x = 0.5"_s << none;
    QTest::newRow("value: not closed") << P::ValueLine << u"x = \"0.5"_s << none;
    // The value cannot cross a quote, so it ends at the first closing one; whatever follows is
    // ignored because the expression has no $.
    QTest::newRow("value: the first of two strings")
        << P::ValueLine << u"x = \"a\" \"b\""_s << one({u"x"_s, u"a"_s});
    QTest::newRow("value: blanks kept")
        << P::ValueLine << u"  x = \" 0.5 \""_s << one({u"x"_s, u" 0.5 "_s});
    QTest::newRow("value: no name") << P::ValueLine << u" = \"1\""_s << none;
    QTest::newRow("value: a dash in the name") << P::ValueLine << u"a-b = \"1\""_s << none;
    // Unlike the dot, [^"] takes a line feed, so a value may run over one.
    QTest::newRow("value: a line feed in the value")
        << P::ValueLine << u"x = \"a\nb\""_s << one({u"x"_s, u"a\nb"_s});

    // ^\s*parameters\s*=\s*"([^"]*)"
    QTest::newRow("parameters: plain")
        << P::ParametersLine << u"parameters = \"a;b;;c;\""_s << one({u"a;b;;c;"_s});
    QTest::newRow("parameters: no spaces")
        << P::ParametersLine << u"  parameters=\"x\""_s << one({u"x"_s});
    QTest::newRow("parameters: another case")
        << P::ParametersLine << u"Parameters = \"a\""_s << none;
    QTest::newRow("parameters: unquoted") << P::ParametersLine << u"parameters = a"_s << none;
    QTest::newRow("parameters: longer key")
        << P::ParametersLine << u"parametersX = \"a\""_s << none;

    // ^\s*(\w+)\s*=
    QTest::newRow("assignment: plain")
        << P::Assignment << u"name = value"_s << one({u"name"_s, u"name ="_s});
    QTest::newRow("assignment: tight") << P::Assignment << u" x="_s << one({u"x"_s, u" x="_s});
    QTest::newRow("assignment: no name") << P::Assignment << u"= 1"_s << none;
    QTest::newRow("assignment: two words") << P::Assignment << u"x y = 1"_s << none;

    // ^\.[A-Z_]+$
    QTest::newRow("special: PHONY") << P::SpecialTarget << u".PHONY"_s << found;
    QTest::newRow("special: underscore") << P::SpecialTarget << u"._"_s << found;
    QTest::newRow("special: a dot alone") << P::SpecialTarget << u"."_s << none;
    QTest::newRow("special: lower case") << P::SpecialTarget << u".phony"_s << none;
    QTest::newRow("special: not at the start") << P::SpecialTarget << u"x.PHONY"_s << none;
    // One final line feed is allowed by $, although the class [A-Z_] does not take it. A second
    // line feed or a carriage return is not allowed.
    QTest::newRow("special: a final line feed") << P::SpecialTarget << u".PHONY\n"_s << found;
    QTest::newRow("special: two line feeds") << P::SpecialTarget << u".PHONY\n\n"_s << none;
    QTest::newRow("special: a final carriage return") << P::SpecialTarget << u".PHONY\r"_s << none;
    QTest::newRow("special: a blank inside") << P::SpecialTarget << u".PHO NY"_s << none;
    // U+00C9 is an upper-case letter but lies outside A-Z, so a test with QChar::isUpper() would
    // give a different answer.
    QTest::newRow("special: a Latin-1 letter") << P::SpecialTarget << u".A\u00C9"_s << none;
}

void TestLinePatterns::sameAsTheRegularExpression() {
    QFETCH(LinePattern, pattern);
    QFETCH(QString, line);
    QFETCH(QList<QStringList>, expected);

    const Found byLibrary = reference::byLibrary(pattern, line);
    // Checks the table against the regular expression first, so a wrong expectation fails here and
    // not as a difference between the matchers.
    QCOMPARE(texts(pattern, line, byLibrary), expected);
    // Compares raw offsets, not texts, so a match of equal text at another place in the line also
    // fails.
    QCOMPARE(reference::byGenerator(pattern, line), byLibrary);
}

// The search for an ASCII character looks at the bytes of the code units: a code unit that only
// holds the character's byte in one of its bytes is no match.
void TestLinePatterns::indexOfAscii_data() {
    // The types must agree with those in QFETCH and with the streamed values, hence plain int
    // literals for from and qsizetype casts for at.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<qsizetype>("at");

    QTest::newRow("at the start") << u"pc.x"_s << 0 << qsizetype(0);
    QTest::newRow("later") << u"xyz p"_s << 0 << qsizetype(4);
    // The result counts from the start of the text, not from the starting index: searching "p p"
    // from 1 gives 2.
    QTest::newRow("from beyond the first") << u"p p"_s << 1 << qsizetype(2);
    // A starting index equal to the length is valid input and finds nothing.
    QTest::newRow("from the end") << u"p"_s << 1 << qsizetype(-1);
    QTest::newRow("none") << u"abc"_s << 0 << qsizetype(-1);
    QTest::newRow("empty") << QString() << 0 << qsizetype(-1);
    // 'p' is 0x70. U+0170 has that value in its low byte and 0x01 in its high byte, so the match
    // is the next unit, at 1.
    QTest::newRow("a unit whose low byte it is") << u"\u0170p"_s << 0 << qsizetype(1);
    // U+7000 holds 0x70 in its high byte and U+7070 in both, but neither unit equals 0x0070. A
    // byte search must check both the alignment of a hit and the other byte of its unit.
    QTest::newRow("a unit whose high byte it is") << u"\u7000\u7070p"_s << 0 << qsizetype(2);
    QTest::newRow("only in other units") << u"\u7070\u0170"_s << 0 << qsizetype(-1);
}

void TestLinePatterns::indexOfAscii() {
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(qsizetype, at);
    QCOMPARE(loomcast::indexOfAscii(text, 'p', from), at);
}

// Runs the tests under a QCoreApplication, without a GUI. The moc output is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestLinePatterns)
#include "tst_linepatterns.moc"
