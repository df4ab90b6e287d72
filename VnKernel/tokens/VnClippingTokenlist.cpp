#include "tokens/VnClippingTokenlist.h"

#include "VnNamedObject.h"
#include "tokens/VnTruncateException.h"

#include <algorithm>

namespace {

constexpr QChar kEllipsis(0x2026);

int LineFeedsOf(uint32_t layout)
{
    return static_cast<int>((layout >> 8) & 0xFF);
}

}  // namespace

VnClippingTokenlist::VnClippingTokenlist(VnNamedObject* owner, const VnLocaleInfo* locale, uint32_t nameStyle,
                                         const VnNumberFormat& format, int32_t maxWidth, int32_t maxLines)
    : VnFormattingTokenlist(owner, locale, nameStyle, format), mMaxWidth(maxWidth), mMaxLines(maxLines)
{
    SetOmitType((nameStyle & OmitTypeStyle) != 0);
}

void VnClippingTokenlist::Clear()
{
    VnFormattingTokenlist::Clear();
    mLineBreaks = 0;
    mClipIndex = -1;
    mSuffixIndex = -1;
}

int VnClippingTokenlist::MarkSuffix()
{
    mSuffixIndex = Count();
    return mSuffixIndex;
}

VnTokenlist::Item VnClippingTokenlist::AppendAt(Item item, int depth)
{
    if (LineFeedsOf(item.Layout()) != 0) {
        if (mLineBreaks + 1 >= mMaxLines) {
            mClipIndex = Count();
            throw VnTruncateException();
        }
        ++mLineBreaks;
    }
    return VnFormattingTokenlist::AppendAt(std::move(item), depth);
}

QString VnClippingTokenlist::WriteText()
{
    MarkPendingPlural();
    Finish();
    const VnNamedObject* owner = Owner();
    const VnNamedObject* scope = owner ? owner->Parent() : nullptr;
    const QVector<Item>& items = Items();

    QString suffix;
    if (mSuffixIndex >= 0) {
        for (int i = mSuffixIndex; i < items.size(); ++i)
            suffix += items[i].FullText(Locale(), NameStyle(), owner, scope);
    }
    const int maxWidth = std::max(mMaxWidth, 0);
    const int roomWithSuffix = std::max(maxWidth - suffix.size(), 0);
    int budget = mLineBreaks == 0 && mSuffixIndex >= 0 ? roomWithSuffix : maxWidth;

    const int end = mClipIndex >= 0 ? mClipIndex : mSuffixIndex >= 0 ? mSuffixIndex : items.size();
    QString text;
    int lineStart = 0;
    int lineIndex = 0;
    bool clipped = false;
    for (int i = 0; i < std::min(end, items.size()); ++i) {
        const Item& item = items[i];
        const uint32_t layout = item.Layout();
        const QString itemText = QString(static_cast<int>(layout & 0xFF) + 3 * static_cast<int>((layout >> 16) & 0xFF),
                                         QLatin1Char(' ')) +
                                 item.TokenText(Locale(), NameStyle(), owner, scope);
        if (LineFeedsOf(layout) != 0) {
            if (lineIndex == mLineBreaks)
                break;
            text += QLatin1Char('\n');
            lineStart = text.size();
            clipped = false;
            ++lineIndex;
            if (lineIndex == mLineBreaks && mSuffixIndex >= 0)
                budget = roomWithSuffix;
        } else if (clipped) {
            continue;
        }
        const int lineLength = text.size() - lineStart;
        if (lineLength + itemText.size() < budget) {
            text += itemText;
        } else {
            if (lineLength == 0 && budget != 0)
                text += itemText.left(budget - 1);
            text += kEllipsis;
            clipped = true;
        }
    }
    if (mClipIndex >= 0 && !clipped)
        text += kEllipsis;
    if (mSuffixIndex >= 0)
        text += suffix;
    return text;
}
