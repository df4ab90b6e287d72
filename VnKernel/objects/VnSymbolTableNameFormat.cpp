#include "objects/VnSymbolTable.h"

#include "VnNamedObject.h"
#include "formats/VnLocaleInfo.h"
#include "model/VnModel.h"
#include "objects/VnLocaleCollection.h"
#include "types/VnNamedElement.h"

#include <QCoreApplication>

// Writing names seen from a context: the name formatter.

namespace {

using Style = VnSymbolTable::NameStyleBits;

uint32_t Qualification(uint32_t style)
{
    return style & Style::QualificationMask;
}

int Depth(const VnNamedObject* object)
{
    int depth = 0;
    for (const VnNamedObject* parent = object ? object->Parent() : nullptr; parent; parent = parent->Parent())
        ++depth;
    return depth;
}

// The nearest object at or above both; null when they share none.
const VnNamedObject* CommonAncestor(const VnNamedObject* a, const VnNamedObject* b)
{
    for (const VnNamedObject* candidate = a; candidate; candidate = candidate->Parent()) {
        if (Vn::Kernel::IsAtOrAbove(candidate, b))
            return candidate;
    }
    return nullptr;
}

// The number of parent steps from object up to ancestor.
int LevelsUpTo(const VnNamedObject* object, const VnNamedObject* ancestor)
{
    int levels = 0;
    for (const VnNamedObject* step = object; step && step != ancestor; step = step->Parent())
        ++levels;
    return levels;
}

// The list-element rule: an element that has only its generated name, in a list whose
// definition may change, is written as the request to name it.
bool AsksToBeNamed(VnNamedObject* object)
{
    if (object->Kind() != VnNamedObject::ElementKind || object->Names().size() != 1
        || object->Names().first().Form() != 4)
        return false;
    // Naming the element changes the definition of its list type.
    auto* element = dynamic_cast<VnNamedElement*>(object);
    VnNamedObject* list = element ? element->ListOwner() : nullptr;
    return list && list->CanModifyValues(nullptr, true, VnNamedObject::AskHost);
}

// Whether the index holds the name for an object other than the one written; a name that
// finds nothing else cannot be read as another object.
bool NamesAnotherObject(const VnSymbolTable& table, const VnNameEntry& name, const VnNamedObject* object)
{
    bool other = false;
    table.VisitEntriesNamed(name.Text(), [&](const VnSymbolTable::IndexEntry& entry) {
        other = other || (entry.object != object && !entry.object->IsMarkedForDeletion());
    });
    return other;
}

}  // namespace

int VnSymbolTable::FormGroup(int kind)
{
    switch (kind) {
    case VnNamedObject::KeywordKind:
    case VnNamedObject::FunctionKind:
        return 0;
    case VnNamedObject::UnitKind:
    case VnNamedObject::ElementKind:
        return 1;
    default:
        return 2;
    }
}

VnNamedObject* VnSymbolTable::BuiltInSubmodel(int id) const
{
    VnNamedObject* object = mModel ? mModel->PredefinedObject(VnNamedObject::SubmodelKind, id) : nullptr;
    return object && object->Kind() == VnNamedObject::SubmodelKind ? object : nullptr;
}

QString VnSymbolTable::FormatOwnName(const VnNamedObject* object, const VnLocaleInfo* locale, uint32_t& style,
                                     int* ownLength, bool* quoted) const
{
    uint32_t formBits = (style & Style::FormMask) >> 8;
    if (formBits >= 2) {
        formBits = FormPreference(FormGroup(object->Kind())) == 1 ? 1 : 0;
        style = (style & ~uint32_t(Style::FormMask)) | (formBits << 8);
    }
    auto* mutableObject = const_cast<VnNamedObject*>(object);
    if (!(style & Style::EquationForm) && AsksToBeNamed(mutableObject)) {
        const VnNamedObject* list = dynamic_cast<const VnNamedElement*>(object)->ListOwner();
        uint32_t listStyle = style;
        const QString text = QCoreApplication::translate("exception", "Please name element of %1.")
                                 .arg(FormatOwnName(list, locale, listStyle));
        if (ownLength)
            *ownLength = text.size();
        if (quoted)
            *quoted = false;
        return text;
    }
    style = (style & ~uint32_t(Style::ProgressMask)) | Style::OwnNameChosen;
    const bool plural = (style & Style::PluralForms) != 0;
    const int form = VnNamedObject::NameForm(formBits != 1, plural);
    const QVector<const VnLocaleInfo*> ranking = mLocaleCollection ? mLocaleCollection->Locales()
                                                                    : QVector<const VnLocaleInfo*>();
    const VnNameEntry best = VnNamedObject::BestNameEntry(object->Names(), locale, form, ranking);
    const bool needsQuotes = VnLocaleInfo::NameNeedsQuoting(best.Text());
    const QString text = VnLocaleInfo::QuotedPlainName(best.Text());
    if (ownLength)
        *ownLength = text.size();
    if (quoted)
        *quoted = needsQuotes;
    return text;
}

QString VnSymbolTable::FormatName(const VnNamedObject* object, const VnLocaleInfo* locale, uint32_t& style,
                                  const VnNamedObject* secondContext, const VnNamedObject* context) const
{
    // No class stands for another object yet: the request to write the alias lapses.
    if ((style & Style::ProgressMask) == Style::WriteAlias)
        style &= ~uint32_t(Style::ProgressMask);
    const int kind = object->Kind();
    if (kind == VnNamedObject::IndexKind || kind == VnNamedObject::UnknownKind || Qualification(style) == 0
        || (style & Style::ProgressMask) == Style::OwnNameChosen)
        return FormatOwnName(object, locale, style);

    QString prefix;
    const VnNamedObject* stop = nullptr;
    const VnNamedObject* origin = VnNamedObject::NotificationOrigin();
    if (origin && Vn::Kernel::IsAtOrAbove(origin, object) && Vn::Kernel::IsAtOrAbove(origin, secondContext)) {
        // Inside a replicated change: relative to the second context.
        stop = CommonAncestor(secondContext, object);
        prefix = QStringLiteral(".") + QString(LevelsUpTo(secondContext, stop), QLatin1Char('.'));
        style = (style & ~uint32_t(Style::QualificationMask)) | Style::QualifyToStop;
    } else if (style & Style::DotPrefix) {
        stop = CommonAncestor(context, object);
        const int levels = LevelsUpTo(context, stop);
        if (levels > 0)
            prefix = QString(levels + 2, QLatin1Char('.'));
        style = (style & ~uint32_t(Style::QualificationMask)) | Style::QualifyToStop;
    } else {
        const VnNamedObject* globals = BuiltInSubmodel(1);
        const VnNamedObject* modelSubmodel = BuiltInSubmodel(0);
        prefix = QStringLiteral("#..");
        for (const VnNamedObject* step = object->Parent(); step; step = step->Parent()) {
            if (globals && step == globals) {
                prefix = QStringLiteral("#");
            } else if (modelSubmodel && step == modelSubmodel) {
                prefix = QStringLiteral("#.");
            } else if (secondContext && step == secondContext) {
                prefix = QStringLiteral(".");
            } else if (context && step == context) {
                prefix = QStringLiteral("..");
            } else {
                continue;
            }
            stop = step;
            break;
        }
    }
    return FormatQualifiedName(locale, style, secondContext, context, object, stop, prefix);
}

QString VnSymbolTable::FormatQualifiedName(const VnLocaleInfo* locale, uint32_t& style,
                                           const VnNamedObject* /*secondContext*/, const VnNamedObject* context,
                                           const VnNamedObject* first, const VnNamedObject* stop,
                                           const QString& prefix, int* ownLength) const
{
    QString result;
    // The partial name read back: its objects outermost first, with the texts written.
    QVector<const VnNamedObject*> path;
    QVector<VnNameEntry> written;
    for (const VnNamedObject* step = first; step && step != stop; step = step->Parent()) {
        uint32_t stepStyle = style & ~uint32_t(Style::ProgressMask);
        int length = 0;
        const QString name = FormatOwnName(step, locale, stepStyle, &length);
        if (step == first) {
            style = (style & ~uint32_t(Style::FormMask | Style::ProgressMask))
                    | (stepStyle & (Style::FormMask | Style::ProgressMask));
            if (ownLength)
                *ownLength = length;
        }
        if (Qualification(style) == 0)
            return name;
        result = result.isEmpty() ? name : name + QLatin1Char('.') + result;
        const uint32_t bestForm = stepStyle;
        const int form = VnNamedObject::NameForm(((bestForm & Style::FormMask) >> 8) != 1,
                                                 (bestForm & Style::PluralForms) != 0);
        const QVector<const VnLocaleInfo*> ranking = mLocaleCollection ? mLocaleCollection->Locales()
                                                                        : QVector<const VnLocaleInfo*>();
        path.prepend(step);
        written.prepend(VnNamedObject::BestNameEntry(step->Names(), locale, form, ranking));
        if (Qualification(style) == Style::QualifyToStop)
            continue;
        // No definition of the second context judges partial names yet; the name is read back
        // in the context. in the context: the outermost name resolved, then each inner one below it.
        const VnNamedObject* found = Resolve(written.first(), context, false);
        for (int i = 1; found && i < written.size(); ++i)
            found = FindInScope(found, written[i], false);
        if (found == first || (!found && !NamesAnotherObject(*this, written.first(), path.first())))
            return result;
    }
    return prefix + result;
}

QString VnSymbolTable::FormatNameWithPartLengths(const VnNamedObject* object, const VnLocaleInfo* locale,
                                                 uint32_t style, const VnNamedObject* context) const
{
    const int kind = object->Kind();
    if (kind == VnNamedObject::IndexKind || kind == VnNamedObject::UnknownKind)
        return FormatOwnName(object, locale, style);
    if (object == context)
        return QStringLiteral(".");

    // The relative part: one dot, and one for each step from the context to the anchor.
    int dots = 1;
    const VnNamedObject* fromContext = context;
    const VnNamedObject* fromObject = object;
    int contextDepth = Depth(context);
    int objectDepth = Depth(object);
    for (; fromContext && contextDepth > objectDepth; --contextDepth) {
        fromContext = fromContext->Parent();
        ++dots;
    }
    for (; fromObject && objectDepth > contextDepth; --objectDepth)
        fromObject = fromObject->Parent();
    while (fromContext && fromObject && fromContext != fromObject) {
        fromContext = fromContext->Parent();
        fromObject = fromObject->Parent();
        ++dots;
    }
    const VnNamedObject* anchor = fromContext && fromContext == fromObject ? fromContext : nullptr;
    if (anchor == object) {
        anchor = object->Parent();
        ++dots;
    }
    if (!anchor) {
        uint32_t topStyle = (style & ~uint32_t(Style::QualificationMask)) | Style::QualifyToStop;
        return QStringLiteral("#..")
               + FormatQualifiedName(locale, topStyle, context, context ? context->Parent() : nullptr, object,
                                     nullptr, QString());
    }

    uint32_t pathStyle = (style & ~uint32_t(Style::QualificationMask)) | Style::QualifyToStop;
    int ownLength = 0;
    const QString path = FormatQualifiedName(locale, pathStyle, nullptr, anchor, object, anchor, QString(), &ownLength);

    const VnNamedObject* globals = BuiltInSubmodel(1);
    const VnNamedObject* modelSubmodel = BuiltInSubmodel(0);
    QString root;
    const VnNamedObject* reached = nullptr;
    if (globals && anchor == globals) {
        root = QStringLiteral("#");
        reached = anchor;
    } else {
        root = QStringLiteral("#..");
        for (const VnNamedObject* step = anchor; step; step = step->Parent()) {
            if (modelSubmodel && step == modelSubmodel) {
                root = QStringLiteral("#.");
            } else if (globals && step == globals) {
                root = QStringLiteral("#");
            } else {
                continue;
            }
            reached = step;
            break;
        }
        if (reached != anchor) {
            uint32_t rootStyle = pathStyle;
            root += FormatQualifiedName(locale, rootStyle, nullptr, reached, anchor, reached, QString())
                    + QLatin1Char('.');
        }
    }
    return QStringLiteral("(%1,%2,%3,%4)")
               .arg(dots)
               .arg(root.size())
               .arg(path.size() - ownLength)
               .arg(ownLength)
           + QString(dots, QLatin1Char('.')) + root + path;
}
