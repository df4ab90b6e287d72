#include "values/VnTextKind.h"

bool VnTextKind::IsBlank(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

VnReal VnTextKind::ToReal(const QString& text) { return IsBlank(text) ? VnReal::Empty() : VnReal::Error(); }
VnInteger VnTextKind::ToInteger(const QString& text) { return IsBlank(text) ? VnCode32::Empty : VnCode32::Error; }
VnLogical VnTextKind::ToLogical(const QString& text) { return IsBlank(text) ? VnCode32::Empty : VnCode32::Error; }
VnEnumeration VnTextKind::ToEnumeration(const QString& text) { return IsBlank(text) ? VnCode32::Empty : VnCode32::Error; }
VnError VnTextKind::ToError(const QString& text) { return IsBlank(text) ? VnCode32::Empty : VnCode32::Error; }

QString VnTextKind::TypelessText(int32_t code) { return code == VnCode32::Empty ? QString() : QStringLiteral("?"); }
