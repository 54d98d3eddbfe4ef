#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace loomcast {

void forEachTextLine(const QString& path, const std::function<bool(const QString& line)>& visit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    QString line;
    while (stream.readLineInto(&line)) {
        if (!visit(line))
            return;
    }
}

bool pathExists(const QString& path) { return QFileInfo::exists(path); }

} // namespace loomcast
