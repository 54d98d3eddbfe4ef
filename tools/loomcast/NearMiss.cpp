// The edit distance of the near-miss suggestions: Damerau-Levenshtein in its restricted form
// (optimal string alignment), over UTF-16 code units, in three rows of the usual table; and the
// two rules that pick a suggestion by it, and the end of a line that names the suggestion.

#include "NearMiss.h"

#include <QVarLengthArray>

#include <algorithm>

namespace loomcast {

int editDistance(QStringView a, QStringView b) {
    const qsizetype n = b.size();
    // Rows i - 2, i - 1 and i of the table, each n + 1 long: the distance of a's first i units
    // to b's first j. The three rows take turns.
    QVarLengthArray<int, 64> table(3 * (n + 1));
    int* before = table.data();
    int* previous = before + (n + 1);
    int* current = previous + (n + 1);
    for (qsizetype j = 0; j <= n; ++j)
        previous[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= n; ++j) {
            const int substitution = a[i - 1] == b[j - 1] ? 0 : 1;
            int best =
                std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + substitution});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                best = std::min(best, before[j - 2] + 1);
            current[j] = best;
        }
        int* const oldest = before;
        before = previous;
        previous = current;
        current = oldest;
    }
    return previous[n];
}

QString nearestWord(QStringView word, const QStringList& candidates, int maxEdits) {
    QString nearest;
    int nearestDistance = maxEdits + 1;
    int nearestFolded = 0;
    const QString folded = word.toString().toCaseFolded();
    for (const QString& candidate : candidates) {
        // Words whose lengths differ by more than the limit are further apart than it.
        if (candidate == word || qAbs(candidate.size() - word.size()) > maxEdits)
            continue;
        const int distance = editDistance(word, candidate);
        if (distance > nearestDistance)
            continue;
        // Of equally close words, the one closest when case is ignored: "b" means "B", not "a".
        const int foldedDistance = editDistance(folded, candidate.toCaseFolded());
        if (distance < nearestDistance || foldedDistance < nearestFolded) {
            nearest = candidate;
            nearestDistance = distance;
            nearestFolded = foldedDistance;
        }
    }
    return nearest;
}

QString nearMiss(QStringView word, const QStringList& candidates) {
    const QString folded = word.toString().toCaseFolded();
    QString nearest;
    int nearestDistance = 3;
    for (const QString& candidate : candidates) {
        if (candidate == word)
            continue;
        const QString other = candidate.toCaseFolded();
        const bool start = folded.size() >= 3 && folded.size() < other.size() &&
                           QStringView(other).first(folded.size()) == folded;
        const int distance = start ? 2 : editDistance(folded, other);
        if (distance < nearestDistance && distance < word.size()) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

QByteArray didYouMean(QStringView word, const QStringList& candidates) {
    const QString meant = nearMiss(word, candidates);
    return meant.isEmpty() ? QByteArray() : "; did you mean '" + meant.toLocal8Bit() + "'?";
}

} // namespace loomcast
