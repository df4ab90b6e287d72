#include "types/VnValueSet.h"

#include "base/VnException.h"
#include "types/VnListType.h"
#include "types/VnNamedElement.h"
#include "types/VnSubsetType.h"

#include "VnNamedObject.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QHash>

#include <algorithm>
#include <limits>

namespace {

using Vn::Kernel::RaiseInvalidCase;

// Stored for a position without an element object: an id no table resolves.
constexpr uint32_t kNoObject = std::numeric_limits<uint32_t>::max();

// The bytes one member takes at least in the stored form; 0 for a kind without members.
int MemberWidth(int32_t kind)
{
    switch (kind) {
    case VnType::RealKind: return 8;
    case VnType::ErrorKind:
    case VnType::IntegerKind:
    case VnType::TextKind:  // the length word
    case VnType::LogicalKind:
    case VnType::ListKind: return 4;
    default: return 0;
    }
}

template <class T, class Read>
QVector<T> ReadMembers(QDataStream& stream, int32_t count, Read read)
{
    QVector<T> members(count);
    for (T& member : members)
        member = read(stream);
    return members;
}

// The members as a subset holds them: ascending and distinct. Shared as they are when they
// already are (a list reordered since they were stored, or a damaged file, can break that).
template <class T>
QVector<T> Ascending(QVector<T> members)
{
    using Subset = VnSubsetType<T>;
    if (std::adjacent_find(members.cbegin(), members.cend(), [](const T& a, const T& b) { return !Subset::MemberLess(a, b); })
        == members.cend())
        return members;
    std::sort(members.begin(), members.end(), &Subset::MemberLess);
    members.erase(std::unique(members.begin(), members.end(),
                              [](const T& a, const T& b) { return !Subset::MemberLess(a, b) && !Subset::MemberLess(b, a); }),
                  members.end());
    return members;
}

template <class T>
VnPtr<VnType> Fixpoints(const VnType& superset, const QVector<T>& members)
{
    return new VnSubsetType<T>(&superset, Ascending(members), VnType::Fixpoints, nullptr);
}

}  // namespace

void VnValueSet::Clear()
{
    kind = NoSet;
    listMembers.clear();
    errorMembers.clear();
    logicalMembers.clear();
    integerMembers.clear();
    realMembers.clear();
    textMembers.clear();
}

void VnValueSet::Put(const VnType& type)
{
    Clear();
    const int count = std::max(type.Cardinality(), 0);
    kind = type.Kind();
    switch (kind) {
    case VnType::ErrorKind:
        for (int i = 0; i < count; ++i)
            errorMembers.append(type.ErrorAt(i));
        break;
    case VnType::IntegerKind:
        for (int i = 0; i < count; ++i)
            integerMembers.append(type.IntegerAt(i));
        break;
    case VnType::RealKind:
        for (int i = 0; i < count; ++i)
            realMembers.append(type.RealAt(i));
        break;
    case VnType::TextKind:
        for (int i = 0; i < count; ++i)
            textMembers.append(type.StringAt(i));
        break;
    case VnType::LogicalKind:
        for (int i = 0; i < count; ++i)
            logicalMembers.append(type.LogicalAt(i));
        break;
    case VnType::ListKind:
        for (int i = 0; i < count; ++i) {
            const VnNamedElement* element = type.ElementPtrAt(i);
            listMembers.append(element ? static_cast<uint32_t>(element->ObjectId()) : kNoObject);
        }
        break;
    default: RaiseInvalidCase(__LINE__, VnSubsetTypeSourceFile, "VnValueSet::Put");
    }
}

QByteArray VnValueSet::ToBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    const auto write = [&](const auto& members) {
        stream << kind << static_cast<int32_t>(members.size());
        for (const auto& member : members)
            stream << member;
    };
    switch (kind) {
    case VnType::ErrorKind:
        stream << kind << static_cast<int32_t>(errorMembers.size());
        for (const VnError member : errorMembers)
            stream << member.code;
        break;
    case VnType::IntegerKind:
        stream << kind << static_cast<int32_t>(integerMembers.size());
        for (const VnInteger member : integerMembers)
            stream << member.code;
        break;
    case VnType::RealKind:
        stream << kind << static_cast<int32_t>(realMembers.size());
        for (const VnReal member : realMembers)
            stream << member.value;
        break;
    case VnType::TextKind: write(textMembers); break;
    case VnType::LogicalKind:
        stream << kind << static_cast<int32_t>(logicalMembers.size());
        for (const VnLogical member : logicalMembers)
            stream << member.code;
        break;
    case VnType::ListKind: write(listMembers); break;
    default: RaiseInvalidCase(__LINE__, VnSubsetTypeSourceFile, "VnValueSet::ToBytes");
    }
    buffer.close();
    return bytes;
}

void VnValueSet::FromBytes(const QByteArray& bytes)
{
    Clear();
    QDataStream stream(bytes);
    stream >> kind;
    int32_t count = 0;
    stream >> count;
    const int width = MemberWidth(kind);
    if (width == 0)
        RaiseInvalidCase(__LINE__, VnSubsetTypeSourceFile, "VnValueSet::FromBytes");
    // The count comes from a file: it must fit the bytes that follow it.
    const qint64 remaining = bytes.size() - stream.device()->pos();
    if (count < 0 || count > remaining / width) {
        Clear();
        throw VnUserException(QCoreApplication::translate("VnValueSet", "The stored value set is damaged: it claims %1 "
                                                                        "members where %2 bytes remain.")
                                  .arg(count)
                                  .arg(remaining));
    }
    const auto readCode = [](QDataStream& s) {
        int32_t code = 0;
        s >> code;
        return code;
    };
    switch (kind) {
    case VnType::ErrorKind: errorMembers = ReadMembers<VnError>(stream, count, readCode); break;
    case VnType::IntegerKind: integerMembers = ReadMembers<VnInteger>(stream, count, readCode); break;
    case VnType::LogicalKind: logicalMembers = ReadMembers<VnLogical>(stream, count, readCode); break;
    case VnType::RealKind:
        realMembers = ReadMembers<VnReal>(stream, count, [](QDataStream& s) {
            double value = 0.0;
            s >> value;
            return VnReal(value);
        });
        break;
    case VnType::TextKind:
        textMembers = ReadMembers<QString>(stream, count, [](QDataStream& s) {
            QString text;
            s >> text;
            return text;
        });
        break;
    case VnType::ListKind:
        listMembers = ReadMembers<uint32_t>(stream, count, [](QDataStream& s) {
            uint32_t id = 0;
            s >> id;
            return id;
        });
        break;
    default: RaiseInvalidCase(__LINE__, VnSubsetTypeSourceFile, "VnValueSet::FromBytes");
    }
}

QVector<VnEnumeration> VnValueSet::ListMembersIn(const VnType& superset) const
{
    QVector<VnEnumeration> members;
    if (!objectTable || listMembers.isEmpty())
        return members;
    const VnPtr<VnType> basic = superset.BaseType();
    const VnListType* list = basic ? basic->CastToList() : nullptr;
    if (!list)
        return members;
    // Where each element object stands in the list now.
    QHash<const VnNamedObject*, int> positions;
    const QVector<VnNamedObject*>& elements = list->ElementObjects();
    for (int i = 0; i < elements.size(); ++i) {
        if (elements[i])
            positions.insert(elements[i], i);
    }
    members.reserve(listMembers.size());
    for (const uint32_t id : listMembers) {
        if (id >= static_cast<uint32_t>(objectTable->size()))
            continue;
        const auto found = positions.constFind(objectTable->at(static_cast<int>(id)));
        if (found != positions.cend())
            members.append(VnEnumeration(found.value()));
    }
    return members;
}

VnPtr<VnType> VnValueSet::Get(const VnType& superset) const
{
    VnPtr<VnType> subset;
    switch (superset.Kind()) {
    case VnType::ErrorKind: subset = Fixpoints(superset, errorMembers); break;
    case VnType::IntegerKind: subset = Fixpoints(superset, integerMembers); break;
    case VnType::RealKind: subset = Fixpoints(superset, realMembers); break;
    case VnType::TextKind: subset = Fixpoints(superset, textMembers); break;
    case VnType::LogicalKind: subset = Fixpoints(superset, logicalMembers); break;
    case VnType::ListKind: subset = Fixpoints(superset, ListMembersIn(superset)); break;
    default: RaiseInvalidCase(__LINE__, VnSubsetTypeSourceFile, "VnValueSet::Get");
    }
    // Members the superset no longer holds are dropped.
    return *subset & superset;
}
