#pragma once

#include "Diagnostics.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace loomcast {

// Who reads the depfile: Ninja, CMake's Makefile generator or a Makefile that includes it (any
// of them), or Ninja through the copy CMake rewrites for it (CMP0116), which writes '#' and '$'
// unescaped.
enum class DepfileReaders { Any, CMakeNinja };

// The Make-syntax depfile in `text`: `target` depends on every one of `inputs` (what the run
// depended on, InputRun::dependencies()), sorted, each once and on a line of its own, and each
// input then has an empty rule of its own (as gcc -MP writes), so that a deleted input reruns the
// rule instead of breaking a Makefile that includes the depfile. The target (the header, or the
// name --depfile-target gives) is given as the bytes of its name, as the command line gives it;
// the inputs are written in the local encoding.
//
// Only paths that every reader reads back as the same file are written: letters, digits,
// "+,/_.~(){}@!-[]" and every byte from 0x80 stand as they are, a blank and '#' get a backslash
// and '$' is doubled (both refused for CMakeNinja). Any other byte ('%' among them, which makes
// an empty rule a pattern rule), a path that ends in a blank, and the forms Make gives a meaning
// of its own (a path that begins with '~', ends in ')' after a '(', holds a '[' before a ']', or
// is a special target such as ".PHONY") fail the rendering: it returns false with the line
// "'<path>' cannot be written in a depfile" in `refusal`, for the first such path in the order of
// the depfile, the target first, for its caller to print.
bool renderDepfile(const QByteArray& target, const QStringList& inputs, QByteArray& text,
                   DepfileReaders readers, Diagnostic& refusal);

} // namespace loomcast
