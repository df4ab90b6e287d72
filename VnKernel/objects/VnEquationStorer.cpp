#include "objects/VnEquationStorer.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "editor/VnSyntaxFormats.h"
#include "editor/VnTokenClass.h"
#include "formats/VnLocaleId.h"
#include "formats/VnLocaleInfo.h"
#include "model/VnModel.h"
#include "model/VnNamedVariable.h"
#include "objects/VnLocaleCollection.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnDefinition.h"
#include "tokens/VnFormattingTokenlist.h"
#include "types/VnListType.h"
#include "types/VnNamedType.h"
#include "values/VnValue.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace eqs {

namespace {

// The built-in variables that stand for the logical constants.
constexpr int32_t FalseVariableNumber = 9;
constexpr int32_t TrueVariableNumber = 10;
// The built-in type whose entries make it qualify.
constexpr int32_t SamplesTypeNumber = 9;
// Layout word of a value that starts a line of its own.
constexpr int LineFeedLayout = 256;
// Bits 4-7 of the name style select the list-value style.
constexpr uint32_t NameStyleListBits = 0xF0;
constexpr uint32_t ListValueStyle = 0x10;

// The style classes the storer writes besides names.
constexpr int KeywordClass = VnTokenClass::Keyword;        // 20
constexpr int PunctuationClass = VnTokenClass::Separator;  // 21
constexpr int HeaderValueClass = VnTokenClass::BuiltInConstant;  // 10
constexpr int TextLineClass = VnTokenClass::Plain;         // 24: no class

constexpr uint32_t ObjectKindBit(int kind)
{
    return 1u << kind;
}

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// The style sheet location below a root: the location cleaned, joined to the root by one "/".
QString StyleSheetPath(const QString& root, const QString& location)
{
    QString base = root;
    while (base.endsWith(QLatin1Char('/')) || base.endsWith(QLatin1Char('\\')))
        base.chop(1);
    QString relative = QDir::cleanPath(QDir::fromNativeSeparators(location));
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return base + QLatin1Char('/') + relative;
}

// The remote root address carries a scheme: "http" when it was given without one.
QString RemoteRoot(const QString& root)
{
    if (root.isEmpty() || root.contains(QStringLiteral("://")))
        return root;
    return QStringLiteral("http://") + root;
}

bool StartsWithLetter(const QString& text)
{
    return !text.isEmpty() && text.at(0).isLetter();
}

// The definition the object is written with: a variable's own, else the definition classes'.
VnDefinition* DefinitionFor(VnNamedObject& object)
{
    if (object.Kind() == VnNamedObject::VariableKind)
        return object.CastToVariable()->VariableDefinition();
    return VnDefinition::DefinitionOf(&object);
}

const VnType* TypeDefinitionType(const VnNamedObject& object)
{
    if (object.Kind() != VnNamedObject::TypeKind)
        return nullptr;
    return const_cast<VnNamedObject&>(object).CastToType()->CompiledType();
}

const VnLocaleInfo& FormattingLocale(const VnLocaleInfo* locale)
{
    static const VnLocaleInfo neutral{QLocale::c()};
    return locale ? *locale : neutral;
}

}  // namespace

// --- documents

EquationStorer::Document::~Document() = default;

void EquationStorer::TextDocument::BeginParagraph(int level)
{
    mColumn = 0;
    for (int i = 0; i < level; ++i)
        mOut << '\t';
}

void EquationStorer::TextDocument::EndParagraph()
{
    mColumn = 0;
    mOut << '\n';
}

void EquationStorer::TextDocument::WriteText(const QString& text)
{
    mColumn += text.size();
    mOut << text;
}

void EquationStorer::TextDocument::WriteSpace()
{
    mColumn += 1;
    mOut << ' ';
}

void EquationStorer::TextDocument::WriteToken(const QString& text, int)
{
    WriteText(text);
}

void EquationStorer::HtmlDocument::BeginDocument()
{
    mOut << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
         << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         << "<html>\n"
         << "<head>\n"
         << "\t<title>Kelvaron Orvo Equations</title>\n"
         << "\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>\n";
    const QString local = StyleSheetPath(mOptions.localStyleSheetRoot, mOptions.styleSheetLocation);
    if (mOptions.linkLocalStyleSheet)
        mOut << "  <link href=\"file://" << Escaped(local) << "\" rel=\"stylesheet\" type=\"text/css\"/>\n";
    if (mOptions.linkRemoteStyleSheet)
        mOut << "\t<link href=\""
             << Escaped(StyleSheetPath(RemoteRoot(mOptions.remoteStyleSheetRoot), mOptions.styleSheetLocation))
             << "\" rel=\"stylesheet\" type=\"text/css\"/>\n";
    if (mOptions.embedLocalStyleSheet) {
        const QString fileName = QDir::toNativeSeparators(local);
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw VnStoreEquationsOptions::CssReadException(fileName);
        QTextStream in(&file);
        in.setCodec("UTF-8");
        mOut << "\t<style type=\"text/css\">\n";
        QString line;
        while (in.readLineInto(&line))
            mOut << line << '\n';
        mOut << "\t</style>\n";
    }
    mOut << "</head>\n<body><div class=\"orvo\">\n";
}

void EquationStorer::HtmlDocument::EndDocument()
{
    mOut << "</div></body>\n</html>\n";
}

void EquationStorer::HtmlDocument::BeginParagraph(int level)
{
    mColumn = 0;
    if (level <= 0) {
        mOut << "<p class=\"orvo\">";
        return;
    }
    for (int i = 0; i < level; ++i)
        mOut << "  ";
    mOut << "<p class=\"orvo\" style=\"margin-left:" << (level + 1) * mOptions.indentationSize
         << Escaped(mOptions.indentationUnit) << "\">";
}

void EquationStorer::HtmlDocument::EndParagraph()
{
    mColumn = 0;
    mOut << "</p>\n";
}

void EquationStorer::HtmlDocument::WriteText(const QString& text)
{
    const QString escaped = Escaped(text);
    mColumn += escaped.size();
    mOut << escaped;
}

void EquationStorer::HtmlDocument::WriteSpace()
{
    mColumn += 1;
    mOut << ' ';
}

void EquationStorer::HtmlDocument::WriteToken(const QString& text, int classCode)
{
    const QString className = EquationHtmlClassName(classCode);
    const QString escaped = Escaped(text);
    mColumn += escaped.size();
    mOut << "<span class=\"" << className << "\">" << escaped << "</span>";
}

// --- the storer

EquationStorer::EquationStorer(VnSymbolTable* table, QTextStream& out, const VnStoreEquationsOptions& options)
    : mTable(table),
      mLocales(table ? table->Locales() : nullptr),
      mOptions(options),
      mLocale(mLocales ? mLocales->CurrentLocale() : nullptr),
      mCurrentLocale(mLocale)
{
    if (options.format == VnStoreEquationsOptions::HtmlFormat)
        mDocument = std::make_unique<HtmlDocument>(out, options);
    else
        mDocument = std::make_unique<TextDocument>(out);
}

EquationStorer::~EquationStorer() = default;

void EquationStorer::SetSelection(const QVector<VnNamedObject*>& selected)
{
    mSelected.clear();
    mAncestors.clear();
    for (VnNamedObject* object : selected) {
        if (!object)
            continue;
        mSelected.insert(object);
        for (VnNamedObject* parent = object->Parent(); parent; parent = parent->Parent())
            mAncestors.insert(parent);
    }
    mRoot = VnNamedObject::CommonParent(mSelected);
}

QString EquationStorer::FormatVersion() const
{
    if (mOptions.includeLabelTexts)
        return QStringLiteral("7");
    return mOptions.includeLockSettings ? QStringLiteral("6") : QStringLiteral("5");
}

void EquationStorer::WriteHeader()
{
    const struct {
        const char* word;
        QString value;
        int valueClass;
    } lines[] = {
        {"vendor", QStringLiteral("kelvaron"), KeywordClass},
        {"product", QStringLiteral("orvo"), KeywordClass},
        {"version", FormatVersion(), HeaderValueClass},
        {"language", LocaleText(mLocale), HeaderValueClass},
    };
    for (const auto& line : lines) {
        mDocument->BeginParagraph(0);
        mDocument->WriteToken(QLatin1String(line.word), KeywordClass);
        mDocument->WriteSpace();
        mDocument->WriteToken(line.value, line.valueClass);
        mDocument->EndParagraph();
    }
}

void EquationStorer::BeginSection(const QString& keyword, bool translated)
{
    mDocument->BeginParagraph(0);
    if (translated) {
        mDocument->WriteToken(QStringLiteral("trans"), KeywordClass);
        mDocument->WriteSpace();
        mDocument->WriteToken(LocaleText(mLocale), HeaderValueClass);
        mDocument->WriteSpace();
    }
    mDocument->WriteToken(keyword, KeywordClass);
    mDocument->WriteSpace();
    mDocument->WriteToken(QStringLiteral("{"), PunctuationClass);
    mDocument->EndParagraph();
}

void EquationStorer::EndSection()
{
    mDocument->BeginParagraph(0);
    mDocument->WriteToken(QStringLiteral("}"), PunctuationClass);
    mDocument->EndParagraph();
}

void EquationStorer::WriteContinuation(int depth)
{
    mDocument->EndParagraph();
    mDocument->BeginParagraph(depth);
    mDocument->WriteToken(QStringLiteral("_"), PunctuationClass);
    mDocument->WriteSpace();
}

void EquationStorer::WriteScopeLine(int depth, const VnNamedObject& object)
{
    const QString name = NameOf(object);
    mDocument->BeginParagraph(depth);
    mDocument->WriteToken(object.TypeTag(), KeywordClass);
    mDocument->WriteSpace();
    mDocument->WriteToken(name, NameClass(object, name));
    mDocument->WriteSpace();
    mDocument->WriteToken(QStringLiteral("{"), PunctuationClass);
    mDocument->EndParagraph();
}

bool EquationStorer::HasNamesInLocale() const
{
    if (mSelected.isEmpty())
        return true;
    for (const VnNamedObject* object : mSelected) {
        for (const VnNameEntry& entry : object->Names()) {
            if (entry.Locale() == mLocale && !entry.IsEmpty())
                return true;
        }
    }
    return false;
}

QString EquationStorer::LocaleText(const VnLocaleInfo* locale)
{
    const VnLocaleId id = locale ? VnLocaleId::Of(locale) : VnLocaleId();
    return id.Language().isEmpty() ? QStringLiteral("neutral") : id.ToString();
}

int EquationStorer::NameClass(const VnNamedObject& object, const QString& name)
{
    int code;
    switch (object.Kind()) {
    case VnNamedObject::KeywordKind:
        return StartsWithLetter(name) ? VnTokenClass::Keyword : VnTokenClass::Separator;
    case VnNamedObject::FunctionKind:
        return StartsWithLetter(name) ? VnTokenClass::Function : VnTokenClass::Operator;
    case VnNamedObject::IndexKind:
        return VnTokenClass::Index;
    case VnNamedObject::UnitKind:
        code = VnTokenClass::Unit;
        break;
    case VnNamedObject::ElementKind:
        code = VnTokenClass::Element;
        break;
    case VnNamedObject::ComponentKind:
    case VnNamedObject::SubmodelKind:
        code = VnTokenClass::Component;
        break;
    case VnNamedObject::VariableKind:
        code = VnTokenClass::Variable;
        break;
    case VnNamedObject::TypeKind:
        code = VnTokenClass::Type;
        break;
    default:
        return VnTokenClass::UnknownName;
    }
    return object.PredefinedId() >= 0 ? code + 1 : code;
}

const VnLocaleInfo* EquationStorer::NameListLocale(const VnNamedObject& object, const VnLocaleInfo* preferred,
                                                   const VnLocaleCollection* locales)
{
    const VnNameList& names = object.Names();
    if (names.isEmpty())
        return preferred;
    bool nameless = false;
    const VnLocaleInfo* lastNameless = nullptr;
    const VnLocaleInfo* lowest = nullptr;
    uint32_t lowestNumber = 0;
    for (const VnNameEntry& entry : names) {
        const VnLocaleInfo* locale = entry.Locale();
        if (locale == preferred)
            return preferred;
        if (VnNamedObject::LocaleName(locale).isEmpty()) {
            nameless = true;
            lastNameless = locale;
            continue;
        }
        const uint32_t number = locales ? locales->OrderingNumber(locale) : 0;
        if (!lowest || number < lowestNumber) {
            lowest = locale;
            lowestNumber = number;
        }
    }
    if (nameless)
        return lastNameless;
    return lowest;
}

QString EquationStorer::WrittenName(const VnNamedObject& object, const VnLocaleInfo* preferred,
                                    const VnLocaleCollection* locales)
{
    const VnLocaleInfo* locale = NameListLocale(object, preferred, locales);
    const QString forms = object.NameListText(locale, true);
    if (locale == preferred)
        return forms;
    return QLatin1Char('_') + LocaleText(locale) + QLatin1Char('_') + forms;
}

QString EquationStorer::NameOf(const VnNamedObject& object) const
{
    return WrittenName(object, mCurrentLocale, mLocales);
}

bool EquationStorer::HoldsValues(const VnNamedObject& object)
{
    if (object.Kind() == VnNamedObject::VariableKind)
        return VnValue::HasValue(const_cast<VnNamedObject&>(object).CastToVariable()->CurrentValue());
    const VnType* type = TypeDefinitionType(object);
    if (!type || !type->IsList())
        return false;
    for (int32_t i = 0; i < type->ElementCount(); ++i) {
        if (VnValue::HasValue(type->ElementValue(i)))
            return true;
    }
    return false;
}

// --- the listing

void EquationStorer::Store()
{
    mDocument->BeginDocument();
    WriteHeader();
    if (mOptions.arrangement == VnStoreEquationsOptions::ByProperties) {
        WriteSections();
    } else {
        mOpenScopes.clear();
        WalkObjects(0, mRoot);
    }
    mDocument->EndDocument();
}

uint32_t EquationStorer::DefinitionKinds() const
{
    uint32_t kinds = ObjectKindBit(VnNamedObject::UnitKind) | ObjectKindBit(VnNamedObject::ComponentKind) |
                     ObjectKindBit(VnNamedObject::SubmodelKind) | ObjectKindBit(VnNamedObject::VariableKind) |
                     ObjectKindBit(VnNamedObject::TypeKind);
    if (mOptions.includeLabelTexts)
        kinds |= ObjectKindBit(VnNamedObject::LabelKind);
    if (mOptions.includeLockSettings)
        kinds |= ObjectKindBit(VnNamedObject::DiagramKind);
    return kinds;
}

uint32_t EquationStorer::LockKinds() const
{
    uint32_t kinds = ObjectKindBit(VnNamedObject::VariableKind) | ObjectKindBit(VnNamedObject::TypeKind) |
                     ObjectKindBit(VnNamedObject::DiagramKind);
    if (mOptions.includeLabelTexts)
        kinds |= ObjectKindBit(VnNamedObject::LabelKind);
    return kinds;
}

namespace {

constexpr uint32_t DocumentationKinds = ObjectKindBit(VnNamedObject::UnitKind) | ObjectKindBit(VnNamedObject::ComponentKind) |
                                        ObjectKindBit(VnNamedObject::SubmodelKind) | ObjectKindBit(VnNamedObject::VariableKind) |
                                        ObjectKindBit(VnNamedObject::TypeKind);
constexpr uint32_t ValueKinds = ObjectKindBit(VnNamedObject::VariableKind) | ObjectKindBit(VnNamedObject::TypeKind);
constexpr uint32_t LabelKinds = ObjectKindBit(VnNamedObject::LabelKind);

}  // namespace

void EquationStorer::WriteSections()
{
    WriteSection(QStringLiteral("def"), false, &EquationStorer::HasDefinitionFilter, &EquationStorer::WriteEntry,
                 DefinitionKinds());
    if (mOptions.includeLabelTexts)
        WriteSection(QStringLiteral("text"), false, &EquationStorer::HasLabelTextFilter,
                     &EquationStorer::WriteLabelTextValue, LabelKinds);
    if (ValuesWanted())
        WriteSection(QStringLiteral("val"), false, &EquationStorer::HasValuesFilter, &EquationStorer::WriteValues,
                     ValueKinds);
    if (mOptions.includeLockSettings)
        WriteSection(QStringLiteral("lock"), false, &EquationStorer::HasLockFilter, &EquationStorer::WriteLockValue,
                     LockKinds());
    if (mOptions.includeDescriptions) {
        if (AnyQualifies(&EquationStorer::HasDescriptionFilter, DocumentationKinds))
            WriteSection(QStringLiteral("descr"), false, &EquationStorer::HasDescriptionFilter,
                         &EquationStorer::WriteDescriptionValue, DocumentationKinds);
        if (AnyQualifies(&EquationStorer::HasScenarioDescriptionFilter, DocumentationKinds))
            WriteSection(QStringLiteral("scenariodescr"), false, &EquationStorer::HasScenarioDescriptionFilter,
                         &EquationStorer::WriteScenarioDescriptionValue, DocumentationKinds);
    }
    if (mOptions.includeNotes && AnyQualifies(&EquationStorer::HasNoteFilter, DocumentationKinds))
        WriteSection(QStringLiteral("note"), false, &EquationStorer::HasNoteFilter, &EquationStorer::WriteNoteValue,
                     DocumentationKinds);
    if (mOptions.includeTranslations)
        WriteTranslations();
}

void EquationStorer::WriteTranslations()
{
    if (!mLocales)
        return;
    const VnLocaleInfo* output = mLocale;
    const uint32_t nameKinds = DefinitionKinds() | ObjectKindBit(VnNamedObject::ElementKind);
    for (const VnLocaleInfo* locale : DocumentLocales()) {
        if (locale == output)
            continue;
        mLocale = locale;
        if (HasNamesInLocale())
            WriteSection(QStringLiteral("name"), true, &EquationStorer::HasTranslatedNamesFilter,
                         &EquationStorer::WriteNamesValue, nameKinds);
        if (mOptions.includeDescriptions) {
            if (AnyQualifies(&EquationStorer::HasDescriptionFilter, DocumentationKinds))
                WriteSection(QStringLiteral("descr"), true, &EquationStorer::HasDescriptionFilter,
                             &EquationStorer::WriteDescriptionValue, DocumentationKinds);
            if (AnyQualifies(&EquationStorer::HasScenarioDescriptionFilter, DocumentationKinds))
                WriteSection(QStringLiteral("scenariodescr"), true, &EquationStorer::HasScenarioDescriptionFilter,
                             &EquationStorer::WriteScenarioDescriptionValue, DocumentationKinds);
        }
        if (mOptions.includeNotes && AnyQualifies(&EquationStorer::HasNoteFilter, DocumentationKinds))
            WriteSection(QStringLiteral("note"), true, &EquationStorer::HasNoteFilter,
                         &EquationStorer::WriteNoteValue, DocumentationKinds);
        if (mOptions.includeLabelTexts)
            WriteSection(QStringLiteral("text"), true, &EquationStorer::HasLabelTextFilter,
                         &EquationStorer::WriteLabelTextValue, LabelKinds);
    }
    mLocale = output;
}

QVector<const VnLocaleInfo*> EquationStorer::DocumentLocales() const
{
    QVector<const VnLocaleInfo*> locales;
    if (!mLocales)
        return locales;
    // The primary locale counts as listed.
    if (mLocales->PrimaryLocale() && !mLocales->Locales().contains(mLocales->PrimaryLocale()))
        locales.append(mLocales->PrimaryLocale());
    locales += mLocales->Locales();
    return locales;
}

void EquationStorer::WriteSection(const QString& keyword, bool translated, Filter filter, ValueWriter writer,
                                  uint32_t kinds)
{
    BeginSection(keyword, translated);
    mOpenScopes.clear();
    Walk(1, mRoot, filter, writer, kinds);
    EndSection();
}

QVector<VnNamedObject*> EquationStorer::SortedChildren(VnNamedObject* parent) const
{
    QVector<VnNamedObject*> children;
    if (parent) {
        children = parent->Children();
    } else if (mTable && mTable->Model()) {
        // The index lists no children of the top: every object without a parent is one.
        for (int kind = 0; kind < VnNamedObject::KindCount; ++kind) {
            for (VnNamedObject* object : mTable->Model()->ObjectsOfKind(kind)) {
                if (!object->Parent())
                    children.append(object);
            }
        }
    }
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](const VnNamedObject* child) {
                                      const int kind = child->Kind();
                                      return kind == VnNamedObject::KeywordKind || kind == VnNamedObject::FunctionKind ||
                                             kind == VnNamedObject::UnknownKind;
                                  }),
                   children.end());
    std::vector<std::pair<QString, VnNamedObject*>> named;
    named.reserve(static_cast<size_t>(children.size()));
    for (VnNamedObject* child : qAsConst(children))
        named.emplace_back(NameOf(*child), child);
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return QString::compare(a.first, b.first) < 0; });
    if (!parent) {
        std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
            return a.second->PredefinedId() < b.second->PredefinedId();
        });
    }
    QVector<VnNamedObject*> sorted;
    sorted.reserve(static_cast<int>(named.size()));
    for (const auto& entry : named)
        sorted.append(entry.second);
    return sorted;
}

void EquationStorer::OpenScopes(VnNamedObject* object, int depth)
{
    if (!object || object == mRoot || mOpenScopes.contains(object))
        return;
    OpenScopes(object->Parent(), depth - 1);
    WriteScopeLine(depth, *object);
    mOpenScopes.insert(object);
}

bool EquationStorer::Qualifies(VnNamedObject& object)
{
    if (mOptions.wholeModel)
        return true;
    if (!mSelected.isEmpty())
        return mSelected.contains(&object);
    if (object.PredefinedId() >= 0 && mOptions.includePredefinedReadOnly)
        return true;
    if (object.HasFlag(VnNamedObject::ScenarioCopy))
        return true;
    if (object.CanModifyValues(nullptr, false, VnNamedObject::AskHost))
        return true;
    if (object.Kind() == VnNamedObject::TypeKind && object.PredefinedId() == SamplesTypeNumber) {
        const VnType* type = TypeDefinitionType(object);
        return type && type->ElementCount() > 0;
    }
    return false;
}

bool EquationStorer::MayHoldQualifying(VnNamedObject& object) const
{
    return mOptions.wholeModel || mSelected.isEmpty() || mSelected.contains(&object) || mAncestors.contains(&object);
}

bool EquationStorer::AnyQualifies(Filter filter, uint32_t kinds)
{
    if (!mTable || !mTable->Model())
        return false;
    for (int kind = 0; kind < VnNamedObject::KindCount; ++kind) {
        if (!(kinds & ObjectKindBit(kind)))
            continue;
        for (VnNamedObject* object : mTable->Model()->ObjectsOfKind(kind)) {
            if ((this->*filter)(*object) && Qualifies(*object))
                return true;
        }
    }
    return false;
}

void EquationStorer::Walk(int depth, VnNamedObject* parent, Filter filter, ValueWriter writer, uint32_t kinds)
{
    for (VnNamedObject* child : SortedChildren(parent)) {
        if ((kinds & ObjectKindBit(child->Kind())) && (this->*filter)(*child) && Qualifies(*child)) {
            OpenScopes(parent, depth - 1);
            const QString name = NameOf(*child);
            mDocument->BeginParagraph(depth);
            mDocument->WriteToken(child->TypeTag(), KeywordClass);
            mDocument->WriteSpace();
            mDocument->WriteToken(name, NameClass(*child, name));
            mDocument->WriteSpace();
            mDocument->WriteToken(QStringLiteral("="), PunctuationClass);
            mDocument->WriteSpace();
            (this->*writer)(*child, depth);
        }
        if (MayHoldQualifying(*child))
            Walk(depth + 1, child, filter, writer, kinds);
    }
    if (parent && mOpenScopes.remove(parent)) {
        mDocument->BeginParagraph(depth - 1);
        mDocument->WriteToken(QStringLiteral("}"), PunctuationClass);
        mDocument->EndParagraph();
    }
}

// --- filters

bool EquationStorer::HasDefinitionFilter(VnNamedObject& object)
{
    return object.HasDefinition();
}

bool EquationStorer::HasLabelTextFilter(VnNamedObject& object)
{
    return object.Kind() == VnNamedObject::LabelKind && !DocumentationText(object, -1).isEmpty();
}

bool EquationStorer::HasValuesFilter(VnNamedObject& object)
{
    if (!mOptions.includeValues && !object.HasFlag(VnNamedObject::ScenarioCopy))
        return false;
    return HoldsValues(object);
}

bool EquationStorer::HasLockFilter(VnNamedObject& object)
{
    return object.EffectiveLockSetting() != VnNamedObject::LockSettingAuto;
}

bool EquationStorer::HasDescriptionFilter(VnNamedObject& object)
{
    return !DocumentationText(object, 0).isEmpty();
}

bool EquationStorer::HasScenarioDescriptionFilter(VnNamedObject& object)
{
    return object.HasFlag(VnNamedObject::ScenarioCopy) && !DocumentationText(object, 2).isEmpty();
}

bool EquationStorer::HasNoteFilter(VnNamedObject& object)
{
    return !DocumentationText(object, 1).isEmpty();
}

bool EquationStorer::HasTranslatedNamesFilter(VnNamedObject& object)
{
    if (NameListLocale(object, mCurrentLocale, mLocales) == mLocale)
        return false;
    const QString names = object.NameListText(mLocale, true);
    return !names.isEmpty() && !names.startsWith(QStringLiteral("&&&&"));
}

// --- values

QString EquationStorer::DocumentationText(const VnNamedObject& object, int kind) const
{
    // Texts are kept once per object and count as written in the listing's first locale.
    VnModel* model = object.Model();
    if (!model || mLocale != mCurrentLocale)
        return QString();
    QString text;
    if (kind < 0) {
        if (object.Kind() != VnNamedObject::LabelKind)
            return QString();
        text = model->DocumentationMap().LabelText(&object);
    } else if (const QString* found = object.FindDocumentation(kind)) {
        text = *found;
    }
    if (!mOptions.storeRichText && Qt::mightBeRichText(text)) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    return text;
}

void EquationStorer::WritePieces(const QString& text, int classCode, int depth)
{
    const QStringList pieces = text.split(QLatin1Char('\n'));
    for (int i = 0; i < pieces.size(); ++i) {
        const QString& piece = pieces.at(i);
        if (i > 0) {
            mDocument->EndParagraph();
            mDocument->BeginParagraph(depth);
            mDocument->WriteToken(QStringLiteral("_"), PunctuationClass);
            // The loader drops one blank (any space character) after the mark: a piece's own
            // leading blank survives.
            if (!piece.isEmpty() && piece.at(0).isSpace())
                mDocument->WriteSpace();
        }
        if (!piece.isEmpty())
            mDocument->WriteToken(piece, classCode);
    }
}

void EquationStorer::WriteTextLines(const QString& text, int depth)
{
    QString cleaned = text;
    cleaned.remove(QLatin1Char('\r'));
    WritePieces(cleaned, TextLineClass, depth);
    mDocument->EndParagraph();
}

void EquationStorer::WriteLabelTextValue(VnNamedObject& object, int depth)
{
    WriteTextLines(DocumentationText(object, -1), depth);
}

void EquationStorer::WriteDescriptionValue(VnNamedObject& object, int depth)
{
    WriteTextLines(DocumentationText(object, 0), depth);
}

void EquationStorer::WriteScenarioDescriptionValue(VnNamedObject& object, int depth)
{
    WriteTextLines(DocumentationText(object, 2), depth);
}

void EquationStorer::WriteNoteValue(VnNamedObject& object, int depth)
{
    WriteTextLines(DocumentationText(object, 1), depth);
}

void EquationStorer::WriteLockValue(VnNamedObject& object, int)
{
    switch (object.DefinitionLockState()) {
    case VnNamedObject::LockSettingOff:
        mDocument->WriteToken(QStringLiteral("off"), KeywordClass);
        break;
    case VnNamedObject::LockSettingStructure:
        mDocument->WriteToken(QStringLiteral("structure"), KeywordClass);
        break;
    default:
        mDocument->WriteToken(QStringLiteral("structure"), KeywordClass);
        mDocument->WriteSpace();
        mDocument->WriteToken(QStringLiteral("values"), KeywordClass);
        break;
    }
    mDocument->EndParagraph();
}

void EquationStorer::WriteNamesValue(VnNamedObject& object, int)
{
    const QString names = object.NameListText(mLocale, true);
    mDocument->WriteToken(names, NameClass(object, names));
    mDocument->EndParagraph();
}

void EquationStorer::WriteEntry(VnNamedObject& object, int depth)
{
    if (mOptions.valuesBeforeDefinitions &&
        (object.Kind() == VnNamedObject::VariableKind || TypeDefinitionType(object))) {
        WriteValueTokens(object, depth);
        mDocument->BeginParagraph(0);
    }
    WriteDefinitionTokens(object, depth);
}

void EquationStorer::WriteDefinitionTokens(VnNamedObject& object, int depth)
{
    VnFormattingTokenlist list(&object, mLocale, VnNamedObject::DefinitionNameStyle());
    const bool scenarioCopy = object.HasFlag(VnNamedObject::ScenarioCopy);
    if (scenarioCopy && object.Kind() == VnNamedObject::VariableKind && HoldsValues(object))
        mValuesFlag = true;
    const VnDefinition* definition = DefinitionFor(object);
    if (scenarioCopy && (!definition || !definition->HasTokens())) {
        if (VnNamedObject* original = object.ScenarioOriginal())
            definition = DefinitionFor(*original);
    }
    if (definition)
        definition->WriteTokens(list);
    WriteTokens(list, depth);
    mDocument->EndParagraph();
}

void EquationStorer::WriteValueTokens(VnNamedObject& object, int depth)
{
    VnFormattingTokenlist list(&object, mLocale, VnNamedObject::DefinitionNameStyle());
    mLiteralListType = nullptr;
    if (object.Kind() == VnNamedObject::VariableKind) {
        const VnValue& value = object.CastToVariable()->CurrentValue();
        if (VnValue::HasValue(value)) {
            mLiteralListType = value->Type();
            value->WriteTokens(list, 0);
        }
    } else if (const VnType* type = TypeDefinitionType(object)) {
        type->GetTypeTokens(list);
    }
    WriteTokens(list, depth);
    mLiteralListType = nullptr;
    mDocument->EndParagraph();
}

void EquationStorer::WriteValues(VnNamedObject& object, int depth)
{
    VnNamedObject* owner = &object;
    const VnType* type = TypeDefinitionType(object);
    if (type && type->IsList()) {
        if (VnNamedObject* listOwner = const_cast<VnType*>(type)->TypeOwner())
            owner = listOwner;
    }
    uint32_t style = VnNamedObject::DefinitionNameStyle();
    if (type && type->IsList())
        style = (style & ~NameStyleListBits) | ListValueStyle;
    VnFormattingTokenlist list(owner, mLocale, style);
    mLiteralListType = nullptr;
    if (object.Kind() == VnNamedObject::VariableKind) {
        const VnValue& value = object.CastToVariable()->CurrentValue();
        if (value) {
            mLiteralListType = value->Type();
            value->WriteTokens(list, 0);
        }
    } else if (type) {
        for (int32_t i = 0; i < type->ElementCount(); ++i) {
            const VnValue value = type->ElementValue(i);
            if (value)
                value->WriteTokens(list, LineFeedLayout);
        }
    }
    WriteTokens(list, depth);
    mLiteralListType = nullptr;
    mDocument->EndParagraph();
}

// --- tokens

void EquationStorer::WriteTokens(VnFormattingTokenlist& list, int depth)
{
    VnNamedObject* owner = list.Owner();
    const VnNamedObject* scope = owner ? owner->Parent() : nullptr;
    // Writing the text marks the plural unit names and finishes the list.
    list.WriteText(owner, scope);
    for (const VnTokenlist::Item& item : list.Items()) {
        const int kind = item.Kind();
        if (kind == VnToken::RToken::EndKind)
            continue;
        const QString leading = item.LeadingText();
        const QString text = kind == VnToken::RToken::ValueArrayKind
                                 ? QStringLiteral("<literals")
                                 : item.TokenText(list.Locale(), list.NameStyle(), owner, scope);
        if (leading.contains(QLatin1Char('\n')) ||
            mDocument->Column() + text.size() + leading.size() >= mOptions.tokenWidth) {
            WriteContinuation(depth);
        } else if (!leading.isEmpty()) {
            mDocument->WriteText(leading);
        }
        switch (kind) {
        case VnToken::RToken::IntegerKind:
        case VnToken::RToken::RealKind:
            mDocument->WriteToken(text, VnTokenClass::Number);
            break;
        case VnToken::RToken::TextKind:
            WritePieces(text, VnTokenClass::Text, depth);
            break;
        case VnToken::RToken::NameKind: {
            const VnNamedObject* object = item.Record().Object();
            mDocument->WriteToken(text, object ? NameClass(*object, text) : VnTokenClass::UnknownName);
            break;
        }
        case VnToken::RToken::PendingTextKind:
            // A definition text not parsed yet is written as it was given.
            WritePieces(text, VnTokenClass::UnknownName, depth);
            break;
        case VnToken::RToken::NameTextKind:
        case VnToken::RToken::PlaceholderKind:
            mDocument->WriteToken(text, VnTokenClass::UnknownName);
            break;
        case VnToken::RToken::CellReferenceKind:
            mDocument->WriteToken(text, VnTokenClass::Function);
            break;
        case VnToken::RToken::ValueArrayKind:
            WriteLiteralList(list, item, depth);
            break;
        default:
            break;
        }
    }
}

void EquationStorer::WriteLiteralList(const VnFormattingTokenlist& list, const VnTokenRef& item, int depth)
{
    const VnToken::RToken& record = item.Record();
    const auto [arrayKind, count] = record.ArrayInfo();
    std::vector<int32_t> codes(static_cast<size_t>(arrayKind == 3 ? 0 : count));
    std::vector<double> reals(static_cast<size_t>(arrayKind == 3 ? count : 0));
    switch (arrayKind) {
    case 0:
        record.ErrorValues(count, codes.data());
        break;
    case 2:
        record.IntegerValues(count, codes.data());
        break;
    case 3:
        record.RealValues(count, reals.data());
        break;
    case 5:
        record.LogicalValues(count, codes.data());
        break;
    case 6:
        record.OrdinalValues(count, codes.data());
        break;
    default:
        break;
    }
    const VnLocaleInfo& locale = FormattingLocale(list.Locale());
    const QString separator = VnLocaleInfo::ListSeparatorOf(locale.Locale());
    const VnModel* model = list.Owner() ? list.Owner()->Model() : nullptr;
    const VnListType* elements = dynamic_cast<const VnListType*>(mLiteralListType);
    for (int i = 0; i < count; ++i) {
        QString text;
        int classCode = VnTokenClass::UnknownName;
        const size_t at = static_cast<size_t>(i);
        switch (arrayKind) {
        case 2:
            text = locale.FormatInteger(VnInteger(codes[at]), list.NumberFormat());
            classCode = VnTokenClass::Number;
            break;
        case 3:
            text = locale.FormatReal(VnReal(reals[at]), list.NumberFormat());
            classCode = VnTokenClass::Number;
            break;
        case 5: {
            const int32_t code = codes[at];
            const int32_t number = code == 0 ? FalseVariableNumber : code == 1 ? TrueVariableNumber : -1;
            const VnNamedObject* constant = model && number >= 0 ? model->PredefinedObject(
                                                                       VnNamedObject::VariableKind, number)
                                                                 : nullptr;
            if (constant)
                text = NameOf(*constant);
            else if (number >= 0)
                text = code == 0 ? QStringLiteral("false") : QStringLiteral("true");
            else
                text = code == VnCode32::Empty ? QStringLiteral("?") : QStringLiteral("??");
            classCode = VnTokenClass::BuiltInVariable;
            break;
        }
        case 6: {
            const VnNamedObject* element = elements ? elements->ElementObjectAt(codes[at]) : nullptr;
            if (element) {
                text = NameOf(*element);
                const VnNamedObject* owner = elements->ListOwner();
                classCode = owner && owner->PredefinedId() >= 0 ? VnTokenClass::BuiltInElement : VnTokenClass::Element;
            } else {
                text = QStringLiteral("?");
            }
            break;
        }
        default:
            text = QStringLiteral("?");
            break;
        }
        if (mDocument->Column() + text.size() + 2 >= mOptions.listWidth)
            WriteContinuation(depth);
        if (i > 0) {
            mDocument->WriteToken(separator, PunctuationClass);
            mDocument->WriteSpace();
        }
        mDocument->WriteToken(text, classCode);
    }
}

// --- the by-object layout

bool EquationStorer::HasObjectLines(VnNamedObject& object)
{
    if (object.HasDefinition() && DefinitionFor(object))
        return true;
    if (mOptions.includeTranslations) {
        const VnLocaleInfo* chosen = NameListLocale(object, mCurrentLocale, mLocales);
        for (const VnNameEntry& entry : object.Names()) {
            if (entry.Locale() != chosen)
                return true;
        }
    }
    if (HasValuesFilter(object))
        return true;
    if (mOptions.includeLockSettings && (LockKinds() & ObjectKindBit(object.Kind())) && HasLockFilter(object))
        return true;
    if (mOptions.includeDescriptions && (HasDescriptionFilter(object) || HasScenarioDescriptionFilter(object)))
        return true;
    if (mOptions.includeNotes && HasNoteFilter(object))
        return true;
    return mOptions.includeLabelTexts && HasLabelTextFilter(object);
}

void EquationStorer::WriteObjectBlock(VnNamedObject& object, int depth)
{
    const int inner = depth + 1;
    auto beginProperty = [&](const VnLocaleInfo* locale, const char* keyword) {
        mDocument->BeginParagraph(inner);
        if (locale != mCurrentLocale) {
            mDocument->WriteToken(QStringLiteral("trans"), KeywordClass);
            mDocument->WriteSpace();
            mDocument->WriteToken(LocaleText(locale), HeaderValueClass);
            mDocument->WriteSpace();
        }
        mDocument->WriteToken(QLatin1String(keyword), KeywordClass);
        mDocument->WriteSpace();
    };
    // A documentation kind: the output locale's text, then the other locales' ones.
    auto writeTexts = [&](int kind, const char* keyword) {
        const VnLocaleInfo* output = mLocale;
        QVector<const VnLocaleInfo*> locales{output};
        if (mOptions.includeTranslations && mLocales) {
            for (const VnLocaleInfo* locale : DocumentLocales()) {
                if (locale != output)
                    locales.append(locale);
            }
        }
        for (const VnLocaleInfo* locale : qAsConst(locales)) {
            mLocale = locale;
            const QString text = DocumentationText(object, kind);
            if (!text.isEmpty()) {
                beginProperty(locale, keyword);
                WriteTextLines(text, inner);
            }
        }
        mLocale = output;
    };

    WriteScopeLine(depth, object);
    const VnLocaleInfo* chosen = NameListLocale(object, mCurrentLocale, mLocales);
    QVector<const VnLocaleInfo*> nameLocales;
    for (const VnNameEntry& entry : object.Names()) {
        if (mOptions.includeTranslations && entry.Locale() != chosen && !nameLocales.contains(entry.Locale()))
            nameLocales.append(entry.Locale());
    }
    for (const VnLocaleInfo* locale : qAsConst(nameLocales)) {
        mDocument->BeginParagraph(inner);
        mDocument->WriteToken(QStringLiteral("trans"), KeywordClass);
        mDocument->WriteSpace();
        mDocument->WriteToken(LocaleText(locale), HeaderValueClass);
        mDocument->WriteSpace();
        mDocument->WriteToken(QStringLiteral("name"), KeywordClass);
        mDocument->WriteSpace();
        const QString names = object.NameListText(locale, true);
        mDocument->WriteToken(names, NameClass(object, names));
        mDocument->EndParagraph();
    }
    if (object.HasDefinition() && DefinitionFor(object)) {
        beginProperty(mLocale, "def");
        WriteEntry(object, inner);
    }
    if (HasValuesFilter(object)) {
        beginProperty(mLocale, "val");
        WriteValues(object, inner);
    }
    if (mOptions.includeLockSettings && (LockKinds() & ObjectKindBit(object.Kind())) && HasLockFilter(object)) {
        beginProperty(mLocale, "lock");
        WriteLockValue(object, inner);
    }
    if (mOptions.includeDescriptions)
        writeTexts(0, "descr");
    if (mOptions.includeNotes)
        writeTexts(1, "note");
    if (mOptions.includeDescriptions && object.HasFlag(VnNamedObject::ScenarioCopy))
        writeTexts(2, "scenariodescr");
    if (mOptions.includeLabelTexts && object.Kind() == VnNamedObject::LabelKind)
        writeTexts(-1, "text");
    mDocument->BeginParagraph(depth);
    mDocument->WriteToken(QStringLiteral("}"), PunctuationClass);
    mDocument->EndParagraph();
}

void EquationStorer::WalkObjects(int depth, VnNamedObject* parent)
{
    const uint32_t kinds = DefinitionKinds();
    for (VnNamedObject* child : SortedChildren(parent)) {
        if ((kinds & ObjectKindBit(child->Kind())) && Qualifies(*child) && HasObjectLines(*child)) {
            OpenScopes(parent, depth - 1);
            WriteObjectBlock(*child, depth);
        }
        if (MayHoldQualifying(*child))
            WalkObjects(depth + 1, child);
    }
    if (parent && mOpenScopes.remove(parent)) {
        mDocument->BeginParagraph(depth - 1);
        mDocument->WriteToken(QStringLiteral("}"), PunctuationClass);
        mDocument->EndParagraph();
    }
}

// --- entries of the model

void StoreEquations(VnSymbolTable* table, QTextStream& out, const VnStoreEquationsOptions& options)
{
    EquationStorer storer(table, out, options);
    storer.Store();
}

void StoreSelectedEquations(VnSymbolTable* table, QTextStream& out, const VnStoreEquationsOptions& options,
                            const QVector<VnNamedObject*>& selected)
{
    EquationStorer storer(table, out, options);
    storer.SetSelection(selected);
    storer.Store();
}

}  // namespace eqs
