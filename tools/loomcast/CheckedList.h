// A QList made so that every allocation of it is checked.
//
// Qt 6.4 does not check the allocation of a QList made from a range, an initializer list or a
// count (nor by mid()), nor of the copy a shared list makes before it is changed (its detach, as
// a sort's begin() makes one): when memory runs out there, Qt writes through a null pointer,
// where every other allocation of Qt throws std::bad_alloc. A list filled by appending checks
// each allocation, and one that shares nothing is never copied for a change.

#pragma once

#include <QList>

#include <iterator>
#include <type_traits>

namespace loomcast {

// A list of its own holding the items of `range` in order, filled by appending.
template <typename Range>
auto checkedList(const Range& range) {
    QList<std::remove_cvref_t<decltype(*std::begin(range))>> list;
    for (const auto& item : range)
        list.append(item);
    return list;
}

} // namespace loomcast
