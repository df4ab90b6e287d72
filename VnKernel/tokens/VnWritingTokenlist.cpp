#include "tokens/VnWritingTokenlist.h"

#include "VnNamedObject.h"
#include "editor/VnSyntaxFormats.h"
#include "editor/VnTokenClass.h"
#include "tokens/VnDefinitionWriter.h"
#include "tokens/VnTruncateException.h"

#include <QTextCursor>

#include <algorithm>

VnWritingTokenlist::VnWritingTokenlist(VnNamedObject* owner, const VnLocaleInfo* locale, uint32_t options,
                                       VnDefinitionWriter* writer)
    : VnFormattingTokenlist(owner, locale, options), mWriter(writer)
{
    VnTokenlist::SetElementDisplay(mWriter->ElementDisplay());
}

void VnWritingTokenlist::Finish()
{
    if (Count() == 0)
        return;
    // Closes the number-and-unit group: its last unit takes the plural the number asked for.
    MarkPendingPlural();
    Flush();
}

VnLogical VnWritingTokenlist::ElementDisplay() const
{
    return mWriter->ElementDisplay();
}

void VnWritingTokenlist::SetElementDisplay(VnLogical mode)
{
    mWriter->SetElementDisplay(mode);
    VnTokenlist::SetElementDisplay(mWriter->ElementDisplay());
}

void VnWritingTokenlist::AppendElementsPlaceholder(bool isData, int count)
{
    mWriter->SetMaxLength(VnDefinitionWriter::NoLimit);
    Flush();
    mWriter->WriteElementsLink(isData, static_cast<uint32_t>(std::max(count, 0)));
}

VnTokenlist::Item VnWritingTokenlist::AppendAt(Item item, int depth)
{
    Item appended = VnFormattingTokenlist::AppendAt(std::move(item), depth);
    if (!NumberUnitPending())
        Flush();
    return appended;
}

void VnWritingTokenlist::Flush()
{
    // Items taken out first: a truncation part-way discards the rest with the list.
    const QVector<Item> items = Items();
    ClearItems();
    for (const Item& item : items)
        WriteItem(item);
}

void VnWritingTokenlist::WriteItem(const Item& item)
{
    QTextCursor& cursor = *mWriter->Cursor();
    const VnSyntaxFormats& formats = mWriter->Formats() ? *mWriter->Formats() : VnSyntaxFormats::Application();
    const uint32_t layout = item.Layout();
    const bool hasToken = item.Kind() != VnToken::RToken::EndKind;
    auto checkLimit = [&] {
        if (hasToken && mWriter->Written() > mWriter->MaxLength())
            throw VnTruncateException();
    };

    const int lineBreaks = static_cast<int>((layout >> 8) & 0xFF);
    for (int i = 0; i < lineBreaks; ++i) {
        if (static_cast<int32_t>(mWriter->MaxLength()) > 0)
            throw VnTruncateException();
        cursor.insertBlock(formats.BlockFormat());
    }

    const QString indentation = QString(static_cast<int>((layout >> 16) & 0xFF), QLatin1Char('\t')) +
                                QString(static_cast<int>(layout & 0xFF), QLatin1Char(' '));
    if (!indentation.isEmpty()) {
        checkLimit();
        cursor.insertText(indentation, formats.Format(VnTokenClass::Plain));
        mWriter->AddWritten(static_cast<uint32_t>(indentation.size()));
    }

    QString text = item.TokenText(Locale(), NameStyle(), Owner(), Owner() ? Owner()->Parent() : nullptr);
    if (NameStyle() & NoSoftHyphensStyle)
        text.remove(QChar(0x00AD));
    const int tokenClass = TokenClassOf(item, text);
    checkLimit();
    cursor.insertText(text, formats.Format(tokenClass));
    mWriter->AddWritten(static_cast<uint32_t>(text.size()));
}

int VnWritingTokenlist::TokenClassOf(const Item& item, const QString& text) const
{
    if (Owner() && Owner()->IsSpecialFunction())
        return VnTokenClass::Plain;
    switch (item.Kind()) {
    case VnToken::RToken::IntegerKind:
    case VnToken::RToken::RealKind:
        return VnTokenClass::Number;
    case VnToken::RToken::TextKind:
        return VnTokenClass::Text;
    case VnToken::RToken::NameKind: {
        const VnNamedObject* object = item.Record().Object();
        if (!object)
            return VnTokenClass::UnknownName;
        if (object->Kind() == VnNamedObject::ProbeKind)
            return VnTokenClass::Variable;
        // Built-in functions written as words are not told apart here.
        return VnTokenClass::OfKind(object->Kind(), text, VnTokenClass::IsConstant(object),
                                    VnTokenClass::IsBuiltIn(object), false);
    }
    case VnToken::RToken::NameTextKind:
        return VnTokenClass::UnknownName;
    case VnToken::RToken::CellReferenceKind:
        return VnTokenClass::CellReference;
    default:
        return VnTokenClass::Plain;
    }
}
