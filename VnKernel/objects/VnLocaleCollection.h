#pragma once

#include "formats/VnLocaleId.h"
#include "undo/VnCommand.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstdint>

class QXmlStreamReader;
class VnLocaleInfo;
class VnModel;
class VnSymbolTable;

// The locales of a model's document, held by the model's symbol table (as
// VnSymbolTable::LocaleCollection). Besides the locales the document lists (in insertion order)
// it knows the primary locale (English until a locale of another dialect of the primary
// language takes its role), the current locale, in which names and texts given without a
// locale are read and written, and the neutral locale (null: names that belong to no
// language). The locale objects belong to the process-wide registry. Used by the thread that
// changes the model.
class VnLocaleCollection
{
public:
    class AcquireLocaleCommand;
    class UndoAcquireLocaleCommand;
    class InsertLocaleCommand;
    class DeleteLocaleCommand;
    class RestoreBuiltInFileCommand;

    // The ordering number of the primary locale while the symbol table does not list it by
    // its own number.
    static constexpr uint32_t PrimaryOrderingNumber = 0x19999934;

    // The collection of the symbol table (made by it): neutral locale the model's locale of the
    // empty id, primary and current locale its locale for ("en", "GB"). The model's own
    // collection is its symbol table's (VnSymbolTable::Locales).
    explicit VnLocaleCollection(VnSymbolTable* owner);
    VnLocaleCollection(const VnLocaleCollection&) = delete;
    VnLocaleCollection& operator=(const VnLocaleCollection&) = delete;
    ~VnLocaleCollection();

    VnSymbolTable* Owner() const { return mOwner; }
    VnModel* Model() const { return mModel; }
    const QVector<const VnLocaleInfo*>& Locales() const { return mLocales; }
    const VnLocaleInfo* PrimaryLocale() const { return mPrimary; }
    // The locale that names take whose stored locale the collection no longer has: the
    // primary locale.
    const VnLocaleInfo* DefaultLocale() const { return mPrimary; }
    const VnLocaleInfo* CurrentLocale() const { return mCurrent; }
    // The current locale of the model's collection; null (the default locale) without one.
    static const VnLocaleInfo* CurrentLocaleOf(const VnModel* model);
    const VnLocaleInfo* NeutralLocale() const { return mNeutral; }
    // Set when a locale of the primary locale's language was inserted; cleared when an English
    // locale is removed.
    bool PrimaryAcquired() const { return mPrimaryAcquired; }
    // Whether the locale is listed, or is the primary or the neutral locale.
    bool HasLocale(const VnLocaleInfo* locale) const;
    // Makes the listed locale of the same id current (the primary locale counts as listed);
    // a locale of empty language makes the neutral locale current. The symbol table announces
    // a change (code 0); making the current locale current again changes nothing. Raises
    // VnSystemException for a locale the document does not have.
    void SetCurrentLocale(const VnLocaleInfo* locale);
    // The number by which the collection orders its locales: the primary locale counts as
    // PrimaryOrderingNumber unless the symbol table lists it by its own number; every locale's
    // own number is 0 while the language list ranks none.
    uint32_t OrderingNumber(const VnLocaleInfo* locale) const;
    // The locale with the lowest ordering number: the primary locale, then in list order each
    // locale whose number is lower than the best so far.
    const VnLocaleInfo* FirstLocale() const;

    // The first listed locale of the id's language (the region is not compared); else the
    // primary locale for "en" when fallback is set; else null (also the neutral locale, for an
    // empty language).
    const VnLocaleInfo* Find(const VnLocaleId& id, bool fallback) const;
    // Inserts the locale; unless quiet, the acquisition is recorded for undo first.
    const VnLocaleInfo* Add(const VnLocaleInfo* locale, bool quiet);
    // The listed locale of the id's language, or the registry's locale for the id, inserted
    // (keeping names while the model's built-in list elements are not made yet) and recorded
    // for undo.
    const VnLocaleInfo* FindOrAcquireLocale(const VnLocaleId& id);

    // Appends a locale and answers the locale the document now uses for it: the neutral
    // locale for an empty language; a locale already listed is not added again; a locale of
    // the primary language with another dialect takes the primary locale's role, and the
    // symbol table replaces the old primary locale by it everywhere. The owner hears of an
    // appended locale. Unless keepNames, the locale's built-in names are made.
    const VnLocaleInfo* InsertLocale(const VnLocaleInfo* locale, bool keepNames);
    // Removes the first listed locale with the locale's id (nothing when none is listed); the
    // current locale becomes FirstLocale when it was removed. Outside undo and redo every name
    // in that locale goes too, each removal a name command. The owner hears of it.
    void RemoveLocale(const VnLocaleInfo* locale);
    // RemoveLocale, recording the insertion that brings the locale back.
    void DeleteLocale(const VnLocaleInfo* locale);
    // RemoveLocale, recording the acquisition that brings the locale back.
    void ReleaseAcquiredLocale(const VnLocaleInfo* locale);
    // Puts replacement in previous's place (previous listed, primary or neutral) with its
    // roles; the symbol table replaces previous by it everywhere and announces a change of the
    // current locale. Nothing when both are the same or their dialects are equal.
    void ReplaceLocale(const VnLocaleInfo* previous, const VnLocaleInfo* replacement);
    // Removes the names in the locale from the model's objects, each removal a name command
    // in the model's current transaction. For English, only names that are not needed to
    // write the model: predefined objects, keywords, unknown and temporary objects and objects
    // without a name in another language keep theirs.
    void DeleteLocaleNames(const VnLocaleInfo* locale);

    // Set-up of a new model: makes the locale current (the listed locale of its language, else
    // the locale inserted quietly) while the user-change flag is raised.
    void AdoptLocale(const VnLocaleInfo* locale);
    // Replaces the user's working copy of the built-in names file of the locale's language by
    // the shipped file. The language must be a language code. The working copy is replaced
    // only by a complete copy; on any failure it stays as it was and VnUserException is raised.
    // The caller records a RestoreBuiltInFileCommand for the working copy first.
    void RestoreBuiltInNamesFile(const VnLocaleInfo* locale);

    // Built-in names files: the names of the predefined objects in one language, one file per
    // language other than English in the user's folder (VnModel::WorkingNamesFilePath). A
    // locale whose language is no language code is refused with VnUserException.
    // Writes the names of the locale's language to the user's file, recording the file's
    // present content for undo; nothing for the neutral locale or English. Raises
    // VnUserException when the file cannot be written.
    void StoreBuiltInNames(const VnLocaleInfo* locale);
    // Replaces the locale's names of the predefined objects by those of the user's file of its
    // language (undoable: each change a command in the model's current transaction). True when
    // there is nothing to read (neutral locale, English) or the file was read; false, with
    // nothing changed, when the file cannot be opened. A malformed file raises VnUserException.
    bool LoadBuiltInNames(const VnLocaleInfo* locale, bool undoable);
    // LoadBuiltInNames for every listed locale, undoable.
    void LoadAllBuiltInNames();
    // The reading step of LoadBuiltInNames on any XML text.
    void ReadBuiltInNames(QXmlStreamReader& reader, const VnLocaleInfo* locale, bool undoable);
    // Puts the shipped file in place of the user's file and reloads the locale's names, as one
    // undoable step "restore builtin names"; on failure what was done is run back.
    void RestoreBuiltInNames(const VnLocaleInfo* locale);

private:
    VnLocaleCollection(VnSymbolTable* owner, VnModel* model);
    // Hands a command to the model's undo manager when it records.
    void Record(VnUndoUnit* command) const;
    bool IsReplaying() const;
    // Makes the locale current and has the symbol table announce it.
    void MakeCurrent(const VnLocaleInfo* locale);

    VnSymbolTable* mOwner;
    VnModel* mModel;
    QVector<const VnLocaleInfo*> mLocales;
    const VnLocaleInfo* mCurrent = nullptr;
    const VnLocaleInfo* mPrimary = nullptr;
    const VnLocaleInfo* mNeutral = nullptr;
    bool mPrimaryAcquired = false;
};

// The commands that add and remove locales. Each holds the collection (not owned) and the
// locale's id.
class VnLocaleCollection::AcquireLocaleCommand : public VnCommand
{
public:
    AcquireLocaleCommand(VnLocaleCollection* collection, const VnLocaleId& id) : mCollection(collection), mId(id) {}
    void Do(VnUndoManager& manager) override;

private:
    VnLocaleCollection* mCollection;
    VnLocaleId mId;
};

class VnLocaleCollection::UndoAcquireLocaleCommand : public VnCommand
{
public:
    UndoAcquireLocaleCommand(VnLocaleCollection* collection, const VnLocaleId& id)
        : mCollection(collection), mId(id)
    {
    }
    void Do(VnUndoManager& manager) override;

private:
    VnLocaleCollection* mCollection;
    VnLocaleId mId;
};

class VnLocaleCollection::InsertLocaleCommand : public VnCommand
{
public:
    InsertLocaleCommand(VnLocaleCollection* collection, const VnLocaleId& id) : mCollection(collection), mId(id) {}
    void Do(VnUndoManager& manager) override;

private:
    VnLocaleCollection* mCollection;
    VnLocaleId mId;
};

class VnLocaleCollection::DeleteLocaleCommand : public VnCommand
{
public:
    DeleteLocaleCommand(VnLocaleCollection* collection, const VnLocaleId& id) : mCollection(collection), mId(id) {}
    void Do(VnUndoManager& manager) override;

private:
    VnLocaleCollection* mCollection;
    VnLocaleId mId;
};

// Writes stored bytes over a built-in names file. The content the file has is read when the
// command is made (a file that cannot be read counts as empty). Do replaces the file whole
// (a failed write leaves it as it was and raises) and then records the command that writes
// the replaced content back.
class VnLocaleCollection::RestoreBuiltInFileCommand : public VnCommand
{
public:
    explicit RestoreBuiltInFileCommand(const QString& path);
    void Do(VnUndoManager& manager) override;

    const QByteArray& Content() const { return mContent; }
    const QString& Path() const { return mPath; }

private:
    QByteArray mContent;
    QString mPath;
};
