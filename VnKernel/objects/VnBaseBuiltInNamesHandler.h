#pragma once

#include "objects/VnNameForms.h"
#include "objects/VnSymbolTable.h"

#include <cstdint>

class QXmlStreamReader;
class VnLocaleInfo;

// Reads a built-in names file: a "translation" element whose "name" elements each carry an
// id (a category prefix of VnSymbolTable::BuiltInNamesCategories, "_" and a built-in number)
// and the forms "si", "shsi", "pl" and "shpl". Each element is handed to ApplyNames as a kind
// code, a number and the forms in the handler's locale; an unknown prefix gives kind 14 and
// an unreadable number -1.
class VnSymbolTable::BaseBuiltInNamesHandler
{
public:
    // The kind code of an element whose prefix names no category.
    static constexpr int UnknownKind = 14;

    explicit BaseBuiltInNamesHandler(const VnLocaleInfo* locale) : mLocale(locale) {}
    BaseBuiltInNamesHandler(const BaseBuiltInNamesHandler&) = delete;
    BaseBuiltInNamesHandler& operator=(const BaseBuiltInNamesHandler&) = delete;
    virtual ~BaseBuiltInNamesHandler() = default;

    const VnLocaleInfo* Locale() const { return mLocale; }
    // Reads the whole text; a text that is not well-formed raises VnUserException with the
    // reader's error string.
    void Read(QXmlStreamReader& reader);

protected:
    // One name element; nothing in the base.
    virtual void ApplyNames(int kind, int32_t number, const VnNameForms& names);

private:
    const VnLocaleInfo* mLocale;
};
