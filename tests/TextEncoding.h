#pragma once

// Encoders for the texts the tests write in UTF-16 and UTF-32, with or without a byte-order
// mark. Code units are taken as they are: a lone surrogate in `text` is written unchanged.

#include <QByteArray>
#include <QList>
#include <QString>

// `text` in code units of `unitBytes` bytes (2: UTF-16, 4: UTF-32).
inline QByteArray encodeWide(const QString& text, int unitBytes, bool bigEndian, bool bom) {
    QList<uint> units;
    if (bom)
        units << 0xFEFFu;
    if (unitBytes == 2) {
        for (const QChar c : text)
            units << c.unicode();
    } else {
        units << text.toUcs4();
    }
    QByteArray bytes;
    for (const uint unit : units) {
        for (int i = 0; i < unitBytes; ++i) {
            const int shift = 8 * (bigEndian ? unitBytes - 1 - i : i);
            bytes += char((unit >> shift) & 0xFF);
        }
    }
    return bytes;
}

inline QByteArray utf16le(const QString& text) {
    return encodeWide(text, 2, false, true);
}
inline QByteArray utf16be(const QString& text) {
    return encodeWide(text, 2, true, true);
}
inline QByteArray utf32le(const QString& text) {
    return encodeWide(text, 4, false, true);
}
inline QByteArray utf32be(const QString& text) {
    return encodeWide(text, 4, true, true);
}
