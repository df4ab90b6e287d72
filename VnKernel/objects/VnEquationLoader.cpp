#include "objects/VnEquationLoader.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "formats/VnLocaleId.h"
#include "model/VnModel.h"
#include "model/VnNamedSubmodel.h"
#include "model/VnNamedComponent.h"
#include "model/VnNamedVariable.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnNameForms.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnSetTextCommand.h"
#include "types/VnNamedType.h"
#include "undo/VnDoTransaction.h"
#include "units/VnNamedUnit.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <limits>

namespace {

// One run of LoadEquationText: the reading position in the text and what the statements read
// so far have set up.
class EquationLoader
{
public:
    EquationLoader(VnSymbolTable& table, QTextStream& stream, VnNamedObject* target);
    EquationLoader(const EquationLoader&) = delete;
    EquationLoader& operator=(const EquationLoader&) = delete;
    ~EquationLoader();

    void ReadStatements();
    const QVector<VnNamedObject*>& Created() const { return mCreated; }

private:
    // The five name forms of one locale, and whether the text gave the locale explicitly.
    struct NameList {
        QStringList forms{QString(), QString(), QString(), QString(), QString()};
        const VnLocaleInfo* locale = nullptr;
        bool prefixed = false;

        VnNameEntry Reference() const;
        VnNameForms Forms() const;
        bool SameForms(const NameList& other) const { return forms == other.forms; }
    };
    // The names under which a built-in submodel was met at the top level of the text.
    struct RememberedNames {
        bool remembered = false;
        NameList names;
    };
    enum class Block { Definition, Value, Lock, Name, Text };
    // Raises the model's load depth for the run.
    class LoadDepth
    {
    public:
        explicit LoadDepth(VnModel* model);
        LoadDepth(const LoadDepth&) = delete;
        LoadDepth& operator=(const LoadDepth&) = delete;
        ~LoadDepth();

    private:
        VnModel* mModel;
    };

    // Failures.
    [[noreturn]] void FailAtPosition(const char* text) const;
    [[noreturn]] void FailOnLine(const char* text, int line, const QString& detail) const;
    [[noreturn]] static void Fail(const QString& message);

    // Reading primitives on the current line.
    bool AtLineEnd() const { return mPosition >= mLength; }
    QChar Current() const { return AtLineEnd() ? QChar() : mLine.at(mPosition); }
    bool StreamUsable() const { return !mStream.atEnd() && mStream.status() == QTextStream::Ok; }
    void SkipBlanks();
    QString ReadWord();
    void ReadLines();
    void NextLine();
    void FinishLine();
    void Expect(QChar expected);
    void OpenBlock();
    void CloseBlock();
    bool AtBlockEnd();
    int32_t ReadNatural();
    QString ReadText();
    QString ReadRestOfLine();
    NameList ReadNameForms(const VnLocaleInfo* locale);
    NameList ReadObjectNames();
    const VnLocaleInfo* LocaleNamed(const QString& word);

    // Statements, blocks and object statements.
    void ReadStatement();
    void ReadBlockStatement(Block block, int textKind);
    void ReadBlockEntries(Block block, int textKind);
    void ReadEntry(Block block, int textKind);
    void ReadNestedEntries(VnNamedObject* parent, Block block, int textKind);
    void ReadEntryValue(Block block, int textKind, VnNamedObject* object);
    void ReadObjectStatement(int kind);
    void ReadProperty();

    // Applying what was read.
    const VnLocaleInfo* TextLocale() const { return mHasLineLocale ? mLineLocale : mDefaultLocale; }
    void ApplyDefinition(VnNamedObject* object, const QString& text, bool notifyType);
    void ApplyValues(VnNamedObject* object, const QString& text);
    void ApplyLock(VnNamedObject* object, const QString& words, int line);
    void ApplyNames(VnNamedObject* object, const NameList& names);
    void ApplyText(VnNamedObject* object, int textKind, const QString& text);
    void RequireLabel(const VnNamedObject* object, int textKind) const;

    // Objects.
    VnNamedObject* GetNamedObject(int kind);
    VnNamedObject* BuiltInSubmodelFor(const NameList& names) const;
    VnNamedObject* CreateObject(int kind, VnNamedObject* parent, uint32_t flags);
    QString ReadKeyword(bool keywordAfterLocale);
    void RememberBuiltInSubmodel(VnNamedObject* object, const NameList& names);
    static int KindOfKeyword(const QString& word);
    static bool AcceptsEntry(Block block, int kind);

    VnSymbolTable& mTable;
    VnModel* mModel;
    VnLocaleCollection* mLocales;
    QTextStream& mStream;
    const VnLocaleInfo* mSavedLocale;
    bool mHasTarget;
    int32_t mVersion = 2;
    QString mLine;
    uint32_t mLineNumber = 0;
    int32_t mPosition = 0;
    int32_t mLength = 0;
    bool mPending = false;
    const VnLocaleInfo* mDefaultLocale;
    bool mHasLineLocale = false;
    const VnLocaleInfo* mLineLocale = nullptr;
    VnNamedObject* mParent;
    VnNamedObject* mCurrent = nullptr;
    RememberedNames mBuiltIn0;
    RememberedNames mBuiltIn2;
    QVector<VnNamedObject*> mCreated;
};

constexpr qint64 LoaderLineLimit = 1048576;
// The own-values flag of a scenario copy that holds values of its own.
constexpr uint32_t OwnValuesFlag = 0x10;

QString LoadText(const char* text)
{
    return QCoreApplication::translate("Load equations", text);
}

VnNameEntry EquationLoader::NameList::Reference() const
{
    for (const QString& form : forms) {
        if (!form.isEmpty())
            return VnNameEntry(locale, form);
    }
    return VnNameEntry(locale, QString());
}

VnNameForms EquationLoader::NameList::Forms() const
{
    VnNameForms result(locale);
    for (int form = 0; form < VnNameForms::FormCount; ++form)
        result.SetForm(form, forms.at(form));
    return result;
}

EquationLoader::LoadDepth::LoadDepth(VnModel* model) : mModel(model)
{
    if (mModel)
        mModel->SetLoadDepth(mModel->LoadDepth() + 1);
}

EquationLoader::LoadDepth::~LoadDepth()
{
    if (mModel)
        mModel->SetLoadDepth(mModel->LoadDepth() - 1);
}

EquationLoader::EquationLoader(VnSymbolTable& table, QTextStream& stream, VnNamedObject* target)
    : mTable(table), mModel(table.Model()), mLocales(table.Locales()), mStream(stream),
      mSavedLocale(mLocales->CurrentLocale()), mHasTarget(target != nullptr), mDefaultLocale(mSavedLocale),
      mParent(target)
{
}

EquationLoader::~EquationLoader()
{
    // Another dialect of the primary language that the text named has taken the saved
    // locale's place; it stays current then.
    if (!mLocales->HasLocale(mSavedLocale))
        return;
    try {
        mLocales->SetCurrentLocale(mSavedLocale);
    } catch (const VnException&) {
        // Only a locale the document lacks is refused, and that case is left above.
    }
}

// --- failures

void EquationLoader::Fail(const QString& message)
{
    throw VnUserException(message);
}

void EquationLoader::FailAtPosition(const char* text) const
{
    Fail(LoadText(text).arg(QString::number(mLineNumber), QString::number(qint64(mPosition) + 1)));
}

void EquationLoader::FailOnLine(const char* text, int line, const QString& detail) const
{
    Fail(LoadText(text).arg(QString::number(uint32_t(line)), detail));
}

// --- reading primitives

void EquationLoader::SkipBlanks()
{
    while (!AtLineEnd() && mLine.at(mPosition).isSpace())
        ++mPosition;
}

QString EquationLoader::ReadWord()
{
    const int32_t start = mPosition;
    while (!AtLineEnd() && mLine.at(mPosition).isLetter())
        ++mPosition;
    return mLine.mid(start, mPosition - start);
}

void EquationLoader::ReadLines()
{
    do {
        mLine = mStream.readLine(LoaderLineLimit);
        if (mLineNumber < std::numeric_limits<uint32_t>::max())
            ++mLineNumber;
    } while (mLine.isEmpty() && StreamUsable());
    mPosition = 0;
    mLength = mLine.length();
}

void EquationLoader::NextLine()
{
    SkipBlanks();
    if (!AtLineEnd())
        FailAtPosition(QT_TRANSLATE_NOOP("Load equations", "Line %1, position %2: End of line expected"));
    if (!StreamUsable())
        Fail(LoadText(QT_TRANSLATE_NOOP("Load equations", "Unexpected end of file")));
    ReadLines();
}

void EquationLoader::FinishLine()
{
    SkipBlanks();
    if (!AtLineEnd())
        FailAtPosition(QT_TRANSLATE_NOOP("Load equations", "Line %1, position %2: End of line expected"));
    mPending = false;
    if (!StreamUsable())
        return;
    ReadLines();
    // Empty lines at the end of the text hold no statement.
    mPending = mLength > 0;
}

void EquationLoader::Expect(QChar expected)
{
    if (!AtLineEnd() && mLine.at(mPosition) == expected) {
        ++mPosition;
        return;
    }
    Fail(LoadText(QT_TRANSLATE_NOOP("Load equations", "Line %1, position %2: %3 expected"))
             .arg(QString::number(mLineNumber), QString::number(qint64(mPosition) + 1), QString(expected)));
}

void EquationLoader::OpenBlock()
{
    SkipBlanks();
    Expect(QLatin1Char('{'));
    NextLine();
}

void EquationLoader::CloseBlock()
{
    SkipBlanks();
    Expect(QLatin1Char('}'));
    FinishLine();
}

bool EquationLoader::AtBlockEnd()
{
    SkipBlanks();
    return Current() == QLatin1Char('}');
}

int32_t EquationLoader::ReadNatural()
{
    // Saturates instead of overflowing on long runs of digits.
    int64_t value = 0;
    bool any = false;
    while (!AtLineEnd() && mLine.at(mPosition).isNumber() && mLine.at(mPosition).digitValue() >= 0) {
        value = qMin<int64_t>(value * 10 + mLine.at(mPosition).digitValue(), std::numeric_limits<int32_t>::max());
        any = true;
        ++mPosition;
    }
    if (!any)
        FailAtPosition(QT_TRANSLATE_NOOP("Load equations", "Line %1, position %2: Natural number expected"));
    return int32_t(value);
}

QString EquationLoader::ReadText()
{
    if (!AtLineEnd() && mLine.at(mPosition).isSpace())
        ++mPosition;
    QString text = ReadRestOfLine();
    while (StreamUsable()) {
        NextLine();
        SkipBlanks();
        if (Current() != QLatin1Char('_'))
            break;
        ++mPosition;
        if (!AtLineEnd() && mLine.at(mPosition).isSpace())
            ++mPosition;
        text += QLatin1Char('\n');
        text += ReadRestOfLine();
    }
    return text;
}

QString EquationLoader::ReadRestOfLine()
{
    const QString rest = mLine.mid(mPosition);
    mPosition = mLength;
    return rest;
}

EquationLoader::NameList EquationLoader::ReadNameForms(const VnLocaleInfo* locale)
{
    NameList names;
    names.locale = locale;
    SkipBlanks();
    for (int form = 0;; ++form) {
        if (form == VnNameForms::FormCount)
            Fail(LoadText(QT_TRANSLATE_NOOP("Load equations", "Line %1: Too many names")).arg(mLineNumber));
        const QChar c = Current();
        if (c == QLatin1Char('&')) {
            // The form stays empty.
        } else if (!AtLineEnd()
                   && (c.category() == QChar::Symbol_Currency || c == QLatin1Char('%') || c == QChar(0x2030))) {
            names.forms[form] = QString(c);
            ++mPosition;
        } else if (c == QLatin1Char('\'')) {
            ++mPosition;
            QString text;
            while (!AtLineEnd()) {
                const QChar quoted = mLine.at(mPosition++);
                if (quoted != QLatin1Char('\'')) {
                    text += quoted;
                } else if (Current() == QLatin1Char('\'')) {
                    text += quoted;
                    ++mPosition;
                } else {
                    break;
                }
            }
            names.forms[form] = text;
        } else if (!AtLineEnd() && c.isLetter()) {
            const int32_t start = mPosition++;
            while (!AtLineEnd()) {
                const QChar next = mLine.at(mPosition);
                if (!next.isLetterOrNumber() && next != QLatin1Char('_') && next != QChar(0x00AD))
                    break;
                ++mPosition;
            }
            names.forms[form] = mLine.mid(start, mPosition - start);
        } else {
            FailAtPosition(QT_TRANSLATE_NOOP("Load equations", "Line %1, position %2: Letter expected"));
        }
        SkipBlanks();
        if (Current() != QLatin1Char('&'))
            return names;
        ++mPosition;
        SkipBlanks();
    }
}

EquationLoader::NameList EquationLoader::ReadObjectNames()
{
    SkipBlanks();
    if (Current() != QLatin1Char('_'))
        return ReadNameForms(mDefaultLocale);
    ++mPosition;
    const VnLocaleInfo* locale = LocaleNamed(ReadWord());
    Expect(QLatin1Char('_'));
    NameList names = ReadNameForms(locale);
    names.prefixed = true;
    return names;
}

const VnLocaleInfo* EquationLoader::LocaleNamed(const QString& word)
{
    if (word == QLatin1String("neutral"))
        return mLocales->NeutralLocale();
    const VnLocaleId id = VnLocaleId::FromString(word);
    if (id.Language().isEmpty())
        return mLocales->NeutralLocale();
    return mLocales->FindOrAcquireLocale(id);
}

// --- statements

void EquationLoader::ReadStatements()
{
    const LoadDepth depth(mModel);
    FinishLine();
    while (mPending)
        ReadStatement();
    // The model's post-load update comes in here once the model offers one. Then the instances
    // of the components the load made or changed are brought up to date, each component once.
    VnNamedObject::RefreshState refresh;
    for (VnNamedObject* object : qAsConst(mCreated)) {
        if (object->Kind() == VnNamedObject::ComponentKind)
            refresh.requested.insert(object);
    }
    if (mModel) {
        for (VnNamedObject* component : mModel->ObjectsOfKind(VnNamedObject::ComponentKind))
            VnNamedObject::RefreshInstance(refresh, component);
    }
}

// The line's keyword after an optional "trans <locale>" prefix, which sets the line's locale
// ("trans name" the neutral one). Before version 4 a prefixed line is always a name line.
QString EquationLoader::ReadKeyword(bool keywordAfterLocale)
{
    QString keyword = ReadWord();
    mHasLineLocale = false;
    mLineLocale = nullptr;
    if (keyword != QLatin1String("trans"))
        return keyword;
    SkipBlanks();
    const QString second = ReadWord();
    mHasLineLocale = true;
    if (second == QLatin1String("name")) {
        mLineLocale = mLocales->NeutralLocale();
        return second;
    }
    mLineLocale = LocaleNamed(second);
    if (!keywordAfterLocale)
        return QStringLiteral("name");
    SkipBlanks();
    return ReadWord();
}

void EquationLoader::ReadStatement()
{
    SkipBlanks();
    const int line = int(mLineNumber);
    const QString keyword = ReadKeyword(mVersion >= 4);

    if (keyword == QLatin1String("vendor") || keyword == QLatin1String("product")
        || keyword == QLatin1String("kelvaron")) {
        SkipBlanks();
        ReadWord();
        FinishLine();
    } else if (keyword == QLatin1String("language")) {
        SkipBlanks();
        const VnLocaleInfo* locale = LocaleNamed(ReadWord());
        mDefaultLocale = locale;
        mLocales->SetCurrentLocale(locale);
        FinishLine();
    } else if (keyword == QLatin1String("version")) {
        SkipBlanks();
        const int32_t version = ReadNatural();
        if (version < 1 || version > 7)
            FailOnLine(QT_TRANSLATE_NOOP("Load equations", "Line %1: Invalid version %2"), line,
                       QString::number(version));
        mVersion = version;
        FinishLine();
    } else if (keyword == QLatin1String("def")) {
        ReadBlockStatement(Block::Definition, 0);
    } else if (keyword == QLatin1String("val")) {
        ReadBlockStatement(Block::Value, 0);
    } else if (keyword == QLatin1String("lock")) {
        ReadBlockStatement(Block::Lock, 0);
    } else if (keyword == QLatin1String("name")) {
        ReadBlockStatement(Block::Name, 0);
    } else if (keyword == QLatin1String("descr")) {
        ReadBlockStatement(Block::Text, 0);
    } else if (keyword == QLatin1String("note")) {
        ReadBlockStatement(Block::Text, 1);
    } else if (keyword == QLatin1String("scenariodescr")) {
        ReadBlockStatement(Block::Text, 2);
    } else if (keyword == QLatin1String("text")) {
        ReadBlockStatement(Block::Text, -1);
    } else {
        const int kind = KindOfKeyword(keyword);
        if (kind < 0 || kind == VnNamedObject::ElementKind)
            FailOnLine(QT_TRANSLATE_NOOP("Load equations", "Line %1: Unknown key %2"), line, keyword);
        ReadObjectStatement(kind);
    }
}

void EquationLoader::ReadBlockStatement(Block block, int textKind)
{
    OpenBlock();
    ReadBlockEntries(block, textKind);
}

void EquationLoader::ReadBlockEntries(Block block, int textKind)
{
    while (!AtBlockEnd())
        ReadEntry(block, textKind);
    CloseBlock();
}

void EquationLoader::ReadNestedEntries(VnNamedObject* parent, Block block, int textKind)
{
    VnNamedObject* const outer = mParent;
    mParent = parent;
    OpenBlock();
    ReadBlockEntries(block, textKind);
    mParent = outer;
}

void EquationLoader::ReadEntry(Block block, int textKind)
{
    SkipBlanks();
    const int line = int(mLineNumber);
    const QString word = ReadWord();
    if (word == QLatin1String("scope")) {
        int kind = VnNamedObject::VariableKind;
        if (mVersion >= 2) {
            SkipBlanks();
            const int scopeLine = int(mLineNumber);
            const QString type = ReadWord();
            kind = KindOfKeyword(type);
            if (kind != VnNamedObject::VariableKind && kind != VnNamedObject::UnitKind
                && kind != VnNamedObject::TypeKind && kind != VnNamedObject::ComponentKind
                && kind != VnNamedObject::SubmodelKind)
                FailOnLine(QT_TRANSLATE_NOOP("Load equations", "Line %1: Unknown object type %2"), scopeLine, type);
        }
        ReadNestedEntries(GetNamedObject(kind), block, textKind);
        return;
    }
    const int kind = KindOfKeyword(word);
    if (kind < 0 || !AcceptsEntry(block, kind))
        FailOnLine(QT_TRANSLATE_NOOP("Load equations", "Line %1: Unknown object type %2"), line, word);
    VnNamedObject* object = GetNamedObject(kind);
    SkipBlanks();
    if (Current() == QLatin1Char('=')) {
        ++mPosition;
        ReadEntryValue(block, textKind, object);
    } else if (Current() == QLatin1Char('{')) {
        ReadNestedEntries(object, block, textKind);
    } else {
        FailAtPosition(QT_TRANSLATE_NOOP("Load equations", "Line %1, position %2: = or { expected"));
    }
}

void EquationLoader::ReadEntryValue(Block block, int textKind, VnNamedObject* object)
{
    switch (block) {
    case Block::Definition:
    case Block::Value: {
        // Any object but a variable may continue with a block of its children on the same line.
        const int brace = object->Kind() == VnNamedObject::VariableKind ? -1
                                                                        : mLine.indexOf(QLatin1Char('{'), mPosition);
        const QString text = brace >= 0 ? mLine.mid(mPosition, brace - mPosition) : ReadText();
        if (block == Block::Definition)
            ApplyDefinition(object, text, false);
        else
            ApplyValues(object, text);
        if (brace >= 0) {
            mPosition = brace;
            ReadNestedEntries(object, block, textKind);
        }
        break;
    }
    case Block::Lock: {
        const int line = int(mLineNumber);
        ApplyLock(object, ReadText(), line);
        break;
    }
    case Block::Name: {
        const NameList names = ReadNameForms(mLineLocale);
        NextLine();
        ApplyNames(object, names);
        break;
    }
    case Block::Text:
        RequireLabel(object, textKind);
        ApplyText(object, textKind, ReadText());
        break;
    }
}

void EquationLoader::ReadObjectStatement(int kind)
{
    VnNamedObject* object = GetNamedObject(kind);
    OpenBlock();
    VnNamedObject* const outer = mCurrent;
    mCurrent = object;
    while (!AtBlockEnd())
        ReadProperty();
    mCurrent = outer;
    CloseBlock();
}

void EquationLoader::ReadProperty()
{
    SkipBlanks();
    const int line = int(mLineNumber);
    const QString keyword = ReadKeyword(true);

    VnNamedObject* object = mCurrent;
    if (keyword == QLatin1String("def")) {
        ApplyDefinition(object, ReadText(), true);
    } else if (keyword == QLatin1String("val")) {
        ApplyValues(object, ReadText());
    } else if (keyword == QLatin1String("lock")) {
        ApplyLock(object, ReadRestOfLine(), line);
        NextLine();
    } else if (keyword == QLatin1String("descr") || keyword == QLatin1String("note")
               || keyword == QLatin1String("scenariodescr") || keyword == QLatin1String("text")) {
        const int textKind = keyword == QLatin1String("descr")  ? 0
                             : keyword == QLatin1String("note") ? 1
                             : keyword == QLatin1String("text") ? -1
                                                                : 2;
        RequireLabel(object, textKind);
        ApplyText(object, textKind, ReadText());
    } else if (keyword == QLatin1String("name")) {
        const NameList names = ReadNameForms(TextLocale());
        NextLine();
        ApplyNames(object, names);
    } else {
        const int kind = KindOfKeyword(keyword);
        if (kind < 0 || kind == VnNamedObject::ElementKind)
            FailOnLine(QT_TRANSLATE_NOOP("Load equations", "Line %1: Unknown property type %2"), line, keyword);
        VnNamedObject* const outer = mParent;
        mParent = object;
        ReadObjectStatement(kind);
        mParent = outer;
    }
}

// --- applying

void EquationLoader::ApplyDefinition(VnNamedObject* object, const QString& text, bool notifyType)
{
    if (mHasTarget && !object->CanModifyValues(nullptr, false, VnNamedObject::AskHost))
        return;
    // A type whose definition names list members is set through its own command, which tells
    // the type's clients.
    if (notifyType && object->Kind() == VnNamedObject::TypeKind && text.contains(QLatin1Char('['))) {
        VnSetTextCommand command(object, text, TextLocale());
        VnDoTransaction::DoOrThrowInCurrentOrOwn(mModel, command);
        return;
    }
    object->StoreText(text, TextLocale());
}

void EquationLoader::ApplyValues(VnNamedObject* object, const QString& text)
{
    if (!object->HasFlag(VnNamedObject::ScenarioCopy))
        return;
    object->StoreText(text, TextLocale());
    object->SetFlag(OwnValuesFlag, true);
}

void EquationLoader::ApplyLock(VnNamedObject* object, const QString& words, int line)
{
    QStringList parts;
    QString part;
    for (const QChar c : words) {
        if (!c.isSpace()) {
            part += c;
        } else if (!part.isEmpty()) {
            parts.append(part);
            part.clear();
        }
    }
    if (!part.isEmpty())
        parts.append(part);

    int mode = VnNamedObject::LockSettingAuto;
    for (const QString& word : qAsConst(parts)) {
        if (word == QLatin1String("off"))
            mode = VnNamedObject::LockSettingOff;
        else if (word == QLatin1String("auto"))
            mode = VnNamedObject::LockSettingAuto;
        else if (word == QLatin1String("structure"))
            mode = (mode & 2) + 1;
        else if (word == QLatin1String("values"))
            mode = VnNamedObject::LockSettingOn;
        else
            FailOnLine(QT_TRANSLATE_NOOP("Load equations", "Line %1: Unknown lock type %2"), line, word);
    }
    if (!mHasTarget || object->CanLockDefinition())
        object->SetLockState(mode);
}

void EquationLoader::ApplyNames(VnNamedObject* object, const NameList& names)
{
    if (!mHasTarget || object->IsEditable())
        object->SetNames(names.Forms());
}

void EquationLoader::RequireLabel(const VnNamedObject* object, int textKind) const
{
    if (textKind < 0 && object->Kind() != VnNamedObject::LabelKind)
        FailAtPosition(QT_TRANSLATE_NOOP("Load equations", "Line %1, position %2: Only labels can have text"));
}

void EquationLoader::ApplyText(VnNamedObject* object, int textKind, const QString& text)
{
    if (!mModel)
        return;
    VnDocumentationMap& documentation = mModel->DocumentationMap();
    if (textKind < 0) {
        // A label's text may be edited where the label may be.
        if (!mHasTarget || object->IsEditable())
            documentation.SetLabelText(object, text);
        return;
    }
    if (!mHasTarget || documentation.IsEditable(object))
        documentation.SetDocumentation(object, textKind, text);
}

// --- objects

int EquationLoader::KindOfKeyword(const QString& word)
{
    static const struct {
        const char* keyword;
        int kind;
    } kinds[] = {
        {"unit", VnNamedObject::UnitKind},
        {"element", VnNamedObject::ElementKind},
        {"component", VnNamedObject::ComponentKind},
        {"submodel", VnNamedObject::SubmodelKind},
        {"var", VnNamedObject::VariableKind},
        {"label", VnNamedObject::LabelKind},
        {"type", VnNamedObject::TypeKind},
        {"diagram", VnNamedObject::DiagramKind},
    };
    for (const auto& entry : kinds) {
        if (word == QLatin1String(entry.keyword))
            return entry.kind;
    }
    return -1;
}

bool EquationLoader::AcceptsEntry(Block block, int kind)
{
    switch (kind) {
    case VnNamedObject::VariableKind:
    case VnNamedObject::UnitKind:
    case VnNamedObject::TypeKind:
    case VnNamedObject::ComponentKind:
    case VnNamedObject::SubmodelKind:
        return true;
    case VnNamedObject::LabelKind:
    case VnNamedObject::DiagramKind:
        return block != Block::Definition && block != Block::Value;
    case VnNamedObject::ElementKind:
        return block == Block::Name;
    default:
        return false;
    }
}

VnNamedObject* EquationLoader::GetNamedObject(int kind)
{
    const NameList names = ReadObjectNames();
    const bool topLevelSubmodel = kind == VnNamedObject::SubmodelKind && !mParent;
    VnNamedObject* scope = mParent;
    if (!scope && kind != VnNamedObject::SubmodelKind)
        scope = mTable.BuiltInSubmodel(0);

    const VnNameEntry reference = names.Reference();
    VnNamedObject* object = reference.IsEmpty() ? nullptr : mTable.FindInScope(scope, reference, names.prefixed);
    if (!object && topLevelSubmodel)
        object = BuiltInSubmodelFor(names);
    if (!object) {
        VnNamedObject* parent = topLevelSubmodel ? nullptr : scope;
        if (mHasTarget && (!parent || !parent->CanCreateChild(kind, nullptr)))
            FailAtPosition(QT_TRANSLATE_NOOP("Load equations", "Line %1, position %2: Cannot create object"));
        const bool scenario = kind == VnNamedObject::SubmodelKind && mParent && mParent == mTable.BuiltInSubmodel(2);
        object = CreateObject(kind, parent, scenario ? uint32_t(VnNamedObject::ScenarioSubmodel) : 0u);
        object->SetNames(names.Forms());
        mCreated.append(object);
        const bool insideScenario = parent
                                    && (parent->HasFlag(VnNamedObject::ScenarioCopy)
                                        || (parent->Kind() == VnNamedObject::SubmodelKind
                                            && parent->HasFlag(VnNamedObject::ScenarioSubmodel)));
        object->SetFlag(VnNamedObject::ScenarioCopy, insideScenario);
    }
    if (topLevelSubmodel)
        RememberBuiltInSubmodel(object, names);
    return object;
}

VnNamedObject* EquationLoader::BuiltInSubmodelFor(const NameList& names) const
{
    if (!mBuiltIn0.remembered || mBuiltIn0.names.locale != names.locale || mBuiltIn0.names.SameForms(names))
        return mTable.BuiltInSubmodel(0);
    if (mBuiltIn2.remembered && mBuiltIn2.names.locale == names.locale)
        return mBuiltIn2.names.SameForms(names) ? mTable.BuiltInSubmodel(2) : nullptr;
    return mTable.BuiltInSubmodel(2);
}

void EquationLoader::RememberBuiltInSubmodel(VnNamedObject* object, const NameList& names)
{
    if (object->Kind() != VnNamedObject::SubmodelKind)
        return;
    if (object->PredefinedId() == 0)
        mBuiltIn0 = {true, names};
    else if (object->PredefinedId() == 2)
        mBuiltIn2 = {true, names};
}

// Every object the text makes is made here, by the kind of its keyword. Kinds whose classes
// the model cannot make yet are refused like a refused child.
VnNamedObject* EquationLoader::CreateObject(int kind, VnNamedObject* parent, uint32_t flags)
{
    VnNamedObject* object = nullptr;
    switch (kind) {
    case VnNamedObject::VariableKind:
        object = new VnNamedVariable(mModel, parent, flags);
        break;
    case VnNamedObject::ComponentKind:
        object = new VnNamedComponent(mModel, parent, flags);
        break;
    case VnNamedObject::UnitKind:
        // Units and types take their model from the parent.
        if (parent && parent->Model() == mModel)
            object = new VnNamedUnit(parent, flags);
        break;
    case VnNamedObject::TypeKind:
        if (parent && parent->Model() == mModel)
            object = new VnNamedType(parent, flags);
        break;
    case VnNamedObject::SubmodelKind:
        // The model adopts its submodels itself.
        if (mModel && (!parent || parent->Model() == mModel))
            return mModel->CreateNamedSubmodel(parent, flags);
        break;
    default:
        // Labels, diagrams and list elements.
        break;
    }
    if (!object)
        FailAtPosition(QT_TRANSLATE_NOOP("Load equations", "Line %1, position %2: Cannot create object"));
    if (mModel)
        mModel->AdoptObject(object);
    return object;
}

}  // namespace

QVector<VnNamedObject*> LoadEquationText(VnSymbolTable& table, QTextStream& stream, VnNamedObject* target)
{
    EquationLoader loader(table, stream, target);
    loader.ReadStatements();
    return loader.Created();
}
