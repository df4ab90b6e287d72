#include "tokens/VnDefinition.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "model/VnErrorInfo.h"
#include "model/VnModel.h"
#include "tokens/VnTokenlist.h"
#include "types/VnNamedElement.h"
#include "types/VnNamedType.h"

#include <utility>

namespace {

[[noreturn]] void RaiseNeverCalled(int line, const char* method)
{
    throw VnSystemException(line, __FILE__, Vn::Kernel::NeverCalledText(QString::fromLatin1(method)));
}

}  // namespace

void VnDefinition::ClearSources()
{
    if (mSources.isEmpty())
        return;
    if (VnModel* model = mOwner->Model())
        model->SetNeedsRecompilation(true);
    for (VnDefinition* source : std::as_const(mSources))
        source->mDependants.remove(this);
    mSources.clear();
}

void VnDefinition::Compile(unsigned)
{
    RaiseNeverCalled(__LINE__, "VnDefinition::Compile(unsigned)");
}

void VnDefinition::SetTextInLocale(QString, const VnLocaleInfo*)
{
    RaiseNeverCalled(__LINE__, "VnDefinition::SetTextInLocale(QString)");
}

void VnDefinition::SetStoredText(const QString&)
{
    RaiseNeverCalled(__LINE__, "VnDefinition::SetStoredText(QString)");
}

void VnDefinition::SetTokens(std::unique_ptr<VnTokenlist>)
{
    RaiseNeverCalled(__LINE__, "VnDefinition::SetTokens(VnTokenlist)");
}

void VnDefinition::WriteText(VnTokenlist& tokens) const
{
    WriteTokens(tokens);
}

QString VnDefinition::Text() const
{
    VnTokenlist tokens(mOwner);
    WriteText(tokens);
    return tokens.Text();
}

const VnLocaleInfo* VnDefinition::TextLocale() const
{
    return nullptr;
}

void VnDefinition::HorizonChanged() {}

VnDefinition* VnDefinition::DefinitionOf(VnNamedObject* object)
{
    if (!object)
        return nullptr;
    switch (object->Kind()) {
    case VnNamedObject::TypeKind:
        return object->CastToType()->Definition();
    case VnNamedObject::ElementKind:
        return object->CastToElement()->Definition();
    default:
        return nullptr;
    }
}

void VnDefinition::SetSources(const VnTokenlist& tokens)
{
    VnDefinition::ClearSources();
    for (const VnTokenRef& item : tokens.Items()) {
        if (item.Kind() != VnToken::RToken::NameKind)
            continue;
        VnDefinition* source = DefinitionOf(item.Record().Object());
        if (source && source != this) {
            mSources.insert(source);
            source->mDependants.insert(this);
        }
    }
}

void VnDefinition::ClearErrors()
{
    if (VnModel* model = mOwner->Model())
        model->RemoveErrorsOf(this);
}

void VnDefinition::ReportError(const QString& message)
{
    if (VnModel* model = mOwner->Model())
        model->ReportError(VnErrorInfo{this, message, 0, 0});
}
