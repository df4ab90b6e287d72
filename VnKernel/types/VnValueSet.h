#pragma once

#include "types/VnType.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstdint>

class VnNamedObject;

// The storable form of the members of a subset type: plain member values of one kind, without
// superset, partition or unit. Members of a list are kept as the object ids of their element
// objects. The byte form is part of model files: big-endian kind, count and members.
//
// A record embedded in its holder; at most the vector of kind holds members.
class VnValueSet
{
public:
    // The holder's model objects by object id; an id without an object holds null.
    using ObjectTable = QVector<VnNamedObject*>;
    // kind when no set is held.
    static constexpr int32_t NoSet = 7;

    explicit VnValueSet(const ObjectTable* objectTable = nullptr) : objectTable(objectTable) {}

    // Member i is element i of the type. A kind other than error, integer, real, text,
    // logical or list raises (kind then holds it).
    void Put(const VnType& type);
    // Raises for kind 1, 7 and codes outside 0 to 6: holders write nothing for NoSet.
    QByteArray ToBytes() const;
    // Reads the form ToBytes writes. An unknown kind raises VnSystemException (kind then holds
    // it); a count that is negative or larger than the remaining bytes can hold raises
    // VnUserException and leaves no set.
    void FromBytes(const QByteArray& bytes);
    // A new fixpoint subset over the superset, of the superset's element kind, trimmed to what
    // the superset holds. List members resolve through the object table to the positions of
    // their element objects in the superset's list; ids that no longer do are dropped.
    // Members are put in ascending order first. A mixed or unknown superset kind raises.
    VnPtr<VnType> Get(const VnType& superset) const;

    const ObjectTable* objectTable;
    int32_t kind = NoSet;
    QVector<uint32_t> listMembers;
    QVector<VnError> errorMembers;
    QVector<VnLogical> logicalMembers;
    QVector<VnInteger> integerMembers;
    QVector<VnReal> realMembers;
    QVector<QString> textMembers;

private:
    void Clear();
    QVector<VnEnumeration> ListMembersIn(const VnType& superset) const;
};
