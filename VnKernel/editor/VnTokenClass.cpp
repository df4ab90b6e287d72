#include "editor/VnTokenClass.h"

#include "VnNamedObject.h"
#include "formats/VnLocaleInfo.h"
#include "model/VnNamedVariable.h"

int VnTokenClass::OfKind(int kind, const QString& text, bool constant, bool builtIn, bool builtInFunctionsApart)
{
    switch (kind) {
    case VnNamedObject::KeywordKind:
        return IsSymbolicText(text) ? Separator : Keyword;
    case VnNamedObject::FunctionKind:
        if (IsSymbolicText(text))
            return Operator;
        return builtIn && builtInFunctionsApart ? BuiltInFunction : Function;
    case VnNamedObject::UnitKind:
        return builtIn ? BuiltInUnit : Unit;
    case VnNamedObject::ElementKind:
        return builtIn ? BuiltInElement : Element;
    case VnNamedObject::ComponentKind:
        return builtIn ? BuiltInComponent : Component;
    case VnNamedObject::SubmodelKind:
        return builtIn ? BuiltInSubmodel : Submodel;
    case VnNamedObject::TypeKind:
        return builtIn ? BuiltInType : Type;
    case VnNamedObject::VariableKind:
        if (constant)
            return builtIn ? BuiltInConstant : Constant;
        return builtIn ? BuiltInVariable : Variable;
    case VnNamedObject::IndexKind:
        return Index;
    case VnNamedObject::UnknownKind:
        return UnknownName;
    default:
        return Plain;
    }
}

bool VnTokenClass::IsBuiltIn(const VnNamedObject* object)
{
    return object && object->PredefinedId() >= 0;
}

bool VnTokenClass::IsConstant(const VnNamedObject* object)
{
    const auto* variable = dynamic_cast<const VnNamedVariable*>(object);
    return variable && variable->IsConstantForDisplay();
}

bool IsSymbolicText(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.at(0);
    if (text.size() == 1 && IsUnitSymbolChar(first))
        return false;
    if (QStringLiteral("#&'._").contains(first))
        return false;
    return !first.isLetter() && !first.isDigit();
}
