#include "tokens/VnDefinition.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "objects/VnLocaleCollection.h"
#include "tokens/VnDefinitionWriter.h"
#include "tokens/VnTokenlist.h"
#include "tokens/VnTokens.h"
#include "tokens/VnTruncateException.h"
#include "tokens/VnWritingTokenlist.h"

QString VnDefinition::TextWithOptions(const VnLocaleInfo* locale, uint32_t nameStyle, uint32_t options) const
{
    // Text not yet parsed has no tokens to render.
    if (HasUnparsedText())
        return Text();
    VnTokenlist tokens(mOwner, locale, (options & VnTokenlist::SpecialWordsBit) != 0);
    tokens.SetFormatWord(nameStyle);
    WriteText(tokens);
    return tokens.Text();
}

void VnDefinition::WriteTo(VnDefinitionWriter& writer, uint32_t options) const
{
    VnWritingTokenlist tokens(mOwner, VnLocaleCollection::CurrentLocaleOf(mOwner ? mOwner->Model() : nullptr), options,
                              &writer);
    try {
        WriteText(tokens);
        tokens.Finish();
        writer.SetTruncated(false);
    } catch (const VnTruncateException&) {
        writer.WriteMore();
        writer.SetTruncated(true);
    }
}

void VnDefinition::WalkReferencedObjects(Walker& walker) const
{
    VnTokenlist tokens(mOwner);
    WriteTokens(tokens);
    for (const VnTokenRef& item : tokens.Items()) {
        if (item.Kind() != VnToken::RToken::NameKind)
            continue;
        VnNamedObject* object = item.Record().Object();
        if (object && VnTokens::RTokens::NeedsTerm(object))
            walker.Visit(object);
    }
}

bool VnDefinition::RefersToVariable() const
{
    throw VnSystemException(__LINE__, __FILE__,
                            Vn::Kernel::NeverCalledText(QStringLiteral("VnDefinition::RefersToVariable()")));
}
