// Near-misses for the strict checks: how many edits apart two words are, and which word of a
// list a misspelling most likely meant, for a "did you mean '...'?".

#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace loomcast {

// The number of edits that turn `a` into `b`: inserting, deleting or substituting one code
// unit, or swapping two neighbours (each character takes part in at most one swap). Exact:
// "a" and "A" are one edit apart.
int editDistance(QStringView a, QStringView b);

// The word of `candidates` within `maxEdits` edits of `word` and closest to it; among equally
// close ones, the closest when case is ignored, then the earliest in `candidates`. Empty when
// none is that close; `word` itself is never the answer.
QString nearestWord(QStringView word, const QStringList& candidates, int maxEdits);

// The catalog's near miss of `word` (a key, a list's name) among `candidates`: with case ignored,
// the earliest of those fewest edits away, at most two and fewer than `word` is long; a `word`
// of three or more characters that begins a longer candidate counts as two edits ("default" for
// "defaultValue"). Empty when none is that near.
QString nearMiss(QStringView word, const QStringList& candidates);

} // namespace loomcast
