#pragma once

#include "VnNamedObject.h"
#include "objects/VnNameEntry.h"
#include "objects/VnNameForms.h"
#include "undo/VnCommand.h"

#include <QString>

#include <array>
#include <cstdint>

class VnModel;

// The locale field of a name command: a locale, or in a recorded command the locale's
// language code (its first four UTF-16 units, low 8 bits each, zero-filled), which replay
// turns back into one of the model's locales.
class VnCommandLocale
{
public:
    explicit VnCommandLocale(const VnLocaleInfo* locale = nullptr) : mLocale(locale) {}
    static VnCommandLocale Coded(const VnLocaleInfo* locale);

    bool IsCoded() const { return mCoded; }
    const VnLocaleInfo* Locale() const { return mLocale; }
    QString CodeText() const;
    // Replaces a code by the locale of that language in the model's locale collection (the
    // collection's default locale when none has it); an empty code is the neutral locale.
    void Resolve(const VnModel* model);

private:
    const VnLocaleInfo* mLocale = nullptr;
    std::array<uint8_t, 8> mCode{};
    bool mCoded = false;
};

class VnNamedObject::SetNameCommand : public VnCommand
{
public:
    SetNameCommand(VnNamedObject* object, const VnNameEntry& name, int mode);
    void Do(VnUndoManager& manager) override;

private:
    SetNameCommand(VnNamedObject* object, VnCommandLocale locale, const QString& text, int form, int mode);

    VnNamedObject* mObject;
    VnCommandLocale mLocale;
    QString mText;
    int mForm;
    int32_t mMode;
};

class VnNamedObject::SetNameListCommand : public VnCommand
{
public:
    SetNameListCommand(VnNamedObject* object, const VnNameList& names, int mode);
    void Do(VnUndoManager& manager) override;

private:
    struct Entry {
        VnCommandLocale locale;
        QString text;
        int form;
    };
    SetNameListCommand(VnNamedObject* object, QVector<Entry> entries, int mode);

    VnNamedObject* mObject;
    QVector<Entry> mEntries;
    int32_t mMode;
};

class VnNamedObject::SetNamesCommand : public VnCommand
{
public:
    SetNamesCommand(VnNamedObject* object, const VnNameForms& forms, int mode);
    void Do(VnUndoManager& manager) override;

private:
    SetNamesCommand(VnNamedObject* object, const std::array<QString, VnNameForms::FormCount>& texts,
                    VnCommandLocale locale, int mode);

    VnNamedObject* mObject;
    std::array<QString, VnNameForms::FormCount> mTexts;
    VnCommandLocale mLocale;
    int32_t mMode;
};

// Moves the object to a new parent; with rename set (and outside replay) the object's names
// would be made unique among its new siblings.
class VnNamedObject::SetParentCommand : public VnCommand
{
public:
    SetParentCommand(VnNamedObject* object, VnNamedObject* parent, bool rename)
        : mObject(object), mParent(parent), mRename(rename)
    {
    }
    void Do(VnUndoManager& manager) override;

private:
    VnNamedObject* mObject;
    VnNamedObject* mParent;
    bool mRename;
};

// The commands that set one field. Do records the inverse (the current value, or for the flag
// commands the negation of the stored flag), writes the value and sends the notifications.
#define VN_NAMED_OBJECT_FIELD_COMMAND(Name, Base, ValueType)                                    \
    class VnNamedObject::Name : public Base                                                     \
    {                                                                                           \
    public:                                                                                     \
        Name(VnNamedObject* object, ValueType value) : mObject(object), mValue(value) {}        \
        void Do(VnUndoManager& manager) override;                                               \
                                                                                                \
    private:                                                                                    \
        VnNamedObject* mObject;                                                                 \
        ValueType mValue;                                                                       \
    };

VN_NAMED_OBJECT_FIELD_COMMAND(SetMutableCommand, VnCommand, bool)
VN_NAMED_OBJECT_FIELD_COMMAND(LockChildrenCommand, VnCommand, bool)
// Lock states 0 to 4 (the stored lock settings).
VN_NAMED_OBJECT_FIELD_COMMAND(LockDefinitionCommand, VnCommand, int32_t)
VN_NAMED_OBJECT_FIELD_COMMAND(SetCreationTimeCommand, VnCommand, uint32_t)
VN_NAMED_OBJECT_FIELD_COMMAND(SetModificationTimeCommand, VnCommand, uint32_t)
VN_NAMED_OBJECT_FIELD_COMMAND(SetReviewedTimeCommand, VnCommand, uint32_t)
VN_NAMED_OBJECT_FIELD_COMMAND(SetCreatorCommand, VnCommand, uint16_t)
VN_NAMED_OBJECT_FIELD_COMMAND(SetModificatorCommand, VnCommand, uint16_t)
VN_NAMED_OBJECT_FIELD_COMMAND(SetReviewerCommand, VnCommand, uint16_t)
VN_NAMED_OBJECT_FIELD_COMMAND(SetReviewStatusCommand, VnCommand, int32_t)
VN_NAMED_OBJECT_FIELD_COMMAND(SetRoleInScenarioCommand, VnUndoUnit, int32_t)
VN_NAMED_OBJECT_FIELD_COMMAND(SetIsMutatedCommand, VnUndoUnit, bool)
VN_NAMED_OBJECT_FIELD_COMMAND(SetIsExtraCommand, VnUndoUnit, bool)

#undef VN_NAMED_OBJECT_FIELD_COMMAND

class VnNamedObject::SetParTypeAndNumberCommand : public VnCommand
{
public:
    // The parameter number is an 8-bit value carried as 32 bits.
    SetParTypeAndNumberCommand(VnNamedObject* object, uint32_t parType, int32_t number)
        : mObject(object), mParType(parType), mNumber(number)
    {
    }
    void Do(VnUndoManager& manager) override;

private:
    VnNamedObject* mObject;
    uint32_t mParType;
    int32_t mNumber;
};
