#include "types/VnElementOrder.h"

#include <algorithm>
#include <cmath>

namespace {

// 0 the empty real, 1 a number, 2 the error real.
int RealRank(double d) noexcept
{
    if (!std::isnan(d))
        return 1;
    return std::signbit(d) ? 2 : 0;
}

template <class Code>
void SortCodes(Code* values, uint32_t n)
{
    std::sort(values, values + n, [](Code a, Code b) { return a.code < b.code; });
}

template <class Code>
void SortCodePositions(QVector<int>& positions, const Code* values, bool ascending)
{
    if (ascending)
        std::sort(positions.begin(), positions.end(), [values](int a, int b) { return values[a].code < values[b].code; });
    else
        std::sort(positions.begin(), positions.end(), [values](int a, int b) { return values[b].code < values[a].code; });
}

// Mixed values of incompatible types are unordered by operator<, which then is no strict weak
// order; a heap sort stays inside the range whatever the comparison answers.
template <class Iterator, class Less>
void HeapSort(Iterator first, Iterator last, Less less)
{
    std::make_heap(first, last, less);
    std::sort_heap(first, last, less);
}

}  // namespace

namespace Vn::Kernel {

bool RealOrderLess(VnReal a, VnReal b) noexcept
{
    const int rankA = RealRank(a.value);
    const int rankB = RealRank(b.value);
    if (rankA != rankB)
        return rankA < rankB;
    if (rankA == 1)
        return a.value < b.value;
    return (VnReal::Bits(a.value) >> 51) < (VnReal::Bits(b.value) >> 51);
}

void SortElements(VnError* values, uint32_t n) { SortCodes(values, n); }
void SortElements(VnInteger* values, uint32_t n) { SortCodes(values, n); }
void SortElements(VnLogical* values, uint32_t n) { SortCodes(values, n); }
void SortElements(VnEnumeration* values, uint32_t n) { SortCodes(values, n); }

void SortElements(VnReal* values, uint32_t n)
{
    std::sort(values, values + n, RealOrderLess);
}

void SortElements(QString* values, uint32_t n)
{
    std::sort(values, values + n);
}

void SortElements(VnValue* values, uint32_t n)
{
    HeapSort(values, values + n, [](const VnValue& a, const VnValue& b) { return a < b; });
}

void SortPositions(QVector<int>& positions, const VnError* values, bool ascending)
{
    SortCodePositions(positions, values, ascending);
}

void SortPositions(QVector<int>& positions, const VnInteger* values, bool ascending)
{
    SortCodePositions(positions, values, ascending);
}

void SortPositions(QVector<int>& positions, const VnLogical* values, bool ascending)
{
    SortCodePositions(positions, values, ascending);
}

void SortPositions(QVector<int>& positions, const VnEnumeration* values, bool ascending)
{
    SortCodePositions(positions, values, ascending);
}

void SortPositions(QVector<int>& positions, const VnReal* values, bool ascending)
{
    if (ascending)
        std::sort(positions.begin(), positions.end(), [values](int a, int b) { return RealOrderLess(values[a], values[b]); });
    else
        std::sort(positions.begin(), positions.end(), [values](int a, int b) { return RealOrderLess(values[b], values[a]); });
}

void SortPositions(QVector<int>& positions, const QString* values, bool ascending)
{
    if (ascending)
        std::sort(positions.begin(), positions.end(), [values](int a, int b) { return values[a] < values[b]; });
    else
        std::sort(positions.begin(), positions.end(), [values](int a, int b) { return values[b] < values[a]; });
}

void SortPositions(QVector<int>& positions, const VnValue* values, bool ascending)
{
    if (ascending)
        HeapSort(positions.begin(), positions.end(), [values](int a, int b) { return values[a] < values[b]; });
    else
        HeapSort(positions.begin(), positions.end(), [values](int a, int b) { return values[b] < values[a]; });
}

}  // namespace Vn::Kernel
