#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace loomcast {

// The stream decodes UTF-8 unless the file starts with a UTF-8, UTF-16 or UTF-32 byte-order
// mark, which selects that encoding and is not part of the first line. In text mode the stream
// drops every carriage return, also one that is not followed by a line feed. Invalid UTF-8
// decodes to replacement characters; an incomplete sequence at the very end of the file is
// dropped. Opening fails for a missing file, a directory or a socket.
void forEachTextLine(const QString& path, const std::function<bool(const QString& line)>& visit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    stream.setAutoDetectUnicode(true);
    QString line;
    while (stream.readLineInto(&line)) {
        if (!visit(line))
            return;
    }
}

bool pathExists(const QString& path) {
    return QFileInfo::exists(path);
}

} // namespace loomcast
