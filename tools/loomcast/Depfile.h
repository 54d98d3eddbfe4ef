#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace loomcast {

// A Make-syntax depfile, for the build system: `target` depends on every one of `inputs` (what
// the run depended on, InputRun::dependencies()), sorted and each once, each on a line of its
// own. Blanks and '#' are escaped with a backslash, '$' is doubled. The target is given as the
// bytes of its name, as the command line gives it, or as a string in the local encoding.
QByteArray renderDepfile(const QByteArray& target, const QStringList& inputs);
QByteArray renderDepfile(const QString& target, const QStringList& inputs);

} // namespace loomcast
