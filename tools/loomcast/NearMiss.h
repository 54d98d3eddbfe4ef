// Near-misses for the strict checks: how many edits apart two words are, and which word of a
// list a misspelling most likely meant, for a "did you mean '...'?".

#pragma once

#include <QByteArray>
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

// The word of `candidates` that `word`, which names none of them, most likely meant, by the rule
// of the catalog's unknown keys: at most two edits away when case is ignored, and fewer edits
// than `word` has characters; or `word` is the start of it, case ignored, three characters at
// least (counted as two edits). The nearest, and of equally near ones the earliest. Empty when
// none is that near; `word` itself is never the answer.
QString nearMiss(QStringView word, const QStringList& candidates);

// The end of a line about a name that refers to nothing: "; did you mean '<near miss>'?", with
// the near miss of `word` among `candidates` in the local 8-bit encoding; empty when there is
// none, so that the line ends as it would without it.
QByteArray didYouMean(QStringView word, const QStringList& candidates);

} // namespace loomcast
