#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace loomcast {

// The Make-syntax depfile in `text`: `target` depends on every one of `inputs` (what the run
// depended on, InputRun::dependencies()), sorted, each once and on a line of its own. The target
// (the header, or the name --depfile-target gives) is given as the bytes of its name, as the
// command line gives it; the inputs are written in the local encoding.
//
// Only paths that Ninja, CMake's Makefile generator and a Makefile that includes the depfile
// all read back as the same file are written: letters, digits, "+,/_.~(){}@!-[]" and every
// byte from 0x80 stand as they are, a blank and '#' get a backslash and '$' is doubled; '%'
// stands as it is in an input. Any other byte, and the forms Make gives a meaning of its own
// (a path that begins with '~', ends in ')' after a '(', or holds a '[' before a ']'), fail
// the rendering: it prints "'<path>' cannot be written in a depfile" for the first such path
// in the order of the depfile, the target first, and returns false.
bool renderDepfile(const QByteArray& target, const QStringList& inputs, QByteArray& text);

} // namespace loomcast
