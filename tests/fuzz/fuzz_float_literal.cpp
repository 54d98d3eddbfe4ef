// Fuzzes floatLiteral with every 32-bit pattern: the first four input bytes are the value.
//
// A finite value must give a C++ floating literal (digits with a point or an exponent, then
// "f", after an optional minus) of at most nine significant digits that reads back, in the
// C locale, as the same 32-bit value bit for bit. The one exception is -0.0: the core
// library's number formatting drops the sign of zero, so it prints as 0.0f, which compares
// equal. Infinities and NaNs have no literal; they are spelled as the compiler built-ins
// that stand for them, as constant expressions.

#include "FuzzSupport.h"
#include "ManifestWriter.h"

#include <QRegularExpression>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(float))
        return 0;
    float value;
    std::memcpy(&value, data, sizeof value);
    const QString text = loomcast::floatLiteral(value);

    if (std::isnan(value)) {
        fuzz::require(text == QLatin1StringView("__builtin_nanf(\"0\")"), "NaN spelling", text);
        return 0;
    }
    if (std::isinf(value)) {
        fuzz::require(text == (value < 0 ? QLatin1StringView("-__builtin_huge_valf()")
                                         : QLatin1StringView("__builtin_huge_valf()")),
                      "infinity spelling", text);
        return 0;
    }

    static const QRegularExpression kFloatLiteral(
        QStringLiteral(R"(^-?(?:(?:\d+\.\d*|\.\d+)(?:[eE][+-]?\d+)?|\d+[eE][+-]?\d+)f$)"));
    fuzz::require(kFloatLiteral.match(text).hasMatch(), "not a float literal", text);

    // Significant digits: those of the mantissa without leading and trailing zeros.
    QString mantissa = text.left(text.indexOf(QRegularExpression(QStringLiteral("[eEf]"))));
    mantissa.remove(u'-').remove(u'.');
    while (mantissa.startsWith(u'0'))
        mantissa.remove(0, 1);
    while (mantissa.endsWith(u'0'))
        mantissa.chop(1);
    fuzz::require(mantissa.size() <= 9, "more than nine significant digits", text);

    const QByteArray number = text.chopped(1).toLatin1();
    char* end = nullptr;
    const float back = std::strtof(number.constData(), &end);
    fuzz::require(end == number.constData() + number.size(), "strtof stops early", text);
    if (value == 0.0f && std::signbit(value)) {
        fuzz::require(back == 0.0f, "-0.0 does not read back as a zero", text);
        return 0;
    }
    fuzz::require(std::bit_cast<std::uint32_t>(back) == std::bit_cast<std::uint32_t>(value),
                  "does not read back as the same value", text);
    return 0;
}
