#include "tokens/VnTokenRef.h"

#include <algorithm>

const VnTokenRef VnTokenRef::Null{0u};
const VnTokenRef VnTokenRef::One{1u};

VnTokenRef VnTokenRef::FromEmptyToken()
{
    return VnTokenRef(0, VnToken::EmptyRecord());
}

uint32_t VnTokenRef::LayoutFromText(QStringView text)
{
    uint32_t spaces = 0;
    uint32_t lineFeeds = 0;
    uint32_t tabs = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            lineFeeds = std::min(lineFeeds + 1, 255u);
            spaces = 0;
            tabs = 0;
        } else if (c == QLatin1Char('\t')) {
            tabs = std::min(tabs + 1, 255u);
        } else {
            spaces = std::min(spaces + 1, 255u);
        }
    }
    return spaces | lineFeeds << 8 | tabs << 16;
}

QString VnTokenRef::LeadingText(uint32_t layout)
{
    return QString(static_cast<int>((layout >> 8) & 0xFF), QLatin1Char('\n')) +
           QString(static_cast<int>((layout >> 16) & 0xFF), QLatin1Char('\t')) +
           QString(static_cast<int>(layout & 0xFF), QLatin1Char(' '));
}

bool VnTokenRef::Equals(const VnTokenRef& a, const VnTokenRef& b)
{
    return a.Record() == b.Record();
}

QString VnTokenRef::FullText(const VnLocaleInfo* configuration, uint32_t options) const
{
    return LeadingText() + Record().AsText(configuration, options);
}
