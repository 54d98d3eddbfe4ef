#pragma once

// The regular expressions that the generator's line patterns (LinePatterns.h) are, character for
// character, as the reference of the tests and the fuzzers: what a pattern finds in a line by
// the pattern library (QRegularExpression, compiled without options), and by the generator's
// plain code, in the same terms, so that the two compare.

#include "LinePatterns.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <iterator>

namespace reference {

enum class LinePattern {
    InputDirective,
    ParamDirective,
    DirectiveShape,
    TrailedParam,
    ParamsIndex,
    FrameToken,
    HdrToken,
    ValueLine,
    ParametersLine,
    Assignment,
    SpecialTarget,
};

// Every pattern, in the order of the enumeration.
inline constexpr LinePattern kLinePatterns[] = {
    LinePattern::InputDirective, LinePattern::ParamDirective, LinePattern::DirectiveShape,
    LinePattern::TrailedParam,   LinePattern::ParamsIndex,    LinePattern::FrameToken,
    LinePattern::HdrToken,       LinePattern::ValueLine,      LinePattern::ParametersLine,
    LinePattern::Assignment,     LinePattern::SpecialTarget,
};
static_assert(std::size(kLinePatterns) == std::size_t(LinePattern::SpecialTarget) + 1);

inline QString patternText(LinePattern pattern) {
    switch (pattern) {
    case LinePattern::InputDirective:
        return QStringLiteral(R"(^\s*//!\s*input\s+(\w+)\s*$)");
    case LinePattern::ParamDirective:
        return QStringLiteral(R"(^\s*//!\s*param\s+(\w+)\s*$)");
    case LinePattern::DirectiveShape:
        return QStringLiteral(R"(^\s*//!\s*(\w+)\s+(\w+)\s*$)");
    case LinePattern::TrailedParam:
        return QStringLiteral(R"(^\s*//!\s*param\s+(\w++)\s*+(\S.*)$)");
    case LinePattern::ParamsIndex:
        return QStringLiteral(R"(\bpc\s*\.\s*params\s*\[\s*(\d+)\s*\])");
    case LinePattern::FrameToken:
        return QStringLiteral(R"(\bpc\s*\.\s*(frameCount|frameDirection)\b)");
    case LinePattern::HdrToken:
        return QStringLiteral(R"(\bpc\s*\.\s*hdrOutputActive\b)");
    case LinePattern::ValueLine:
        return QStringLiteral(R"re(^\s*(\w+)\s*=\s*"([^"]*)")re");
    case LinePattern::ParametersLine:
        return QStringLiteral(R"re(^\s*parameters\s*=\s*"([^"]*)")re");
    case LinePattern::Assignment:
        return QStringLiteral(R"re(^\s*(\w+)\s*=)re");
    case LinePattern::SpecialTarget:
        return QStringLiteral(R"(^\.[A-Z_]+$)");
    }
    return {};
}

// What a pattern finds in a line, in the terms the generator uses it in: one entry per match (a
// single match, or every match of a global search for ParamsIndex), each the positions that the
// generator reads of it: the start and end of each capture it takes, and for ParamsIndex and
// Assignment where the whole match starts or ends. FrameToken, HdrToken and SpecialTarget are
// only found or not: one empty entry or none.
using Found = QList<QList<qsizetype>>;

// The pattern library finds nothing in invalid UTF-16, so a line with an unpaired surrogate is
// searched with each one replaced by U+FFFD, one code unit for one: the positions stay.
inline Found byLibrary(LinePattern pattern, QStringView line) {
    // Each compiled once per process, as the generator compiled them.
    static const QList<QRegularExpression> kCompiled = [] {
        QList<QRegularExpression> compiled;
        for (const LinePattern each : kLinePatterns)
            compiled.append(QRegularExpression(patternText(each)));
        return compiled;
    }();
    const QString subject = loomcast::withUnpairedSurrogatesReplaced(line);
    const QRegularExpression& expression = kCompiled[qsizetype(pattern)];
    Found found;
    if (pattern == LinePattern::ParamsIndex) {
        QRegularExpressionMatchIterator matches = expression.globalMatch(subject);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            found.append({match.capturedStart(0), match.capturedEnd(0), match.capturedStart(1),
                          match.capturedEnd(1)});
        }
        return found;
    }
    const QRegularExpressionMatch match = expression.match(subject);
    if (!match.hasMatch())
        return found;
    switch (pattern) {
    case LinePattern::InputDirective:
    case LinePattern::ParamDirective:
    case LinePattern::ParametersLine:
        found.append({match.capturedStart(1), match.capturedEnd(1)});
        break;
    case LinePattern::DirectiveShape:
    case LinePattern::TrailedParam:
    case LinePattern::ValueLine:
        found.append({match.capturedStart(1), match.capturedEnd(1), match.capturedStart(2),
                      match.capturedEnd(2)});
        break;
    case LinePattern::Assignment:
        found.append({match.capturedStart(1), match.capturedEnd(1), match.capturedEnd(0)});
        break;
    default:
        found.append(QList<qsizetype>());
        break;
    }
    return found;
}

// The same by the generator's plain code. SpecialTarget takes the line's characters as bytes
// (lines of Latin-1 characters only).
inline Found byGenerator(LinePattern pattern, QStringView line) {
    using namespace loomcast;
    const auto span = [](const Span& s) { return QList<qsizetype>{s.start, s.end()}; };
    const auto flag = [](bool found) { return found ? Found{QList<qsizetype>()} : Found(); };
    Found found;
    switch (pattern) {
    case LinePattern::InputDirective:
    case LinePattern::ParamDirective: {
        const std::optional<Span> name = pattern == LinePattern::InputDirective
                                             ? matchInputDirective(line)
                                             : matchParamDirective(line);
        if (name)
            found.append(span(*name));
        return found;
    }
    case LinePattern::DirectiveShape:
        if (const std::optional<DirectiveShape> shape = matchDirectiveShape(line))
            found.append(span(shape->word) + span(shape->name));
        return found;
    case LinePattern::TrailedParam:
        if (const std::optional<TrailedParamLine> trailed = matchTrailedParam(line))
            found.append(span(trailed->id) + span(trailed->rest));
        return found;
    case LinePattern::ParamsIndex:
        for (std::optional<ParamsIndex> match = findParamsIndex(line); match;
             match = findParamsIndex(line, match->end))
            found.append(QList<qsizetype>{match->start, match->end} + span(match->digits));
        return found;
    case LinePattern::FrameToken:
        return flag(containsFrameToken(line));
    case LinePattern::HdrToken:
        return flag(containsHdrToken(line));
    case LinePattern::ValueLine:
        if (const std::optional<ValueLine> value = matchValueLine(line))
            found.append(span(value->name) + span(value->value));
        return found;
    case LinePattern::ParametersLine:
        if (const std::optional<Span> list = matchParametersLine(line))
            found.append(span(*list));
        return found;
    case LinePattern::Assignment:
        if (const std::optional<Assignment> assignment = matchAssignment(line))
            found.append(span(assignment->name) + QList<qsizetype>{assignment->end});
        return found;
    case LinePattern::SpecialTarget:
        return flag(matchSpecialTarget(line.toLatin1()));
    }
    return found;
}

} // namespace reference
