// Fuzzes the two .glslp readers on one preset text.
//
// The readers' regular expressions (QRegularExpression, the reference of
// LinePatternReference.h) give the expected parameter list exactly. For the value map they give
// the candidate names, and the expected value wherever a name's last candidate line holds a
// plain decimal (up to six digits on each side of the point), which every float conversion reads
// alike.

#include "FuzzSupport.h"
#include "InputRun.h"
#include "LinePatternReference.h"
#include "ParameterMetadata.h"
#include "Standalone.h"

#include <QMap>
#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

struct ValueLine {
    QString name;
    QString value;
};

// What the pattern library captures of a «name = "value"» line, or of a «parameters = "..."»
// line as its name and list.
std::optional<ValueLine> valueLine(const QString& line, reference::LinePattern pattern) {
    const reference::Found found = reference::byLibrary(pattern, line);
    if (found.isEmpty())
        return std::nullopt;
    const QString subject = loomcast::withUnpairedSurrogatesReplaced(line);
    const QList<qsizetype>& at = found[0];
    if (pattern == reference::LinePattern::ParametersLine)
        return ValueLine{QStringLiteral("parameters"), subject.sliced(at[0], at[1] - at[0])};
    return ValueLine{subject.sliced(at[0], at[1] - at[0]), subject.sliced(at[2], at[3] - at[2])};
}

// An optional "-", one to six digits, optionally "." and one to six digits, with spaces
// around; nullopt for any other text.
std::optional<float> plainDecimal(const QString& text) {
    const QString number = text.trimmed();
    if (number.size() != text.size() - text.count(u' '))
        return std::nullopt; // other white space than spaces around the number
    qsizetype p = number.startsWith(u'-') ? 1 : 0;
    const auto digits = [&number, &p] {
        const qsizetype start = p;
        while (p < number.size() && fuzz::isDigit(number[p]))
            ++p;
        return p - start;
    };
    const qsizetype whole = digits();
    if (whole < 1 || whole > 6)
        return std::nullopt;
    if (p < number.size() && number[p] == u'.') {
        ++p;
        const qsizetype fraction = digits();
        if (fraction < 1 || fraction > 6)
            return std::nullopt;
    }
    if (p != number.size())
        return std::nullopt;
    return std::strtof(number.toLatin1().constData(), nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::writeScratch(QStringLiteral("preset.glslp"), data, size);

    const QStringList raw = fuzz::readLines(path);

    // Per candidate name, the value its last candidate line is known to give, or nullopt
    // when that line's text is not a plain decimal (it may convert or not).
    QMap<QString, std::optional<float>> candidates;
    std::optional<QStringList> parameters;
    for (const QString& line : raw) {
        if (const std::optional<ValueLine> entry =
                valueLine(line, reference::LinePattern::ValueLine))
            candidates.insert(entry->name, plainDecimal(entry->value));
        if (const std::optional<ValueLine> list =
                valueLine(line, reference::LinePattern::ParametersLine);
            list && !parameters)
            parameters = list->value.split(u';', Qt::SkipEmptyParts);
    }

    const QMap<QString, float> values = loomcast::presetValueOverrides(path);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        fuzz::require(std::isfinite(it.value()), "a stored value is not finite", it.key());
        fuzz::require(candidates.contains(it.key()), "a stored name has no value line", it.key());
    }
    for (auto it = candidates.cbegin(); it != candidates.cend(); ++it) {
        if (!it.value())
            continue;
        fuzz::require(values.contains(it.key()) && values.value(it.key()) == *it.value(),
                      "the last plain decimal of a name is not its value", it.key());
    }

    const QStringList list = loomcast::presetDeclaredParameterList(path);
    for (const QString& item : list)
        fuzz::require(!item.isEmpty() && !item.contains(u';'), "bad parameter item", item);
    fuzz::require(list == parameters.value_or(QStringList()), "parameter list differs",
                  list.join(u'|'));
    return 0;
}
