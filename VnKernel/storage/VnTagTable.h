#pragma once

#include <QHash>
#include <QLatin1String>
#include <QMap>
#include <QString>

#include <cstdint>

// The two-way dictionary between the names of stored elements, attributes and list values and
// their 16-bit ids. Every name is defined in a context: element names in the global context,
// attribute names in the context of their element (or globally), list values in the context of
// their list's pseudo-element ("/Name/"). A name not defined in a context is looked up along the
// chain of bases of that context's element entry.
// Names are static Latin-1 texts of the program: the table keeps pointers, never copies.
class VnTagTable
{
public:
    static constexpr uint16_t NoId = 0xFFFF;
    static constexpr uint16_t GlobalContext = 0xFFFF;

    VnTagTable();
    VnTagTable(const VnTagTable&) = delete;
    VnTagTable& operator=(const VnTagTable&) = delete;

    // Defines name as id in context, with the context's base for names it does not define
    // (meaningful for element entries). A later entry for the same key replaces the earlier.
    // name must outlive the table.
    void Insert(uint16_t id, const char* name, uint16_t context = GlobalContext, uint16_t base = GlobalContext);

    // NoId when the global context has no element of that name.
    uint16_t ElementId(QLatin1String name) const;
    // The id of name in context or along its base chain; NoId when not found.
    uint16_t NameId(QLatin1String name, uint16_t context) const;
    // The name of id in context or along its base chain; empty when not found.
    QLatin1String NameText(uint16_t id, uint16_t context) const;

    // Names for messages: the element's or attribute's name, or the id in decimal.
    QString ElementName(uint16_t id) const;
    QString AttributeName(uint16_t elementId, uint16_t attributeId) const;

private:
    struct NameKey
    {
        QLatin1String name;
        uint16_t context;
        bool operator==(const NameKey& other) const { return context == other.context && name == other.name; }
    };
    friend uint qHash(const NameKey& key, uint seed) { return qHash(key.name, seed ^ key.context); }

    struct IdEntry
    {
        QLatin1String name;
        uint16_t base;
    };

    static uint32_t IdKey(uint16_t context, uint16_t id) { return (uint32_t(context) << 16) | id; }
    // The base of element e's global entry; false when e has no such entry.
    bool BaseOf(uint16_t element, uint16_t& base) const;

    QHash<NameKey, uint16_t> mNameIndex;
    QMap<uint32_t, IdEntry> mIdIndex;
};
