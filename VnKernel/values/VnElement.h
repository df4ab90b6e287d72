#pragma once

#include "base/VnBlockPool.h"
#include "base/VnShared.h"
#include "values/VnElementTraits.h"
#include "values/VnValue.h"

#include <QString>
#include <QVector>

// A counted single element of one kind, without a type (a type turns it back into a value).
// The readings in the other kinds follow the kind's conversion rules; the text of an element
// other than a text or a mixed element is empty.
class VnValue::RElement : public VnShared
{
public:
    ~RElement() override;

    // The element kind, as VnType::KindCode.
    virtual int Kind() const = 0;
    // The element's datum (a VnReal, a 32-bit code, a QString or a VnValue).
    virtual const void* Payload() const = 0;
    // The empty value of its kind; a mixed element when null or holding an empty value.
    virtual bool IsEmpty() const = 0;
    // Elements of one kind compare their data; an element of another kind raises.
    virtual bool operator==(const RElement& other) const = 0;
    bool operator!=(const RElement& other) const { return !(*this == other); }

    virtual VnError ToError() const = 0;
    virtual VnInteger ToInteger() const = 0;
    virtual VnReal ToReal() const = 0;
    virtual VnEnumeration ToEnumeration() const = 0;
    virtual VnLogical ToLogical() const = 0;
    virtual QString Text() const;
    operator QString() const { return Text(); }
    // A mixed element's value; null for the other kinds.
    virtual VnValue Value() const;
};

template <class T>
class VnElement : public VnValue::RElement, public VnPooled<VnElement<T>>
{
public:
    using Traits = VnElementTraits<T>;

    VnElement() : mElement(Traits::Empty()) {}
    explicit VnElement(const T& element) : mElement(element) {}

    const T& Element() const { return mElement; }
    void Set(const T& element) { mElement = element; }

    int Kind() const override { return Traits::Kind; }
    const void* Payload() const override { return &mElement; }
    bool IsEmpty() const override { return Traits::IsEmpty(mElement); }
    bool operator==(const VnValue::RElement& other) const override;

    VnError ToError() const override { return Traits::ToError(mElement); }
    VnInteger ToInteger() const override { return Traits::ToInteger(mElement); }
    VnReal ToReal() const override { return Traits::ToReal(mElement); }
    VnEnumeration ToEnumeration() const override { return Traits::ToEnumeration(mElement); }
    VnLogical ToLogical() const override { return Traits::ToLogical(mElement); }
    QString Text() const override;
    VnValue Value() const override;

private:
    T mElement;
};

extern template class VnElement<VnReal>;
extern template class VnElement<VnInteger>;
extern template class VnElement<VnLogical>;
extern template class VnElement<VnEnumeration>;
extern template class VnElement<VnError>;
extern template class VnElement<QString>;
extern template class VnElement<VnValue>;

namespace Vn::Kernel {

// Same length and pairwise equal elements (two null elements are equal), compared from the
// last.
bool SameElements(const QVector<VnValueElement>& a, const QVector<VnValueElement>& b);

}  // namespace Vn::Kernel
