#include "VnNamedObject.h"

#include "values/VnCode32.h"

VnNamedObject::VnNamedObject(int objectId) : mObjectId(objectId) {}

VnNamedObject::~VnNamedObject() = default;

QString VnNamedObject::Name(const QString& language) const
{
    const auto exact = mNames.constFind(language);
    if (exact != mNames.constEnd())
        return *exact;
    const QString wanted = language.section(QLatin1Char('_'), 0, 0);
    if (!wanted.isEmpty()) {
        for (auto it = mNames.constBegin(); it != mNames.constEnd(); ++it) {
            if (it.key().section(QLatin1Char('_'), 0, 0) == wanted)
                return it.value();
        }
    }
    return mNames.value(mFirstLanguage);
}

void VnNamedObject::SetName(const QString& language, const QString& text)
{
    if (mNames.isEmpty())
        mFirstLanguage = language;
    mNames.insert(language, text);
}

QString VnNamedObject::DebugName() const
{
    return mNames.value(mFirstLanguage);
}

int VnNamedObject::Level() const { return 0; }
void VnNamedObject::SetLevel(int) {}
int VnNamedObject::LevelOrdinal() const { return VnCode32::Empty; }
void VnNamedObject::SetLevelOrdinal(int) {}
void VnNamedObject::LeaveList() {}
void VnNamedObject::DeleteIfUnused() {}
void VnNamedObject::SetGroupRange(const VnElementListType&, int, int) {}
