#pragma once

#include "formats/VnLocaleId.h"
#include "undo/VnCommand.h"

#include <QByteArray>
#include <QString>
#include <QVector>

class VnLocaleInfo;
class VnModel;
class VnSymbolTable;

// The locales of a model's document, held by the model's symbol table (as
// VnSymbolTable::LocaleCollection). Besides the locales the document lists (in insertion order)
// it knows the default locale, used for English when the document lists no English locale, the
// current locale and the neutral locale (names that belong to no language). The locale objects
// belong to the process-wide registry. Used by the thread that changes the model.
class VnLocaleCollection
{
public:
    class AcquireLocaleCommand;
    class UndoAcquireLocaleCommand;
    class InsertLocaleCommand;
    class DeleteLocaleCommand;
    class RestoreBuiltInFileCommand;

    // The collection of the symbol table (made by it): neutral locale the model's locale of the
    // empty id, default and current locale its locale for ("en", "GB"). The model's own
    // collection is its symbol table's (VnSymbolTable::Locales).
    explicit VnLocaleCollection(VnSymbolTable* owner);
    VnLocaleCollection(const VnLocaleCollection&) = delete;
    VnLocaleCollection& operator=(const VnLocaleCollection&) = delete;
    ~VnLocaleCollection();

    VnSymbolTable* Owner() const { return mOwner; }
    VnModel* Model() const { return mModel; }
    const QVector<const VnLocaleInfo*>& Locales() const { return mLocales; }
    const VnLocaleInfo* DefaultLocale() const { return mDefault; }
    const VnLocaleInfo* CurrentLocale() const { return mCurrent; }
    // The current locale of the model's collection; null (the default locale) without one.
    static const VnLocaleInfo* CurrentLocaleOf(const VnModel* model);
    const VnLocaleInfo* NeutralLocale() const { return mNeutral; }
    // Whether the locale is listed, or is the default or the neutral locale.
    bool HasLocale(const VnLocaleInfo* locale) const;
    // Raises for a locale that HasLocale refuses.
    void SetCurrentLocale(const VnLocaleInfo* locale);

    // The first listed locale of the id's language (the region is not compared); else the
    // default locale for "en" when fallback is set; else the neutral locale for an empty
    // language; else null.
    const VnLocaleInfo* Find(const VnLocaleId& id, bool fallback) const;
    // Inserts the locale; unless quiet, the insertion is recorded for undo first.
    const VnLocaleInfo* Add(const VnLocaleInfo* locale, bool quiet);
    // The listed locale of the id's language, or the registry's locale for the id, inserted
    // and recorded for undo.
    const VnLocaleInfo* FindOrAcquire(const VnLocaleId& id);

    // Appends a locale and answers the locale the document now uses for it: the neutral
    // locale for an empty language; a locale already listed is not added again; an English
    // locale of another region replaces the default locale, whose names move to it.
    const VnLocaleInfo* Insert(const VnLocaleInfo* locale, bool quiet);
    // Removes the first listed locale with the locale's id; outside undo and redo also every
    // name in that locale.
    void Delete(const VnLocaleInfo* locale);
    // Delete, recording the acquisition that brings the locale back.
    void Release(const VnLocaleInfo* locale);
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

private:
    VnLocaleCollection(VnSymbolTable* owner, VnModel* model);
    // Hands a command to the model's undo manager when it records.
    void Record(VnUndoUnit* command) const;
    bool IsReplaying() const;

    VnSymbolTable* mOwner;
    VnModel* mModel;
    QVector<const VnLocaleInfo*> mLocales;
    const VnLocaleInfo* mCurrent = nullptr;
    const VnLocaleInfo* mDefault = nullptr;
    const VnLocaleInfo* mNeutral = nullptr;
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
